/*
 * Builds the names of the daily backup and of dated copies kept beside the configuration, picks
 * which backups to delete, and checks that imported bytes parse as a configuration. Dates and
 * times are zero-padded, so names sort by time.
 */
#include "core/config/Backups.h"

#include <cstdio>

#include "core/config/ProfileFile.h"

namespace mivra {
namespace {

std::wstring Digits(int value, int width) {
    wchar_t buffer[16];
    // The width is passed as an argument: month 3 with width 2 gives "03".
    std::swprintf(buffer, 16, L"%0*d", width, value);
    return buffer;
}

std::wstring DateText(const CalendarTime& t) {
    return Digits(t.year, 4) + L"-" + Digits(t.month, 2) + L"-" + Digits(t.day, 2);
}

std::wstring DatedCopyName(std::wstring_view baseName, std::wstring_view why, const CalendarTime& now) {
    return std::wstring(baseName) + L"_" + std::wstring(why) + L"_" + DateText(now) + L"_" + Digits(now.hour, 2) +
           Digits(now.minute, 2) + Digits(now.second, 2) + L".cfg";
}

}  // namespace

std::wstring DailyBackupName(const CalendarTime& today) { return L"Mivra_Backup_" + DateText(today) + L".rcb"; }

std::vector<std::wstring> BackupsToPrune(const std::vector<std::wstring>& sortedNames, int maxBackups) {
    // A negative limit keeps everything; with five names and a limit of 2, the first three are
    // returned.
    if (maxBackups < 0 || sortedNames.size() <= static_cast<size_t>(maxBackups)) return {};
    return {sortedNames.begin(), sortedNames.end() - maxBackups};
}

std::wstring UnreadableCopyName(std::wstring_view baseName, const CalendarTime& now) {
    return DatedCopyName(baseName, L"Unreadable", now);
}

std::wstring ChangedCopyName(std::wstring_view baseName, const CalendarTime& now) {
    return DatedCopyName(baseName, L"Changed", now);
}

bool LooksLikeConfiguration(const AnsiCodePage& codePage, std::string_view bytes) {
    // Empty or NUL-holding bytes are refused before any parsing.
    if (bytes.empty() || bytes.find('\0') != std::string_view::npos) return false;
    const ProfileFile file(codePage, std::string(bytes));
    return file.HasSection(L"Config") || file.HasSection(L"Data");
}

}  // namespace mivra
