#include "win/config/BackupFiles.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/paths/PathNames.h"
#include "core/paths/PortablePath.h"
#include "core/text/Strings.h"
#include "core/tools/ToolText.h"
#include "win/base/Files.h"
#include "win/base/Unique.h"

namespace mivra::win {
namespace {

std::vector<std::wstring> BackupNamesInOrder(const std::wstring& dir) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    UniqueFind search(FindFirstFileW((dir + L"\\*.rcb").c_str(), &found));
    if (!search) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
    } while (FindNextFileW(search.get(), &found));
    // Name order without regard to case, as a file list shows them: the
    // dated names sort oldest first.
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    });
    return names;
}

std::wstring DirectoryOf(const std::wstring& path) { return path.substr(0, path.rfind(L'\\')); }

// A copy under a name that is new: one of the same name (made the same
// second) is never replaced.
std::wstring KeepCopyBeside(const std::wstring& configFile, const std::wstring& name, std::string_view bytes) {
    const std::wstring copy = DirectoryOf(configFile) + L"\\" + name;
    return WriteNewFileAtomically(copy, bytes) ? copy : std::wstring();
}

}  // namespace

void RemoveStaleStagedWrites(const std::wstring& programDir, const std::wstring& configFile) {
    const std::wstring_view configName = FileNameOf(configFile);
    const std::wstring copies = std::wstring(BaseNameOf(configFile)) + L"_";
    RemoveStaleStagedFiles(programDir, [&](std::wstring_view target) {
        return EqualsNoCase(target, configName) || EqualsNoCase(target, kMemoFileName) ||
               EqualsNoCase(target, kStagedHostsFileName) ||
               (StartsWithNoCase(target, copies) && EndsWithNoCase(target, L".cfg"));
    });
    RemoveStaleStagedFiles(CleanPath(programDir + L"\\Backup"),
                           [](std::wstring_view target) { return EndsWithNoCase(target, L".rcb"); });
}

void MakeDailyBackup(const std::wstring& programDir, const std::wstring& configFile, int maxBackups,
                     const CalendarTime& today) {
    if (maxBackups <= 0) return;
    const std::wstring dir = CleanPath(programDir + L"\\Backup");
    CreateDirectoryW(dir.c_str(), nullptr);
    const std::wstring todays = dir + L"\\" + DailyBackupName(today);
    // The first start of the day wins; copy failures are not reported. The
    // copy is whole or none: a copy cut short by a crash would pass for the
    // day's backup.
    if (!FileExists(todays))
        if (const std::optional<std::string> bytes = ReadWholeFile(configFile)) WriteNewFileAtomically(todays, *bytes);

    for (const std::wstring& name : BackupsToPrune(BackupNamesInOrder(dir), maxBackups)) {
        const std::wstring path = dir + L"\\" + name;
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!DeleteFileW(path.c_str())) break;  // in use or not ours: try again at the next start
    }
}

bool ExportConfiguration(const std::wstring& configFile, const std::wstring& target) {
    return CopyFileReplacing(configFile, target);
}

ImportResult ImportConfiguration(const AnsiCodePage& codePage, const std::wstring& source,
                                 const std::wstring& configFile) {
    const std::optional<std::string> bytes = ReadWholeFile(source);
    if (!bytes || !LooksLikeConfiguration(codePage, *bytes)) return ImportResult::NotAConfiguration;
    return WriteFileAtomically(configFile, *bytes) ? ImportResult::Imported : ImportResult::Failed;
}

std::wstring KeepUnreadableCopy(const std::wstring& configFile, const CalendarTime& now) {
    const std::optional<std::string> bytes = ReadWholeFile(configFile);
    return bytes ? KeepCopyBeside(configFile, UnreadableCopyName(BaseNameOf(configFile), now), *bytes) : std::wstring();
}

std::wstring KeepChangedCopy(const std::wstring& configFile, std::string_view bytes, const CalendarTime& now) {
    return KeepCopyBeside(configFile, ChangedCopyName(BaseNameOf(configFile), now), bytes);
}

}  // namespace mivra::win
