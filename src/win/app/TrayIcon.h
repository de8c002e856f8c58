#pragma once
// The icon in the taskbar's notification area, identified by the panel's
// window and id 0 (no GUID: a portable copy moved elsewhere never clashes
// with another). Shown for good while the TrayIcon option is on; otherwise
// added only for a balloon and removed again once its balloons have closed.
// Balloons tell the user about background failures; one asked for before
// the panel's window exists waits for it.

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/config/Configuration.h"

namespace mivra::win {

class TrayIcon final : public Notifier {
public:
    // What talks to the shell: Shell_NotifyIconW, or a recorder in tests.
    using NotifyFunction = BOOL (*)(DWORD message, PNOTIFYICONDATAW data);

    // `window` receives the tray callbacks (message 1027). The balloons
    // that waited for it are shown.
    void Attach(HWND window, HICON icon, NotifyFunction notify = &Shell_NotifyIconW);
    // Removes the icon; balloons wait for the next window (a restart).
    void Detach();
    // Shows the icon for good, or removes it (a balloon still adds it for a moment).
    void SetShown(bool shown);
    bool Shown() const { return shown_; }
    // The taskbar was created again (Explorer restarted): a shown icon is added again.
    void TaskbarCreated();
    // Removes the icon, whatever it was there for (shut-down).
    void Remove();

    // A text longer than a balloon holds shows its first names and a count.
    void ShowBalloon(std::wstring_view text) override;

    enum class Click { None, Left, Right };
    // From the window's tray callback: a click on the shown icon; removes an
    // icon that was only there for balloons once the last one has closed.
    Click OnCallback(LPARAM event);

private:
    void Show(const std::wstring& text);

    NOTIFYICONDATAW data_{};
    NotifyFunction notify_ = nullptr;
    bool attached_ = false;
    bool shown_ = false;
    bool present_ = false;  // the shell has the icon now
    int balloonsOpen_ = 0;  // shown and not yet closed
    std::vector<std::wstring> waiting_;  // asked for before there was a window
};

}  // namespace mivra::win
