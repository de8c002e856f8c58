#include "win/base/HoverTips.h"

#include <commctrl.h>

#include "win/base/CommonControls.h"

namespace mivra::win {

void HoverTips::Set(HWND window, const std::wstring& text) {
    if (!tooltip_) {
        if (text.empty()) return;
        EnsureCommonControls();
        tooltip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance_,
                                       nullptr));
        if (!tooltip_) return;
    }
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window;
    SendMessageW(tooltip_.get(), TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&tool));
    if (text.empty()) return;
    SendMessageW(tooltip_.get(), TTM_SETMAXTIPWIDTH, 0, 512);
    GetClientRect(window, &tool.rect);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(tooltip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The tips learn of the pointer from here rather than from a subclass of
// each window with a tip: a subclass costs every message to its window a
// property lookup, a trip through Wine's server each (nine for one paint of
// the item panel).
void HoverTips::Relay(const MSG& msg) {
    if (!tooltip_ || msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) return;
    if (msg.hwnd == owner_ || IsChild(owner_, msg.hwnd))
        SendMessageW(tooltip_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

}  // namespace mivra::win
