#pragma once
// The paint messages of a window that draws all of itself, handled one way:
// WM_PAINT draws the area to paint; WM_PRINTCLIENT draws the whole client
// into the DC it brings (the window is part of its panel's composed
// picture, ComposedPaint); WM_ERASEBKGND erases nothing, as the drawing
// covers everything.

#include <windows.h>

#include "win/base/Gdi.h"

namespace mivra::win {

// `draw(dc, area, client)` draws at least `area` of the client rectangle
// `client` into `dc`. Whether `message` was one of the three; its result
// is then PaintMessageResult(message).
template <typename Draw>
bool HandlePaintMessage(HWND window, UINT message, WPARAM wParam, Draw&& draw) {
    if (message != WM_PAINT && message != WM_PRINTCLIENT && message != WM_ERASEBKGND) return false;
    if (message == WM_ERASEBKGND) return true;
    RECT client{};
    GetClientRect(window, &client);
    if (message == WM_PRINTCLIENT) {
        draw(reinterpret_cast<HDC>(wParam), client, client);
    } else {
        PaintScope paint(window);
        draw(paint.dc(), paint.Area(), client);
    }
    return true;
}

constexpr LRESULT PaintMessageResult(UINT message) { return message == WM_ERASEBKGND ? 1 : 0; }

}  // namespace mivra::win
