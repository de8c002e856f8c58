#pragma once
// The standard controls of the program's windows: made one way, read one way.

#include <windows.h>

#include <string>

namespace mivra::win {

struct ControlSpec {
    const wchar_t* className;
    const wchar_t* caption = L"";
    DWORD style = 0;  // WS_CHILD is added
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

// A child control of `parent`, in `font` when one is given; null when it
// could not be made.
HWND CreateControl(HINSTANCE instance, HWND parent, const ControlSpec& control, HGDIOBJ font = nullptr);

// The whole text of a window or control.
std::wstring WindowText(HWND window);

}  // namespace mivra::win
