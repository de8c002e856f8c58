/*
 * A child window that paints the scroll thumb from the pressed column of the cell picture. It
 * reports left-button drags as a proposed new top through its callback. The panel clamps that top
 * and calls Place, which moves, resizes, shows or hides the window.
 */
#include "win/itempanel/ThumbWindow.h"

#include <windowsx.h>

#include "core/layout/NineSlice.h"
#include "win/base/Gdi.h"
#include "win/base/PaintMessages.h"
#include "win/look/PanelLook.h"

namespace mivra::win {

bool ThumbWindow::Create(HINSTANCE instance, HWND panel) {
    return CreateChild(instance, L"MivraScrollThumb", panel, WS_CLIPSIBLINGS);
}

void ThumbWindow::Place(bool visible, const Box& box) {
    if (visible && box != box_) {
        // The picture is sliced to the box size, so only a size change invalidates; a pure move
        // keeps the painted contents.
        const bool resized = box.width != box_.width || box.height != box_.height;
        SetWindowPos(hwnd(), HWND_TOP, box.left, box.top, box.width, box.height, SWP_NOACTIVATE);
        if (resized) InvalidateRect(hwnd(), nullptr, FALSE);
    }
    box_ = box;
    if (visible != visible_) ShowWindow(hwnd(), visible ? SW_SHOWNA : SW_HIDE);
    visible_ = visible;
}

void ThumbWindow::Draw(HDC dc, const RECT& client) const {
    const Picture& image = look_.item;
    // Painted from the pressed column of the cell picture.
    FillSolid(dc, client, image.FillColour());
    if (image) {
        const auto slices = ItemSlices(image.width(), image.height(), CellState::Pressed, Box{0, 0, client.right, client.bottom});
        image.DrawSlices(dc, slices);
    }
}

LRESULT ThumbWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto drawBuffered = [&](HDC dc, const RECT&, const RECT& client) {
        BufferedDc buffer(dc, client);
        Draw(buffer.dc(), client);
    };
    if (HandlePaintMessage(hwnd(), message, wParam, drawBuffered)) return PaintMessageResult(message);
    switch (message) {
    case WM_LBUTTONDOWN:
        dragging_ = true;
        grabY_ = GET_Y_LPARAM(lParam);
        SetCapture(hwnd());
        return 0;
    case WM_MOUSEMOVE:
        // The new top is the thumb's top plus how far the pointer has moved from where it grabbed.
        // Grabbed at y 10 with top 50, a pointer at 25 gives 65.
        if (dragging_ && (wParam & MK_LBUTTON)) dragged_(box_.top + GET_Y_LPARAM(lParam) - grabY_);
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        // Losing capture to another window also ends the drag, and the exchange makes the release
        // happen only once.
        if (std::exchange(dragging_, false) && GetCapture() == hwnd()) ReleaseCapture();
        return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace mivra::win
