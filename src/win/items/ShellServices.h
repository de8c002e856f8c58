#pragma once
// What the item menu and the item editor ask of the system: an item's target
// resolved, the target's folder opened, the clipboard, desktop shortcuts and
// the file dialog. The program's are SystemShellServices; tests record instead.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "win/base/Unique.h"

namespace mivra::win {

// A program started elevated: 0 and the process, or the system's error
// (ERROR_CANCELLED: the user declined) and none.
struct ElevatedStart {
    unsigned long error = 0;
    UniqueHandle process;  // may be empty even when started (the shell handed the start on)
};

// Tells a window that a process ended, without blocking anyone: a pool
// thread posts `message` with `id` to `window` (by handle: it touches
// nothing else). Owns the process handle; when it goes, the wait is
// unregistered and a post under way has finished.
class ProcessWatch {
public:
    ProcessWatch(UniqueHandle process, HWND window, UINT message, WPARAM id);
    ~ProcessWatch();
    ProcessWatch(const ProcessWatch&) = delete;
    ProcessWatch& operator=(const ProcessWatch&) = delete;

    // False when the system would not watch (nothing will be posted).
    bool Watching() const { return wait_ != nullptr; }
    WPARAM Id() const { return post_.id; }
    // The exit code once the process ended; nullopt while it runs.
    std::optional<unsigned long> ExitCode() const;

private:
    struct Post {
        HWND window;
        UINT message;
        WPARAM id;
    };
    static void CALLBACK Ended(void* context, BOOLEAN timedOut);

    UniqueHandle process_;
    const Post post_;
    HANDLE wait_ = nullptr;
};

class ShellServices {
public:
    // The Windows version's major number (6: Vista, where running elevated begins).
    virtual unsigned OsMajor() = 0;
    // A stored path ("%rp%\...", environment variables) as the system sees it.
    virtual std::wstring Resolve(std::wstring_view storedPath) = 0;
    // Opens the folder holding `resolved` with it selected; false when the shell could not.
    virtual bool OpenFolder(const std::wstring& resolved) = 0;
    // Puts `text` on the clipboard as Unicode text, `owner` its owner; waits
    // a moment while another program holds the clipboard open, and false
    // when it is still not free.
    virtual bool CopyText(HWND owner, std::wstring_view text) = 0;
    // The clipboard's Unicode text, opened by `owner`; empty when it holds none or is not free.
    virtual std::wstring ClipboardText(HWND owner) = 0;
    // The open-file dialog for any existing file, owned by `owner`: the full
    // path chosen, or empty when the user cancelled.
    virtual std::wstring ChooseFile(HWND owner) = 0;
    // Explorer's own context menu for `resolved` at the screen point `at`,
    // owned by `owner`; true when a command was chosen. Nothing shows for a
    // path the shell does not know.
    virtual bool ShowExplorerMenu(HWND owner, const std::wstring& resolved, POINT at) = 0;
    // The user's desktop folder (no trailing backslash); empty when unknown.
    virtual std::wstring DesktopFolder() = 0;
    virtual bool Exists(const std::wstring& path) = 0;
    // Writes a shortcut file to `target`; false when it could not be saved.
    virtual bool SaveShortcut(const std::wstring& file, const std::wstring& target, std::wstring_view arguments,
                              const std::wstring& icon) = 0;

    // The system's hosts file: the system directory's drivers\etc\hosts.
    virtual std::wstring HostsFile() = 0;
    // Starts `file` with `arguments` through the shell with the verb "runas".
    virtual ElevatedStart StartElevated(const std::wstring& file, const std::wstring& arguments) = 0;

protected:
    ~ShellServices() = default;
};

}  // namespace mivra::win
