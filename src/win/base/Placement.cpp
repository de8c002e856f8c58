/*
 * Finds the top-left corner that centres a window in a monitor's work area.
 */
#include "win/base/Placement.h"

#include <algorithm>

namespace mivra::win {

POINT CentredOnMonitorOf(HWND anchor, int width, int height) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    HMONITOR handle = anchor ? MonitorFromWindow(anchor, MONITOR_DEFAULTTONEAREST)
                             : MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY);
    // If GetMonitorInfoW fails, the whole primary screen is used.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (GetMonitorInfoW(handle, &monitor)) work = monitor.rcWork;
    // In a 1920-wide work area from 0, a width of 800 gives a left of 560; a width of 2000 gives
    // 0.
    return {work.left + std::max(0, static_cast<int>(work.right - work.left) - width) / 2,
            work.top + std::max(0, static_cast<int>(work.bottom - work.top) - height) / 2};
}

}  // namespace mivra::win
