/*
 * Makes a never-shown window from a class registered once, and turns its two timers' WM_TIMER
 * messages into calls on the events object. Every other message goes to the default handling.
 */
#include "win/app/AppWindow.h"

namespace mivra::win {
namespace {

constexpr wchar_t kAppWindowClass[] = L"MivraApp";

}  // namespace

bool AppWindow::Create(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.lpszClassName = kAppWindowClass;
    if (!RegisterClassOnce(instance, wc)) return false;
    // Never shown; a tool window, so that nothing lists it.
    return CreateAs(WS_EX_TOOLWINDOW, kAppWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, instance) != nullptr;
}

void AppWindow::StartIdleTicks() { SetTimer(hwnd(), kIdleTimer, kIdleTimerMs, nullptr); }

LRESULT AppWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        // A timer id not declared in AppWindow falls through to Default rather than being
        // swallowed here.
        switch (wParam) {
        case kIdleTimer: events_.OnIdleTick(); return 0;
        case kSaveRetryTimer: events_.OnSaveRetryTimer(); return 0;
        default: break;
        }
    }
    return Default(message, wParam, lParam);
}

}  // namespace mivra::win
