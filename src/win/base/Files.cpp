#include "win/base/Files.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "core/text/Strings.h"
#include "win/base/Unique.h"

namespace mivra::win {
namespace {

// Virus scanners, indexers and backup tools open files for a moment; these
// failures pass if the operation is tried again a little later. A file held
// without delete sharing makes a rename over it answer "access denied" too.
bool IsTransient(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED ||
           error == ERROR_USER_MAPPED_FILE;
}

// Making a new file of our own name: nobody else holds it, so "access
// denied" means a folder that takes no file (read-only, denied, or a folder
// of that name), which no waiting changes.
bool IsTransientForNewFile(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

std::atomic<unsigned> retrySleeps{0};

// Tries `operation` again after 20, 40, 60 ... ms while it fails for a
// reason that passes; `attempts` in all.
template <typename Operation>
bool WithRetries(Operation operation, int attempts = 10, bool (*transient)(DWORD) = &IsTransient) {
    for (int attempt = 1;; ++attempt) {
        if (operation()) return true;
        if (attempt == attempts || !transient(GetLastError())) return false;
        ++retrySleeps;
        Sleep(20 * attempt);
    }
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
    DWORD error = ERROR_SUCCESS;
    std::optional<std::string> bytes;
    {
        UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        LARGE_INTEGER size{};
        if (!file || !GetFileSizeEx(file.get(), &size)) {
            error = GetLastError();
        } else if (size.QuadPart > (1ll << 31)) {
            error = ERROR_FILE_TOO_LARGE;
        } else {
            bytes.emplace(static_cast<size_t>(size.QuadPart), '\0');
            size_t done = 0;
            while (done < bytes->size()) {
                DWORD read = 0;
                if (!ReadFile(file.get(), bytes->data() + done, static_cast<DWORD>(bytes->size() - done), &read,
                              nullptr)) {
                    error = GetLastError();
                    bytes.reset();
                    break;
                }
                if (read == 0) break;  // shorter than it said: take what is there
                done += read;
            }
            if (bytes) bytes->resize(done);
        }
    }
    // Closing the file must not hide why it could not be read.
    if (!bytes) SetLastError(error);
    return bytes;
}

unsigned FileRetrySleeps() { return retrySleeps; }

std::optional<std::string> ReadFileStart(const std::wstring& path, size_t limit) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return std::nullopt;
    std::string bytes(std::min<size_t>(limit, 1u << 30), '\0');
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) return std::nullopt;
    bytes.resize(read);
    return bytes;
}

ReadOutcome ReadWholeFilePatiently(const std::wstring& path, std::string& bytes, bool wait) {
    std::optional<std::string> read;
    WithRetries([&] { return (read = ReadWholeFile(path)).has_value(); }, wait ? 5 : 1);
    if (read) {
        bytes = std::move(*read);
        return ReadOutcome::Read;
    }
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadOutcome::Missing
                                                                           : ReadOutcome::Unreadable;
}

std::uint64_t FileStamp(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    const std::uint64_t time = (std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) |
                               data.ftLastWriteTime.dwLowDateTime;
    const std::uint64_t size = (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return (time ^ (size * 0x9E3779B97F4A7C15ull)) | 1;  // never 0 for a file that exists
}

namespace {

std::wstring StagedName(const std::wstring& path, DWORD processId) {
    return path + L"." + std::to_wstring(processId) + L".new";
}

// Writes `bytes` to the new file `staged`, flushed to the disk: after a
// power cut the name it is put under must not point at a file whose data
// never reached the disk. Nothing is left of it when that fails.
bool WriteStaged(const std::wstring& staged, std::string_view bytes, int attempts, DWORD attributes) {
    UniqueFile file;
    if (!WithRetries(
            [&] {
                file.reset(CreateFileW(staged.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr));
                return static_cast<bool>(file);
            },
            attempts, &IsTransientForNewFile))
        return false;
    if (WriteAll(file.get(), bytes) && FlushFileBuffers(file.get())) return true;
    const DWORD error = GetLastError();
    file.reset();
    DeleteFileW(staged.c_str());
    SetLastError(error);
    return false;
}

bool WriteStagedAndRename(const std::wstring& path, std::string_view bytes, int attempts, bool replace) {
    // A file the user made read-only stays as it is (the rename alone would
    // not refuse on every file system).
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // The new file takes the old one's attributes (a file the user hid stays
    // hidden): the rename that puts it in place is one step, and no
    // attribute may be set afterwards.
    const DWORD keptAttributes =
        attributes == INVALID_FILE_ATTRIBUTES
            ? FILE_ATTRIBUTE_NORMAL
            : (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                             FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)) | FILE_ATTRIBUTE_NORMAL;
    // A name of this process's own: a file left by another process's
    // interrupted write, or still open in it, is never in the way.
    const std::wstring staged = StagedName(path, GetCurrentProcessId());
    if (!WriteStaged(staged, bytes, attempts, keptAttributes)) return false;
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (WithRetries([&] { return MoveFileExW(staged.c_str(), path.c_str(), flags) != 0; }, attempts)) return true;
    const DWORD error = GetLastError();
    DeleteFileW(staged.c_str());
    SetLastError(error);
    return false;
}

// The process of that id has ended (or never was); a process we may not
// look at is taken for a running one.
bool ProcessHasEnded(DWORD processId) {
    UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    return GetExitCodeProcess(process.get(), &code) && code != STILL_ACTIVE;
}

}  // namespace

bool WriteFileAtomically(const std::wstring& path, std::string_view bytes, bool wait) {
    return WriteStagedAndRename(path, bytes, wait ? 10 : 1, true);
}

bool WriteNewFileAtomically(const std::wstring& path, std::string_view bytes) {
    return WriteStagedAndRename(path, bytes, 1, false);
}

bool ReplaceFileKeepingItsSettings(const std::wstring& path, std::string_view bytes) {
    const std::wstring staged = StagedName(path, GetCurrentProcessId());
    if (!WriteStaged(staged, bytes, 1, FILE_ATTRIBUTE_NORMAL)) return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    const bool replaced = exists ? ReplaceFileW(path.c_str(), staged.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                                nullptr, nullptr) != FALSE
                                 : MoveFileExW(staged.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH) != FALSE;
    const DWORD error = GetLastError();
    if (!replaced) DeleteFileW(staged.c_str());
    // A user who made the file read-only against other programs keeps that.
    if (exists) SetFileAttributesW(path.c_str(), attributes);
    SetLastError(replaced ? ERROR_SUCCESS : error);
    return replaced;
}

void RemoveStaleStagedFiles(const std::wstring& dir, const std::function<bool(std::wstring_view target)>& ours) {
    WIN32_FIND_DATAW found{};
    UniqueFind search(FindFirstFileW((dir + L"\\*.new").c_str(), &found));
    if (!search) return;
    std::vector<std::wstring> stale;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        // "<target>.<process id>.new"
        const std::wstring_view name(found.cFileName);
        // The pattern also matches by a file's short name.
        if (!EndsWithNoCase(name, L".new")) continue;
        const size_t idEnd = name.size() - 4, dot = name.rfind(L'.', idEnd - 1);
        if (dot == std::wstring_view::npos || dot == 0 || dot + 1 == idEnd || idEnd - dot > 11) continue;
        const std::wstring_view digits = name.substr(dot + 1, idEnd - dot - 1);
        if (digits.find_first_not_of(L"0123456789") != std::wstring_view::npos) continue;
        const unsigned long long id = std::stoull(std::wstring(digits));
        if (id > 0xFFFFFFFFull || !ours(name.substr(0, dot))) continue;
        if (ProcessHasEnded(static_cast<DWORD>(id))) stale.emplace_back(name);
    } while (FindNextFileW(search.get(), &found));
    for (const std::wstring& name : stale) DeleteFileW((dir + L"\\" + name).c_str());
}

bool CopyFileReplacing(const std::wstring& source, const std::wstring& target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    return WithRetries([&] { return CopyFileW(source.c_str(), target.c_str(), FALSE) != 0; });
}

bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace mivra::win
