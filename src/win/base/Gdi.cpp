/*
 * Makes each GDI object through Noted, so GdiLog records it, and wraps memory DCs in owners that
 * undo their work in reverse. BitmapDc selects one bitmap and puts the DC's own object back before
 * deleting the DC. MemoryCanvas owns a bitmap plus such a DC, and BackBuffer keeps one canvas
 * across paints. BufferedDc draws into either a fresh canvas or a kept BackBuffer, then copies the
 * painted area to the target in its destructor.
 */
#include "win/base/Gdi.h"

#include <utility>

#include "win/base/GdiLog.h"

namespace mivra::win {
namespace {

// Note ignores a null handle, so a failed creation is recorded nowhere and comes back as an empty
// owner.
UniqueGdiObject Noted(HGDIOBJ object) {
    GdiLog::Note(object);
    return UniqueGdiObject(object);
}

}  // namespace

Dib CreateDib(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top row, so pixel (x, y) is bits[y * width + x].
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Dib dib;
    if (width <= 0 || height <= 0) return dib;
    dib.bitmap = Noted(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Keeping bits only when the section exists means a Dib is true only with both.
    dib.bits = dib.bitmap ? static_cast<std::uint32_t*>(bits) : nullptr;
    return dib;
}

UniqueGdiObject CreateBitmapFor(HDC dc, int width, int height) {
    return Noted(CreateCompatibleBitmap(dc, width, height));
}

UniqueGdiObject CreateBrush(COLORREF color) { return Noted(CreateSolidBrush(color)); }

UniqueGdiObject CreateRingRegion(int width, int height, int inset) {
    UniqueGdiObject ring = Noted(CreateRectRgn(0, 0, width, height));
    // An inset too large for the size leaves the full rectangle: width 10, inset 5 gives 10 > 10,
    // false. Width 10, height 6, inset 2 leaves a ring 2 pixels thick.
    if (ring && width > 2 * inset && height > 2 * inset) {
        // The inner region is not passed through Noted; it is deleted when this scope ends.
        const UniqueGdiObject inner(CreateRectRgn(inset, inset, width - inset, height - inset));
        if (inner) CombineRgn(static_cast<HRGN>(ring.get()), static_cast<HRGN>(ring.get()), static_cast<HRGN>(inner.get()), RGN_DIFF);
    }
    return ring;
}

UniqueGdiObject CreateUiFont(int height, int weight) {
    return Noted(CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"微软雅黑"));
}

// old_ holds the object the new DC started with, which reset selects back.
BitmapDc::BitmapDc(HBITMAP bitmap, HDC like) noexcept : dc_(CreateCompatibleDC(like)) {
    GdiLog::Note(dc_);
    if (dc_) old_ = SelectObject(dc_, bitmap);
}

BitmapDc::BitmapDc(BitmapDc&& other) noexcept
    : dc_(std::exchange(other.dc_, nullptr)), old_(std::exchange(other.old_, nullptr)) {}

// Releasing this DC before taking the other's keeps one owner per handle.
BitmapDc& BitmapDc::operator=(BitmapDc&& other) noexcept {
    if (this != &other) {
        reset();
        dc_ = std::exchange(other.dc_, nullptr);
        old_ = std::exchange(other.old_, nullptr);
    }
    return *this;
}

void BitmapDc::reset() noexcept {
    if (!dc_) return;
    // Selecting the original object back frees the bitmap from the DC, so its owner may delete it
    // afterwards.
    if (old_) SelectObject(dc_, old_);
    DeleteDC(dc_);
    dc_ = nullptr;
    old_ = nullptr;
}

// With a null bitmap dc_ stays empty, so the canvas tests false.
MemoryCanvas::MemoryCanvas(UniqueGdiObject bitmap, HDC like) noexcept : bitmap_(std::move(bitmap)) {
    if (bitmap_) dc_ = BitmapDc(static_cast<HBITMAP>(bitmap_.get()), like);
}

MemoryCanvas& MemoryCanvas::operator=(MemoryCanvas&& other) noexcept {
    if (this != &other) {
        reset();
        bitmap_ = std::move(other.bitmap_);
        dc_ = std::move(other.dc_);
    }
    return *this;
}

// The DC goes first so the bitmap is not selected when it is deleted.
void MemoryCanvas::reset() noexcept {
    dc_.reset();
    bitmap_.reset();
}

// Two calls at 300 x 200 share one bitmap; a call at 320 x 200 makes a new one. After a failure
// the stored size is 0, so the next call tries again.
HDC BackBuffer::Sized(HDC like, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    if (!canvas_ || width != width_ || height != height_) {
        canvas_ = MemoryCanvas(CreateBitmapFor(like, width, height), like);
        width_ = canvas_ ? width : 0;
        height_ = canvas_ ? height : 0;
    }
    return canvas_.dc();
}

// The bitmap is only the area's size, and the viewport origin shifts it: with area left 40 and top
// 10, drawing at (40, 10) lands on pixel (0, 0).
BufferedDc::BufferedDc(HDC target, const RECT& area) : target_(target), area_(area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    // With an empty area memory_ stays null, so dc() gives the target and the destructor copies
    // nothing.
    if (width <= 0 || height <= 0) return;
    owned_ = MemoryCanvas(CreateBitmapFor(target, width, height), target);
    memory_ = owned_.dc();
    if (memory_) SetViewportOrgEx(memory_, -area.left, -area.top, nullptr);
}

BufferedDc::BufferedDc(HDC target, const RECT& area, BackBuffer& kept, const RECT& client)
    : target_(target), area_(area), kept_(true) {
    if (area.right <= area.left || area.bottom <= area.top) return;
    // The kept buffer covers the whole client from (0, 0), so target coordinates already match and
    // only clipping to the area is needed.
    memory_ = kept.Sized(target, client.right - client.left, client.bottom - client.top);
    if (memory_) IntersectClipRect(memory_, area.left, area.top, area.right, area.bottom);
}

BufferedDc::~BufferedDc() {
    if (!memory_) return;
    // The kept buffer holds the area at its own position; the owned bitmap holds it at (0, 0).
    const int x = kept_ ? area_.left : 0, y = kept_ ? area_.top : 0;
    if (kept_) {
        // Removing the clip stops the next paint's clip from being narrowed by this one's area.
        SelectClipRgn(memory_, nullptr);
    } else {
        // BitBlt reads source coordinates through the viewport, so the origin must be back at 0
        // for (0, 0) to mean the first pixel.
        SetViewportOrgEx(memory_, 0, 0, nullptr);
    }
    BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top, memory_, x, y, SRCCOPY);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    COLORREF old = SetBkColor(dc, color);
    // ETO_OPAQUE with no text fills the rectangle with the background colour, and the old colour
    // is then restored.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF color) {
    // These are four strips one pixel thick along the edges, and the corners are filled twice.
    const RECT edges[] = {
        {rect.left, rect.top, rect.right, rect.top + 1},
        {rect.left, rect.bottom - 1, rect.right, rect.bottom},
        {rect.left, rect.top, rect.left + 1, rect.bottom},
        {rect.right - 1, rect.top, rect.right, rect.bottom},
    };
    for (const RECT& edge : edges) FillSolid(dc, edge, color);
}

int LineHeight(HWND window, HGDIOBJ font, int fallback) {
    // The font is selected back out before the DC is released, because selected is destroyed
    // before dc.
    WindowDc dc(window);
    if (!dc.get()) return fallback;
    SelectScope selected(dc.get(), font);
    TEXTMETRICW metrics{};
    return GetTextMetricsW(dc.get(), &metrics) ? metrics.tmHeight : fallback;
}

}  // namespace mivra::win
