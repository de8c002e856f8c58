#pragma once
// What the tool windows have in common: a normal captioned window centred
// on the primary monitor, the program's icon and a UI font, its controls
// laid out on every size, the focus given back to its first control, and
// closing (the close box, Escape) through the window's own Unload.
// `Derived` provides CreateControls(), Layout(), FirstControl() and Unload().

#include <windows.h>

#include <string>

#include "core/tools/ToolText.h"
#include "win/base/Gdi.h"
#include "win/base/Placement.h"
#include "win/base/Window.h"

namespace mivra::win {

template <typename Derived>
class ToolWindowFrame : public Window<Derived> {
protected:
    // Registers `className` once and makes the window of `mode`'s frame,
    // hidden; false when it could not be made.
    bool CreateFrame(HINSTANCE instance, const wchar_t* className, ToolMode mode, DWORD style, HICON icon) {
        WNDCLASSEXW wc{};
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = className;
        if (!Window<Derived>::RegisterClassOnce(instance, wc)) return false;
        const ToolFrame frame = FrameOf(mode);
        const POINT at = CentredOnMonitorOf(nullptr, frame.width, frame.height);
        if (!Window<Derived>::CreateAs(0, className, std::wstring(frame.caption).c_str(), style | WS_CLIPCHILDREN,
                                       at.x, at.y, frame.width, frame.height, nullptr, instance))
            return false;
        HWND window = this->hwnd();
        if (icon) {
            SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
            SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        }
        font_ = CreateUiFont(-13, FW_NORMAL);
        return true;
    }

    // Lays out, shows in front and focuses the first control.
    void ShowInFront() {
        HWND window = this->hwnd();
        Self().Layout();
        ShowWindow(window, SW_SHOWNORMAL);
        SetForegroundWindow(window);
        SetFocus(Self().FirstControl());
    }

    // The messages every tool window handles alike; whether `message` was one.
    bool HandleFrameMessage(UINT message, WPARAM wParam) {
        switch (message) {
        case WM_SIZE: Self().Layout(); return true;
        case WM_SETFOCUS: SetFocus(Self().FirstControl()); return true;
        case WM_CLOSE: Self().Unload(); return true;
        case WM_COMMAND:
            if (LOWORD(wParam) != IDCANCEL) return false;
            Self().Unload();
            return true;
        default: return false;
        }
    }

    HGDIOBJ Font() const { return font_.get(); }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }

    UniqueGdiObject font_;
};

}  // namespace mivra::win
