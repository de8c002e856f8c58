/*
 * Carries out the shell-facing services on the running system. Path resolution and folder opening
 * are handed to shared helpers; the file itself handles clipboard text in and out, a file chooser,
 * the Explorer context menu, the desktop and hosts paths, shortcut files and elevated starts.
 * Clipboard access goes through OpenedClipboard, which retries the open and closes the clipboard
 * when it leaves scope. StartElevated hands back the new process's handle, which a ProcessWatch
 * can take over to post a message to a window when that process ends and to read its exit code
 * afterwards.
 */
#include "win/items/SystemShellServices.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <commdlg.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "win/base/ComPtr.h"
#include "win/items/OpenFolder.h"
#include "win/shell/ShellContextMenu.h"

namespace mivra::win {

std::wstring SystemShellServices::Resolve(std::wstring_view storedPath) {
    return ResolvePath(storedPath, programDir_, environment_);
}

bool SystemShellServices::OpenFolder(const std::wstring& resolved) { return OpenFolderOf(resolved, os_); }

namespace {

// The clipboard open for this thread, closed when this goes. Another program
// holds it open only for a moment: it is tried again a few times first.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) {
        // There are at most five opens, with sleeps of 10, 20, 30 and 40 ms between them, so the
        // wait is 100 ms in all before giving up.
        for (int attempt = 1; !(open_ = OpenClipboard(owner) != FALSE) && attempt < 5; ++attempt)
            Sleep(10 * attempt);
    }
    ~OpenedClipboard() {
        // CloseClipboard is called only for an open that succeeded.
        if (open_) CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    explicit operator bool() const { return open_; }

private:
    bool open_ = false;
};

}  // namespace

bool SystemShellServices::CopyText(HWND owner, std::wstring_view text) {
    // The memory goes to the clipboard once SetClipboardData takes it.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return false;
    if (void* place = GlobalLock(memory)) {
        std::memcpy(place, text.data(), text.size() * sizeof(wchar_t));
        // The terminator is written separately because a string_view need not end with one.
        static_cast<wchar_t*>(place)[text.size()] = L'\0';
        GlobalUnlock(memory);
    }
    bool given = false;
    if (const OpenedClipboard clipboard(owner); clipboard) {
        // Emptying the clipboard also makes the window that opened it the clipboard's owner.
        EmptyClipboard();
        given = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    // After a successful hand-over the system owns the memory and it must not be freed. Otherwise
    // it is still ours and is freed here.
    if (!given) GlobalFree(memory);
    return given;
}

std::wstring SystemShellServices::ClipboardText(HWND owner) {
    std::wstring text;
    // This is checked before opening, so the clipboard is not held when no text is on it.
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return text;
    const OpenedClipboard clipboard(owner);
    if (!clipboard) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // Up to the terminator, and never beyond the memory another program put there.
            const size_t most = GlobalSize(data) / sizeof(wchar_t);
            text.assign(chars, std::find(chars, chars + most, L'\0'));
            GlobalUnlock(data);
        }
    }
    return text;
}

std::wstring SystemShellServices::ChooseFile(HWND owner) {
    // 32768 characters fit the longest extended-length path plus its terminator.
    std::wstring file(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // A filter needs a double terminator at its end; the literal's own terminator supplies the
    // last one.
    dialog.lpstrFilter = L"请选择任意文件(*.*)\0*.*\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = L"选择文件";
    // OFN_NOCHANGEDIR keeps the dialog from changing the process's current directory, which
    // relative paths elsewhere depend on.
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_NOCHANGEDIR;
    // Cancel and a dialog error both give an empty string.
    if (!GetOpenFileNameW(&dialog)) return {};
    // The buffer is still 32768 long, so it is cut at the first terminator.
    file.resize(std::wcslen(file.c_str()));
    return file;
}

bool SystemShellServices::ShowExplorerMenu(HWND owner, const std::wstring& resolved, POINT at) {
    return ShowShellMenuFor(owner, resolved, at);
}

std::wstring SystemShellServices::DesktopFolder() {
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, folder))) return {};
    std::wstring path(folder);
    while (!path.empty() && path.back() == L'\\') path.pop_back();
    return path;
}

bool SystemShellServices::Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool SystemShellServices::SaveShortcut(const std::wstring& file, const std::wstring& target,
                                       std::wstring_view arguments, const std::wstring& icon) {
    if (!EnsureComOnThisThread()) return false;
    ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.put()))))
        return false;
    const std::wstring args(arguments);
    // The setters' results are not checked. Only a failed creation, query or Save gives false.
    link->SetPath(target.c_str());
    link->SetArguments(args.c_str());
    // Icon index 0 is the file's first icon. With no icon given, the shortcut shows its target's
    // icon.
    if (!icon.empty()) link->SetIconLocation(icon.c_str(), 0);
    ComPtr<IPersistFile> persist;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(persist.put())))) return false;
    // TRUE makes the saved file the link's current file. An existing file of that name is
    // overwritten.
    return SUCCEEDED(persist->Save(file.c_str(), TRUE));
}

std::wstring SystemShellServices::HostsFile() {
    const std::wstring system = SystemDirectory();
    // This gives <system directory>\drivers\etc\hosts, or an empty string when the system
    // directory is unknown.
    return system.empty() ? std::wstring() : system + L"\\drivers\\etc\\hosts";
}

ElevatedStart SystemShellServices::StartElevated(const std::wstring& file, const std::wstring& arguments) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // The caller tells a failure in its own words, and learns how the program ended.
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = L"runas";
    info.lpFile = file.c_str();
    info.lpParameters = arguments.c_str();
    info.nShow = SW_HIDE;
    // The error is read at once, before any other call can overwrite it. A user declining the
    // elevation prompt gives ERROR_CANCELLED.
    if (!ShellExecuteExW(&info)) return {GetLastError(), UniqueHandle()};
    return {0, UniqueHandle(info.hProcess)};
}

ProcessWatch::ProcessWatch(UniqueHandle process, HWND window, UINT message, WPARAM id)
    : process_(std::move(process)), post_{window, message, id} {
    // The wait is registered only when there is a process. If registration fails, wait_ stays null
    // and the destructor skips the unregister. The const_cast is needed only because the API's
    // context parameter is a plain void*.
    if (process_ &&
        !RegisterWaitForSingleObject(&wait_, process_.get(), &ProcessWatch::Ended, const_cast<Post*>(&post_),
                                     INFINITE, WT_EXECUTEONLYONCE))
        wait_ = nullptr;
}

ProcessWatch::~ProcessWatch() {
    // Waits for a callback that runs: nothing may post through post_ once it is gone.
    if (wait_) UnregisterWaitEx(wait_, INVALID_HANDLE_VALUE);
}

void CALLBACK ProcessWatch::Ended(void* context, BOOLEAN) {
    const auto* post = static_cast<const Post*>(context);
    // This runs on a thread-pool thread, so it only posts; the window's own thread handles the
    // end. The id in wParam tells the watches apart.
    PostMessageW(post->window, post->message, post->id, 0);
}

std::optional<unsigned long> ProcessWatch::ExitCode() const {
    DWORD code = 0;
    // The exit code is read only after a zero-timeout wait shows the process has ended, so
    // STILL_ACTIVE is never taken for a real code.
    if (!process_ || WaitForSingleObject(process_.get(), 0) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process_.get(), &code))
        return std::nullopt;
    return code;
}

}  // namespace mivra::win
