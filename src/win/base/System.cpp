/*
 * Wraps Win32 queries about the running process and the system. Most of them return an empty or
 * zero value when the underlying call fails, rather than reporting an error.
 */
#include "win/base/System.h"

#include <windows.h>

#include "win/base/Unique.h"

namespace mivra::win {

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A path cut short returns the whole buffer size, so only a count below it means the path
        // fit. Otherwise the buffer doubles, from 260 to 520, and so on. A failed call returns 0,
        // which gives an empty path.
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::optional<std::wstring> EnvironmentVariable(std::wstring_view name) {
    std::wstring key(name);
    SetLastError(ERROR_SUCCESS);
    DWORD size = GetEnvironmentVariableW(key.c_str(), nullptr, 0);
    // A result of 0 with any error other than "not found" means the variable is set but empty.
    if (size == 0) {
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        return std::wstring();
    }
    std::wstring value(size, L'\0');
    DWORD n = GetEnvironmentVariableW(key.c_str(), value.data(), size);
    // The first call counts the terminating null; the second call does not, so n < size. If the
    // variable grew between the two calls, n is at least size and the value comes back empty.
    value.resize(n < size ? n : 0);
    return value;
}

EnvironmentLookup SystemEnvironment() {
    return [](std::wstring_view name) { return EnvironmentVariable(name); };
}

OsVersion ReadOsVersion() {
    using Fn = void(WINAPI*)(DWORD*, DWORD*, DWORD*);
    OsVersion v;
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    auto fn = ntdll ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetNtVersionNumbers")))
                    : nullptr;
    if (fn) {
        DWORD major = 0, minor = 0, build = 0;
        fn(&major, &minor, &build);
        v = {major, minor, build & 0x0FFFFFFF};  // the high bits flag checked/free builds
    }
    return v;
}

std::wstring SystemDirectory() {
    wchar_t dir[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryW(dir, MAX_PATH);
    // A count of MAX_PATH or more means the buffer was too small, and the result is then empty.
    return n > 0 && n < MAX_PATH ? std::wstring(dir, n) : std::wstring();
}

void LoadDllsFromSystemOnly() { SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32); }

bool IsElevated() {
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return false;
    UniqueHandle token(raw);
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    // Any failure of the token query counts as not elevated.
    return GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof elevation, &size) &&
           elevation.TokenIsElevated != 0;
}

}  // namespace mivra::win
