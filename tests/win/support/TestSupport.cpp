/*
 * Creates scratch folders, starts programs, waits on them and reads back what they left, all
 * through the Win32 and standard file APIs. A scratch folder's name joins the given name, the
 * process id and a per-process counter, so folders never collide within or across test processes.
 * Starting a process retries up to three times, and the handle it returns is the one WaitForExit
 * waits on. WaitUntil polls every 50 ms. The window helpers walk windows with enumeration
 * callbacks that take their state through the LPARAM.
 */
#include "support/TestSupport.h"

#include <fstream>
#include <sstream>
#include <thread>

namespace mivra::test {

ScratchDir::ScratchDir(std::wstring_view name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // Static, so a second ScratchDir in the same process gets the next number, e.g.
    // mivra-test-4120-1 then mivra-test-4120-2.
    static unsigned counter = 0;
    path_ = std::filesystem::path(temp) /
            (std::wstring(name) + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter));
    // Clears anything left under the same name by an earlier run; without an error_code these
    // calls throw on failure.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path PathFromEnvironment(const wchar_t* name) {
    wchar_t value[4096];
    DWORD n = GetEnvironmentVariableW(name, value, 4096);
    // A return of 0 means the variable is unset, and a return of 4096 or more is the size needed
    // for a longer value; both give an empty path.
    return n && n < 4096 ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path MivraExe() { return PathFromEnvironment(L"MIVRA_EXE"); }
std::filesystem::path RecordArgsExe() { return PathFromEnvironment(L"MIVRA_RECORD_ARGS_EXE"); }

Process StartProcess(const std::wstring& commandLine, const std::filesystem::path& workingDir) {
    Process p;
    // Wine now and then fails a creation right after another process was
    // killed (1 in several hundred here); a second try starts it.
    for (int attempt = 0; attempt < 3 && !p.handle; ++attempt) {
        if (attempt > 0) Sleep(200);
        // A fresh copy for each try, because CreateProcessW may write into the command-line
        // buffer.
        std::wstring line = commandLine;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           workingDir.empty() ? nullptr : workingDir.c_str(), &si, &pi)) {
            // Only the process handle is kept, and it is owned by the returned Process.
            CloseHandle(pi.hThread);
            p.handle.reset(pi.hProcess);
            p.id = pi.dwProcessId;
        }
    }
    return p;
}

std::optional<DWORD> WaitForExit(const Process& process, std::chrono::milliseconds timeout) {
    if (!process.handle) return std::nullopt;
    // A time-out or a failed wait gives nullopt and leaves the process running.
    if (WaitForSingleObject(process.handle.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process.handle.get(), &code);
    return code;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The condition is checked before the clock, so it is checked once even with a zero
        // time-out, and once more after the deadline has passed.
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::vector<HWND> TopLevelWindowsOf(DWORD processId, std::wstring_view className) {
    struct Search {
        DWORD processId;
        std::wstring_view className;
        std::vector<HWND> found;
    } search{processId, className, {}};
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            // The captureless lambda converts to the callback type, and its state arrives through
            // the LPARAM; returning TRUE visits every window.
            auto& s = *reinterpret_cast<Search*>(lParam);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            wchar_t name[256] = {};
            GetClassNameW(hwnd, name, 256);
            // An empty className matches every window of the process; otherwise the match is exact
            // and case-sensitive.
            if (owner == s.processId && (s.className.empty() || s.className == name)) s.found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring StaticTextsOf(HWND window) {
    std::wstring texts;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM lParam) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(child, name, 64);
            // Case-insensitive, so both "Static" and "STATIC" match.
            if (_wcsicmp(name, L"Static") == 0) {
                int length = GetWindowTextLengthW(child);
                std::wstring text(length + 1, L'\0');
                // The buffer has room for the terminator, then is trimmed to the characters
                // actually copied.
                text.resize(GetWindowTextW(child, text.data(), length + 1));
                auto& all = *reinterpret_cast<std::wstring*>(lParam);
                // Empty texts are skipped and there is no leading separator: "a", "" and "b" give
                // "a\nb".
                if (!text.empty()) all += (all.empty() ? L"" : L"\n") + text;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// Wrapped in double quotes so a path with spaces stays one argument.
std::wstring QuoteArgument(const std::filesystem::path& path) { return L"\"" + path.wstring() + L"\""; }

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    // Truncates, so the file holds exactly these bytes afterwards.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace mivra::test
