#pragma once
// Where the program's own windows open.

#include <windows.h>

namespace mivra::win {

// The top-left corner of a window `width` × `height` centred in the work
// area of the monitor of `anchor` (the primary one when null), kept inside
// it at the top left when it is larger.
POINT CentredOnMonitorOf(HWND anchor, int width, int height);

}  // namespace mivra::win
