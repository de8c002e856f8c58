#pragma once
// The configuration file: the settings of section "Config" with their write
// policy, the live option store, and the groups of section "Data".
//
// The file is parsed once and kept; it is read again only when it changed on
// disk. Every change is written whole and atomically by the storage.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/Options.h"
#include "core/config/ProfileFile.h"
#include "core/data/DataFile.h"
#include "core/text/AnsiCodePage.h"

namespace mivra {

// What reading the file found. A file that exists but cannot be read (held
// open by a backup or scanning tool, a read error on a removable drive) is
// never taken for a missing or an empty one.
struct StoredFile {
    enum class State { Read, Missing, Unreadable };
    State state = State::Missing;
    std::string bytes;  // when read
};

// What a settings write does while the configuration is locked: the keys
// the program writes for itself (its version, its window) and the lock's own
// switch are written; the user's settings are not.
enum class WhileLocked { Refuse, Write };

// Whether an access to the file may wait a moment for another program that
// holds it (a scanner, a backup tool), or must give up at once: the panel's
// place is stored while the user drags it, and no message may wait for that.
enum class Patience { WaitBriefly, DoNotWait };

// Where the file lives. The program's storage replaces the file atomically;
// tests keep it in memory.
class ConfigStorage {
public:
    virtual ~ConfigStorage() = default;
    // The file's bytes, or why there are none.
    virtual StoredFile Read(Patience patience) = 0;
    // Changes whenever the file changes (size and time); 0 when it is missing.
    virtual std::uint64_t Stamp() = 0;
    // Replaces the file with `bytes`; false when it could not.
    virtual bool Write(std::string_view bytes, Patience patience) = 0;
    // Keeps `bytes` (what another program wrote) beside the file under a
    // dated name of its own; that copy's path, or empty when it could not.
    virtual std::wstring KeepCopy(std::string_view /*bytes*/) { return {}; }
};

// How the program tells the user about background failures (a tray balloon).
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void ShowBalloon(std::wstring_view text) = 0;
};

inline constexpr wchar_t kConfigSection[] = L"Config";
inline constexpr wchar_t kSaveFailedBalloon[] = L"设置保存失败。";
inline constexpr wchar_t kUnreadableBalloon[] =
    L"配置文件正被其他程序占用或无法读取。在能够读取之前，设置和数据都不会写入该文件。";
inline constexpr wchar_t kGroupsSaveFailedBalloon[] =
    L"分组和项目保存失败。更改仍保留在程序中，配置文件能够写入时会自动保存。";
// Another program changed the groups in the file while this one had changes
// of its own: what it wrote is kept under `copyName`, beside the file.
std::wstring ChangedElsewhereBalloon(std::wstring_view copyName);

class Configuration {
public:
    Configuration(const AnsiCodePage& codePage, ConfigStorage& storage, Notifier& notifier);

    // --- Accessors of section "Config" -----------------------------------
    // The system's integer reading of the key as it is in the file now.
    int GetConfigInt(Opt key, int defaultValue);
    // The key's text as it is in the file now, cut to the 255 bytes a
    // profile read returns.
    std::wstring GetConfigStr(Opt key, std::wstring_view defaultValue);
    // Writes the key, or removes it when `value` equals `defaultValue`.
    // While the configuration is locked only WhileLocked::Write writes. A write
    // that fails stays in memory as unsaved (see Unsaved) and is reported by
    // a balloon, once until a write succeeds again, except while starting up
    // and for the keys the program writes on its own. Returns whether the
    // file holds it.
    bool SetConfig(Opt key, std::wstring_view value, std::wstring_view defaultValue, WhileLocked whileLocked,
                   Patience patience = Patience::WaitBriefly);
    // Removes the whole section: every option reads its default next start.
    bool ClearConfig();

    // --- The option store -------------------------------------------------
    // Reads every option of the table into the store, with its fallbacks.
    void LoadOptions();
    // The current value of an option in its stored form (see
    // EffectiveValue); the table's default before LoadOptions.
    const std::wstring& Option(Opt option) const { return options_[static_cast<size_t>(option)].text; }
    bool Flag(FlagOpt option) const { return Number(option.id) == 1; }
    int Int(IntOpt option) const { return Number(option.id); }
    const std::wstring& Text(TextOpt option) const { return Option(option.id); }
    // Set the option in the store at once, store it (unless the
    // configuration is locked: then the change holds for this run only) and
    // tell the listener. The lock's own switch is always stored.
    void SetFlag(FlagOpt option, bool on);
    void SetInt(IntOpt option, int value);
    void SetText(TextOpt option, std::wstring_view value);
    // Told once for every option set through the setters above, after the
    // store holds the new value; not while LoadOptions reads the file.
    void OnOptionChanged(std::function<void(Opt)> listener) { optionListener_ = std::move(listener); }

    // While set (start-up), failed writes are not reported.
    void SetStartingUp(bool startingUp) { startingUp_ = startingUp; }
    // The main menu's lock: the user's settings and the data are not written.
    bool IsLocked() const { return Flag(Opt::LockConfig); }

    // Whether the file exists but could not be read the last time it was
    // needed. Then nothing is written to it, reads answer from what was
    // read before (nothing at start), and the user is told once.
    bool Unreadable() const { return unreadable_; }
    // Nothing is written to the file for the rest of this run (its damaged
    // data could not be kept anywhere else); that is no failure.
    void LeaveFileAlone() { leftAlone_ = true; }

    // --- Changes the file does not hold yet -------------------------------
    // Memory is what the file should hold: the file as last read or written
    // with every change since then. A change whose write failed stays
    // unsaved and goes with the next write that succeeds: the next change,
    // SaveUnsaved, or a read of the file that another program changed (then
    // the unsaved changes are made again on what it wrote).
    bool Unsaved() const { return !pendingSettings_.empty() || groupsUnsaved_; }
    // Writes what is unsaved; true when nothing is left unsaved. Told
    // nothing: the change was told when it failed.
    bool SaveUnsaved(Patience patience = Patience::WaitBriefly);
    // Called with the new state whenever Unsaved changes.
    void OnUnsavedChanged(std::function<void(bool unsaved)> listener) { unsavedListener_ = std::move(listener); }

    // --- Section "Data" ----------------------------------------------------
    // nullopt when the file is missing or cannot be read (see Unreadable).
    // The groups in memory stand for what this gives from now on.
    std::optional<LoadedData> LoadGroups();
    struct SaveResult {
        bool written = false;  // false: locked, or the write failed (then they are unsaved)
        std::vector<LossyText> lossy;
    };
    // Rewrites section "Data" from `groups`, in one atomic write. A failed
    // save is told once (until a write succeeds) and kept as unsaved. Groups
    // that another program changed in the file meanwhile are not written
    // over blindly: its file is kept as a dated copy first, and the user told.
    SaveResult SaveGroups(const std::vector<Group>& groups);
    // The groups of the file, when another program changed them since the
    // groups in memory were loaded or saved and memory has no unsaved change
    // of the groups: they are to replace the ones in memory. nullopt when
    // nothing is to be replaced (also when the changed file has records that
    // cannot be read: a save then keeps a copy of it).
    std::optional<LoadedData> TakeChangedGroups();

private:
    // A settings change: the key's new value, nullopt to remove it; an empty
    // key removes the whole section.
    struct Setting {
        std::wstring key;
        std::optional<std::wstring> value;
    };

    // The file as last read, with the unsaved changes; read again when it
    // changed on disk, and, with `retry`, when the last read failed.
    ProfileFile& Current(bool retry = false, Patience patience = Patience::WaitBriefly);
    // What another program wrote becomes the file, with the unsaved changes
    // made again on it.
    void TakeFromDisk(std::string bytes);
    // Current() before a change: false when the file cannot be read or is
    // left alone, and then nothing may be written.
    bool ReadyToWrite(Patience patience = Patience::WaitBriefly);
    // Writes memory to the file; on success nothing is unsaved any more.
    bool Commit(Patience patience = Patience::WaitBriefly);
    bool Write(std::wstring_view key, std::wstring_view value, std::wstring_view defaultValue, WhileLocked whileLocked,
               bool quiet, Patience patience);
    static void Apply(ProfileFile& file, const Setting& setting);
    void NoteUnsaved(Setting setting);
    // Tells the listener when Unsaved changed.
    void UnsavedMayHaveChanged();
    // Stores `value` (read through the table's fallbacks) and tells the listener.
    void SetOption(Opt option, std::wstring_view value);
    int Number(Opt option) const { return options_[static_cast<size_t>(option)].number; }
    void Store(const OptionEntry& option, std::wstring value);

    const AnsiCodePage& codePage_;
    ConfigStorage& storage_;
    Notifier& notifier_;
    std::optional<ProfileFile> file_;
    std::uint64_t stamp_ = 0;  // of the file behind file_
    bool missing_ = true;      // there is no file on disk (file_ is what a write would make)
    bool unreadable_ = false;  // the last read failed: file_ is what was read before
    bool toldUnreadable_ = false;
    bool leftAlone_ = false;

    std::vector<Setting> pendingSettings_;  // settings changes the file does not hold, in order
    bool groupsUnsaved_ = false;            // file_'s groups are newer than the file's
    // What the group lines of the file were when the groups in memory were
    // loaded or saved (GroupLinesCheck); nullopt before they are loaded.
    std::optional<std::uint64_t> groupsBase_;
    // The file as another program wrote it, while its groups differ from
    // the ones memory stands for.
    std::optional<std::string> changedElsewhere_;
    bool toldSettingsFailed_ = false;
    bool toldGroupsFailed_ = false;
    std::function<void(bool)> unsavedListener_;
    std::function<void(Opt)> optionListener_;
    bool toldUnsaved_ = false;  // what the listener last heard
    struct Value {
        std::wstring text;
        int number = 0;  // flags and integers: the text read as the system reads integers
    };
    std::array<Value, kOptionCount> options_;
    bool startingUp_ = false;
};

}  // namespace mivra
