/*
 * Holds the item editor's decisions that need no window. The convert button and the conversion
 * itself use the same program-drive test, so an enabled button always matches what ConvertTarget
 * does. The refusal text comes from FieldTheRecordCannotHold. Serials are given out lazily from a
 * counter owned by the caller and are found again by scanning the groups.
 */
#include "core/items/ItemEditorRules.h"

#include "core/data/DataFile.h"
#include "core/paths/PortablePath.h"
#include "core/text/Strings.h"

namespace mivra {
namespace {

bool OnProgramDrive(std::wstring_view target, std::wstring_view programDir) {
    // Only the first two characters are compared, without regard to case: "c:\x" matches a
    // programDir of "C:\App".
    return target.size() >= 2 && programDir.size() >= 2 && EqualsNoCase(target.substr(0, 2), programDir.substr(0, 2));
}

bool IsPortableForm(std::wstring_view target) {
    return StartsWithNoCase(target, L"%rp%") || StartsWithNoCase(target, L"%rr%");
}

// The names the editor's labels give the record's fields.
std::wstring_view LabelOf(std::wstring_view field) {
    if (field == L"Title") return L"标题";
    if (field == L"Path") return L"目标";
    if (field == L"IcoPath") return L"图标";
    // Any other field name, "Parm" included, gets the last label.
    return L"参数";
}

}  // namespace

ConvertButtonState ConvertButtonFor(std::wstring_view target, std::wstring_view programDir) {
    // The drive test comes first, so an absolute path on the program's drive always offers the
    // portable form.
    if (OnProgramDrive(target, programDir)) return {kToPortableCaption, true};
    if (IsPortableForm(target)) return {kToAbsoluteCaption, true};
    return {kToPortableCaption, false};
}

std::wstring ConvertTarget(std::wstring_view target, std::wstring_view programDir) {
    // A target that is not on the program's drive goes to MakeAbsolute, which the header says
    // turns the "%rp%" and "%rr%" forms back into absolute paths.
    if (OnProgramDrive(target, programDir)) return MakePortable(target, programDir);
    return MakeAbsolute(target, programDir);
}

bool ProposesTarget(std::wstring_view clipboardText) { return StartsWithNoCase(clipboardText, L"http"); }

std::wstring RefusalOf(const ItemRecord& item) {
    const std::wstring_view field = FieldTheRecordCannotHold(item);
    // An empty message means the item is accepted.
    if (field.empty()) return {};
    return L"“" + std::wstring(LabelOf(field)) +
           L"”中的文字无法保存：英文双引号后紧跟逗号（\",），或像 Path:\" 这样的字段开头，读回时会被截断或错读。请修改后再确定。";
}

ItemSerial SerialOf(ItemRecord& item, std::uint64_t& next) {
    // A value of 0 means no serial. The counter is increased before use, so a counter at 5 gives
    // serial 6, and no serial given out is ever 0.
    if (item.serial.value == 0) item.serial.value = ++next;
    return item.serial;
}

std::optional<ItemPlace> FindItem(const std::vector<Group>& groups, ItemSerial serial) {
    // Serial 0 cannot match, because given serials start at 1.
    if (serial.value == 0) return std::nullopt;
    for (size_t g = 0; g < groups.size(); ++g) {
        // Groups marked Stored are skipped, so the search never makes their items.
        if (groups[g].Stored()) continue;
        const auto& items = groups[g].Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].serial.value == serial.value) return ItemPlace{g + 1, i + 1};
    }
    return std::nullopt;
}

}  // namespace mivra
