#pragma once
// The application's own hidden window: the program's timers (the idle tick,
// the retry of unsaved changes) and what its background workers post land
// here, so that the panel's procedure keeps only what is the panel's. A
// hidden top-level window rather than a message-only one: it also hears
// the system's broadcasts. The tray icon, the hotkey and the application
// bar stay registered on the panel's window.

#include <windows.h>

#include "win/base/Window.h"

namespace mivra::win {

// What the application window hears, told to the application.
class AppWindowEvents {
public:
    virtual void OnIdleTick() = 0;
    virtual void OnSaveRetryTimer() = 0;

protected:
    ~AppWindowEvents() = default;
};

class AppWindow final : public Window<AppWindow> {
public:
    explicit AppWindow(AppWindowEvents& events) : events_(events) {}

    bool Create(HINSTANCE instance);
    // The ten-minute idle tick (working set trimmed, the quiet update check).
    void StartIdleTicks();

    // The window's timers, all declared here.
    static constexpr UINT_PTR kIdleTimer = 1;
    static constexpr UINT_PTR kSaveRetryTimer = 2;
    static constexpr UINT kIdleTimerMs = 10 * 60 * 1000;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    AppWindowEvents& events_;
};

}  // namespace mivra::win
