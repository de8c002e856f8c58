/*
 * Creates child controls from a spec and reads the full text of a window.
 */
#include "win/base/Controls.h"

namespace mivra::win {

HWND CreateControl(HINSTANCE instance, HWND parent, const ControlSpec& control, HGDIOBJ font) {
    // A child window takes its control id through the menu parameter.
    HWND made = CreateWindowExW(0, control.className, control.caption, WS_CHILD | control.style, control.x, control.y,
                                control.width, control.height, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance, nullptr);
    if (made && font) SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return made;
}

std::wstring WindowText(HWND window) {
    // One more than the length, to leave room for the terminator; then resized to what
    // GetWindowTextW actually copied, which may be less.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace mivra::win
