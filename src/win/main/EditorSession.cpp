#include "win/main/EditorSession.h"

#include "core/app/FileLocations.h"
#include "core/groups/ItemCommands.h"
#include "core/items/ItemEdits.h"
#include "win/editor/ItemEditor.h"

namespace mivra::win {
namespace {

constexpr wchar_t kDropTypedQuestion[] = L"正在编辑的项目还有未保存的修改。要放弃这些修改吗？";
constexpr wchar_t kItemGoneQuestion[] =
    L"正在编辑的项目已不存在（它或它的分组已被删除）。要把它作为新项目添加到当前分组吗？";
constexpr wchar_t kNotAddedMessage[] = L"没有可以添加项目的分组，或者该项目无法保存。";

}  // namespace

EditorSession::EditorSession(HINSTANCE instance, PanelHost& host, EditorSessionOwner& owner)
    : instance_(instance), host_(host), owner_(owner) {}

EditorSession::~EditorSession() = default;

ItemEditor* EditorSession::Editor() { return editor_ && editor_->IsOpen() ? editor_.get() : nullptr; }

bool EditorSession::PreviewMessage(const MSG& msg) { return editor_ && editor_->PreviewMessage(msg); }

void EditorSession::Open(std::optional<ItemPlace> item) {
    // A question of the editor's may be waiting on what it holds.
    if (host_.Asking().RefuseWhileOpen()) return;
    // The item by its serial: while the question below is up, the user may
    // add to its group or delete from it, which moves its record.
    ItemSerial serial;
    if (item) {
        ItemRecord* record = ItemAt(host_.Groups(), item->group, item->item);
        if (!record) return;
        serial = SerialOf(*record, serials_);
    }
    if (ItemEditor* open = Editor(); open && open->HasTypedChanges() &&
                                     host_.Asking().Ask(open->hwnd(), kDropTypedQuestion,
                                                        MB_YESNO | MB_ICONQUESTION) != IDYES) {
        SetForegroundWindow(open->hwnd());
        return;
    }
    const ItemRecord* record = nullptr;
    if (item) {
        const std::optional<ItemPlace> place = FindItem(host_.Groups(), serial);
        if (!place) return;  // gone meanwhile
        record = ItemAt(host_.Groups(), place->group, place->item);
    }
    if (!editor_) {
        // Made once and kept: opened again, it only fills its boxes.
        auto editor = MakeWindow<ItemEditor>(instance_, host_, host_.Shell(), host_.Asking(),
                                             FileLocations::ForExecutable(host_.ProgramFile()).programDir,
                                             static_cast<ItemEditorEvents&>(*this));
        if (!editor->Create(owner_.EditorOwnerWindow())) return;
        editor_ = std::move(editor);
    }
    editing_ = serial;
    if (record)
        editor_->Fill(*record);
    else
        editor_->StartNew();
    owner_.EditorOpen(true);
    editor_->Show();
}

bool EditorSession::EditorConfirmed(const ItemRecord& texts) {
    // The editor's own questions: owned by it, so that it waits for the answer.
    const auto ask = [&](std::wstring_view text, UINT style) { return host_.Asking().Ask(editor_->hwnd(), text, style); };
    if (const std::wstring refusal = RefusalOf(texts); !refusal.empty()) {
        ask(refusal, MB_OK | MB_ICONWARNING);
        return false;
    }
    auto& groups = host_.Groups();
    if (editing_.value != 0) {
        // The item where it is now: sorted, dragged or moved to another group meanwhile.
        if (const std::optional<ItemPlace> place = FindItem(groups, editing_)) {
            EditItem(groups[place->group - 1].Items(), place->item, texts.title, texts.path, texts.icoPath,
                     texts.argument);
            owner_.EditorChangedGroup(place->group);
            return true;
        }
        if (ask(kItemGoneQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    }
    Group* group = owner_.CurrentGroup();
    if (!group || !host_.AddItem(group->Items(), texts.title, texts.path, texts.icoPath, texts.argument, L"0")) {
        ask(kNotAddedMessage, MB_OK | MB_ICONWARNING);
        return false;
    }
    owner_.EditorChangedGroup(static_cast<size_t>(owner_.CurrentTab()));
    return true;
}

void EditorSession::EditorClosed() {
    owner_.EditorOpen(false);
    editing_ = {};
}

}  // namespace mivra::win
