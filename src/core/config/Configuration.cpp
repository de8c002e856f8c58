#include "core/config/Configuration.h"

#include <utility>
#include <vector>

namespace mivra {
namespace {

// A profile read returns at most 255 bytes of a value; the cut never splits
// a character.
std::wstring CutTo255Bytes(const AnsiCodePage& codePage, std::wstring value) {
    if (value.size() <= 127) return value;  // at most two bytes a character
    size_t bytes = 0, keep = 0;
    for (; keep < value.size(); ++keep) {
        bytes += codePage.ToAnsi(std::wstring_view(&value[keep], 1)).size();
        if (bytes > 255) break;
    }
    value.resize(keep);
    return value;
}

}  // namespace

Configuration::Configuration(const AnsiCodePage& codePage, ConfigStorage& storage, Notifier& notifier)
    : codePage_(codePage), storage_(storage), notifier_(notifier) {
    for (const OptionEntry& option : AllOptions()) Store(option, EffectiveValue(option, std::nullopt));
}

void Configuration::Store(const OptionEntry& option, std::wstring value) {
    Value& slot = options_[static_cast<size_t>(option.id)];
    const bool numeric = option.kind == OptionKind::Flag || option.kind == OptionKind::Integer;
    slot.number = numeric ? ProfileIntOf(value) : 0;
    slot.text = std::move(value);
}

ProfileFile& Configuration::Current(bool retry, Patience patience) {
    const std::uint64_t stamp = storage_.Stamp();
    if (file_ && stamp == stamp_ && (!unreadable_ || !retry)) return *file_;
    StoredFile stored = storage_.Read(patience);
    stamp_ = stamp;
    if (stored.state == StoredFile::State::Unreadable) {
        // Keep what was read before; never take the file for an empty one.
        if (!file_) file_.emplace(codePage_, std::string());
        unreadable_ = true;
        if (!std::exchange(toldUnreadable_, true)) notifier_.ShowBalloon(kUnreadableBalloon);
        return *file_;
    }
    unreadable_ = false;
    if (stored.state == StoredFile::State::Missing) {
        // A file that went away takes nothing with it: the next write puts
        // back everything memory holds, the settings with the groups.
        if (!file_) file_.emplace(codePage_, std::string());
        missing_ = true;
        return *file_;
    }
    missing_ = false;
    TakeFromDisk(std::move(stored.bytes));
    return *file_;
}

void Configuration::TakeFromDisk(std::string bytes) {
    if (groupsBase_ && GroupLinesCheck(bytes) != *groupsBase_) {
        changedElsewhere_ = bytes;
    } else {
        changedElsewhere_.reset();
    }
    std::vector<std::string> ourGroups;
    if (groupsUnsaved_ && file_)
        for (const std::string_view line : GroupLinesOf(file_->Bytes())) ourGroups.emplace_back(line);
    file_.emplace(codePage_, std::move(bytes));
    for (const Setting& setting : pendingSettings_) Apply(*file_, setting);
    if (groupsUnsaved_) {
        file_->RemoveGroupLinesOutside(kDataSection);
        file_->ReplaceSection(kDataSection, ourGroups);
    }
}

bool Configuration::ReadyToWrite(Patience patience) {
    if (leftAlone_) return false;
    Current(true, patience);
    return !unreadable_;
}

bool Configuration::Commit(Patience patience) {
    if (groupsUnsaved_ && changedElsewhere_) {
        // Both changed the groups: what the other program wrote is kept
        // before memory goes over it. Not kept, nothing goes.
        const std::wstring copy = storage_.KeepCopy(*changedElsewhere_);
        if (copy.empty()) return false;
        changedElsewhere_.reset();
        notifier_.ShowBalloon(ChangedElsewhereBalloon(copy.substr(copy.find_last_of(L"\\/") + 1)));
    }
    if (!storage_.Write(file_->Bytes(), patience)) return false;
    stamp_ = storage_.Stamp();
    missing_ = false;
    pendingSettings_.clear();
    if (std::exchange(groupsUnsaved_, false)) groupsBase_ = GroupLinesCheck(file_->Bytes());
    toldSettingsFailed_ = toldGroupsFailed_ = false;
    return true;
}

bool Configuration::SaveUnsaved(Patience patience) {
    if (Unsaved() && ReadyToWrite(patience)) Commit(patience);
    UnsavedMayHaveChanged();
    return !Unsaved();
}

void Configuration::UnsavedMayHaveChanged() {
    const bool unsaved = Unsaved();
    if (unsaved == toldUnsaved_) return;
    toldUnsaved_ = unsaved;
    if (unsavedListener_) unsavedListener_(unsaved);
}

void Configuration::Apply(ProfileFile& file, const Setting& setting) {
    if (setting.key.empty())
        file.DeleteSection(kConfigSection);
    else if (!setting.value)
        file.DeleteKey(kConfigSection, setting.key);
    else
        file.Set(kConfigSection, setting.key, *setting.value);
}

void Configuration::NoteUnsaved(Setting setting) {
    // Only the last change of a key matters, and none from before the whole
    // section went.
    std::erase_if(pendingSettings_,
                  [&](const Setting& earlier) { return setting.key.empty() || earlier.key == setting.key; });
    pendingSettings_.push_back(std::move(setting));
}

int Configuration::GetConfigInt(Opt key, int defaultValue) {
    return Current().GetInt(kConfigSection, EntryOf(key).key, defaultValue);
}

std::wstring Configuration::GetConfigStr(Opt key, std::wstring_view defaultValue) {
    return CutTo255Bytes(codePage_,
                         Current().Get(kConfigSection, EntryOf(key).key).value_or(std::wstring(defaultValue)));
}

bool Configuration::SetConfig(Opt key, std::wstring_view value, std::wstring_view defaultValue,
                              WhileLocked whileLocked, Patience patience) {
    return Write(EntryOf(key).key, value, defaultValue, whileLocked, IsQuietKey(key), patience);
}

bool Configuration::ClearConfig() { return Write({}, {}, {}, WhileLocked::Refuse, false, Patience::WaitBriefly); }

// An empty key removes the whole section.
bool Configuration::Write(std::wstring_view key, std::wstring_view value, std::wstring_view defaultValue,
                          WhileLocked whileLocked, bool quiet, Patience patience) {
    if (whileLocked == WhileLocked::Refuse && IsLocked()) return false;
    // A file that cannot be read is not written over (the user was told).
    if (!ReadyToWrite(patience)) return false;
    Setting setting{std::wstring(key)};
    if (!key.empty() && value != defaultValue) setting.value.emplace(value);
    const std::uint64_t before = file_->Revision();
    Apply(*file_, setting);
    // Writing the value that is already there changes nothing on disk, but
    // what is still unsaved goes with it.
    const bool changed = file_->Revision() != before;
    if (changed) NoteUnsaved(std::move(setting));
    const bool stored = !Unsaved() || Commit(patience);
    if (!stored && changed && !startingUp_ && !quiet && !std::exchange(toldSettingsFailed_, true))
        notifier_.ShowBalloon(kSaveFailedBalloon);
    UnsavedMayHaveChanged();
    return stored;
}

void Configuration::LoadOptions() {
    ProfileFile& file = Current();
    for (const OptionEntry& option : AllOptions()) {
        if (!option.loadedAtStart) continue;
        std::optional<std::wstring> stored = file.Get(kConfigSection, option.key);
        if (stored && (option.kind == OptionKind::Flag || option.kind == OptionKind::Integer))
            stored = std::to_wstring(file.GetInt(kConfigSection, option.key, ProfileIntOf(option.defaultValue)));
        Store(option, EffectiveValue(option, stored));
    }
}

void Configuration::SetOption(Opt option, std::wstring_view value) {
    const OptionEntry& entry = EntryOf(option);
    std::wstring effective = EffectiveValue(entry, std::wstring(value));
    Store(entry, effective);
    SetConfig(option, effective, entry.defaultValue,
              option == Opt::LockConfig ? WhileLocked::Write : WhileLocked::Refuse);
    if (optionListener_) optionListener_(option);
}

void Configuration::SetFlag(FlagOpt option, bool on) { SetOption(option.id, on ? L"1" : L"0"); }

void Configuration::SetInt(IntOpt option, int value) { SetOption(option.id, std::to_wstring(value)); }

void Configuration::SetText(TextOpt option, std::wstring_view value) { SetOption(option.id, value); }

std::optional<LoadedData> Configuration::LoadGroups() {
    // The file as already read for the settings: no second read of it.
    const ProfileFile& file = Current(true);
    groupsBase_ = GroupLinesCheck(file.Bytes());
    changedElsewhere_.reset();
    if (missing_ || unreadable_) return std::nullopt;
    return LoadData(codePage_, file.Bytes());
}

std::optional<LoadedData> Configuration::TakeChangedGroups() {
    if (leftAlone_) return std::nullopt;
    const ProfileFile& file = Current(true, Patience::DoNotWait);
    if (!changedElsewhere_ || groupsUnsaved_ || unreadable_) return std::nullopt;
    LoadedData loaded = LoadData(codePage_, file.Bytes());
    if (!loaded.errors.empty()) return std::nullopt;
    changedElsewhere_.reset();
    groupsBase_ = GroupLinesCheck(file.Bytes());
    return loaded;
}

Configuration::SaveResult Configuration::SaveGroups(const std::vector<Group>& groups) {
    SaveResult result;
    if (IsLocked() || !ReadyToWrite()) return result;
    ProfileFile& file = *file_;
    // Every group was loaded, wherever its line stood, and goes into the
    // section now: a line left elsewhere would come back as a second group.
    file.RemoveGroupLinesOutside(kDataSection);
    // The section is most of the file: it is written straight into the new file.
    file.ReplaceSection(kDataSection, groups.empty(), [&](std::string& out, std::string_view lineBreak) {
        AppendDataSection(codePage_, groups, lineBreak, out, &result.lossy);
    });
    groupsUnsaved_ = true;
    result.written = Commit();
    if (!result.written && !std::exchange(toldGroupsFailed_, true)) notifier_.ShowBalloon(kGroupsSaveFailedBalloon);
    UnsavedMayHaveChanged();
    return result;
}

std::wstring ChangedElsewhereBalloon(std::wstring_view copyName) {
    return L"配置文件中的分组已被其他程序更改。其他程序写入的内容已另存为同一文件夹中的“" + std::wstring(copyName) +
           L"”，当前的分组和项目已写入配置文件。";
}

}  // namespace mivra
