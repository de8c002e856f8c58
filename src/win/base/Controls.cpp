#include "win/base/Controls.h"

namespace mivra::win {

HWND CreateControl(HINSTANCE instance, HWND parent, const ControlSpec& spec, HGDIOBJ font) {
    HWND control = CreateWindowExW(0, spec.className, spec.caption, WS_CHILD | spec.style, spec.x, spec.y, spec.width,
                                   spec.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)),
                                   instance, nullptr);
    if (control && font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace mivra::win
