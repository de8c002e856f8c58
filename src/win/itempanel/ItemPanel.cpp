/*
 * Draws a scrolling grid of item cells, for one group or for a search's result list, and turns
 * mouse and key input into starts, reorders, menus and panel moves reported through
 * ItemPanelEvents. Redraw lays out the grid and paints every visible cell into an off-screen
 * canvas. DrawItem and ShiftCanvas later repaint single cells or uncovered bands into that canvas,
 * and painting only copies it to the screen. Icons are resolved lazily: IconOf queues unknown
 * items, a posted message looks them up in short time slices after the paint, and tagged answers
 * from the look-up thread arrive through IconFound. ItemMouse keeps the hot, pressed and target
 * items that decide between hover, drag-reorder and start.
 */
#include "win/itempanel/ItemPanel.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "core/items/ItemSort.h"
#include "core/items/StartRules.h"
#include "core/layout/NineSlice.h"
#include "core/layout/Reorder.h"
#include "win/base/Gdi.h"
#include "win/base/LeaveTracker.h"
#include "win/base/PaintMessages.h"
#include "win/items/ItemIcons.h"
#include "win/look/PanelLook.h"

namespace mivra::win {
namespace {

constexpr wchar_t kClassName[] = L"MivraItemPanel";
// Icon slots below zero are bookkeeping states, not icon indices: unknown means not yet looked up,
// pending means queued in pendingIcons_. IconOf draws both as no icon.
constexpr int kUnknownIcon = -2;
constexpr int kPendingIcon = -3;
// A private message the panel posts to itself, so the look-ups run after the current paint has
// finished.
constexpr UINT kLookUpIconsMessage = WM_APP + 1;
// Icon look-ups run in slices this long, so that the panel stays responsive.
constexpr DWORD kLookUpSliceMs = 15;

// Picks the largest icon size not above the placed size; for example, 40 pixels gives Medium32 and
// 20 gives Small16.
IconSize IconSizeOf(int pixels) {
    return pixels >= 48 ? IconSize::Large48 : pixels >= 32 ? IconSize::Medium32 : IconSize::Small16;
}

}  // namespace

// The thumb calls back with the top the user dragged it to. The lambda keeps `this`, and
// thumbWindow_ is a member, so the callback lives no longer than the panel.
ItemPanel::ItemPanel(const PanelContext& context, ItemPanelEvents& events, SearchList* results)
    : context_(context),
      events_(events),
      results_(results),
      thumbWindow_(context.look, [this](int top) { OnThumbDragged(top); }) {}

// The thumb is a child of the panel window, so it can only be created after the panel's own window
// exists.
bool ItemPanel::Create(HWND parent) {
    return CreateChild(context_.instance, kClassName, parent, WS_CLIPCHILDREN) &&
           thumbWindow_.Create(context_.instance, hwnd());
}

// The result list, when given, is used in place of any group. For a group panel, a position of 0
// or one past the last group yields null, and every caller treats null as nothing to show.
std::vector<ItemRecord>* ItemPanel::Items() {
    if (results_) return &results_->items;
    auto& groups = context_.groups;
    if (group_ < 1 || group_ > static_cast<int>(groups.size())) return nullptr;
    return &groups[group_ - 1].Items();
}

int ItemPanel::Count() {
    const auto* items = Items();
    return items ? static_cast<int>(items->size()) : 0;
}

ItemViewOptions ItemPanel::Options() {
    const Configuration& config = context_.config;
    return ItemViewOptions::FromStored(config.Int(Opt::ItemBarView), config.Int(Opt::ItemBarIcon),
                                       config.Int(Opt::ItemBarText), KeyMode());
}

// Every per-item field is reset because item numbers referred to the previously shown list. Cached
// icons are dropped so the new list's icons are looked up afresh.
void ItemPanel::ShowGroup(int position) {
    group_ = position;
    hotItm_ = pressedItm_ = targetItm_ = 0;
    hotState_.reset();
    ForgetIcons();
    // A group selected again looks again for the targets it missed.
    context_.items.Icons().ForgetMissing();
    events_.TipChanged(hwnd(), L"");
}

// Does nothing unless icons_ matches the item count, since otherwise the next IconOf rebuilds the
// whole table anyway. Cells reaching into the visible area are queued at once; for example, with
// innerHeight 200, a cell from 180 to 220 counts. The others go back to unknown, so IconOf queues
// them when they are drawn.
void ItemPanel::LookAgainForMissingIcons() {
    auto* items = Items();
    if (!items || icons_.size() != items->size()) return;
    for (int item = 1; item <= static_cast<int>(icons_.size()); ++item) {
        int& icon = icons_[item - 1];
        if (icon != ItemIcons::kNoIcon) continue;
        const Box cell = CellBox(item);
        if (cell.bottom() > 0 && cell.top < grid_.innerHeight) {
            icon = kPendingIcon;
            pendingIcons_.push_back(item);
        } else {
            icon = kUnknownIcon;
        }
    }
    LookUpIconsLater();
}

void ItemPanel::ItemsChanged(RedrawMode mode) {
    ForgetIcons();
    Redraw(mode);
}

void ItemPanel::ForgetIcons() {
    icons_.clear();
    pendingIcons_.clear();
    awaitedIcons_.clear();
}

// lastRunTime_ is passed to IsClick on the next button release. A reorder by count changes which
// item each slot holds, so the icons are dropped and the panel returns to the top.
void ItemPanel::NoteRun(bool reordered) {
    lastRunTime_ = context_.items.TickCount();
    if (!reordered) return;
    ForgetIcons();
    Redraw(RedrawMode::ToTop);
}

// The canvas only grows while the panel's size changes back and forth (the
// bar moved from the top to a side and back, the panel resized by a few
// pixels): a new bitmap of a whole panel is most of such a relayout. One
// much larger than needed goes, so that a panel made small frees it.
void ItemPanel::EnsureCanvas(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // A canvas of 800 by 600 asked for 300 by 200 is far too large (480000 is above 4 × 60000), so
    // it is replaced by one of exactly 300 by 200. Asked for 820 by 500, it does not fit and is
    // not too large, so it becomes 820 by 600, keeping the larger height.
    const bool fits = width <= canvasWidth_ && height <= canvasHeight_;
    const bool farTooLarge = static_cast<long long>(canvasWidth_) * canvasHeight_ >
                             4LL * static_cast<long long>(width) * height;
    if (canvas_ && fits && !farTooLarge) return;
    if (canvas_ && !farTooLarge) {
        width = std::max(width, canvasWidth_);
        height = std::max(height, canvasHeight_);
    }
    UniqueGdiObject bitmap = CreateBitmapFor(WindowDc(hwnd()).get(), width, height);
    // If no bitmap can be made, the old canvas and its recorded size stay as they were.
    if (!bitmap) return;
    canvas_ = MemoryCanvas(std::move(bitmap));
    canvasWidth_ = width;
    canvasHeight_ = height;
    // Captions are drawn in one font and colour: set once, not for each
    // cell (selecting a font makes the system realise it again).
    if (HDC canvas = canvas_.dc()) {
        SelectObject(canvas, context_.look.font.get());
        SetBkMode(canvas, TRANSPARENT);
        SetTextColor(canvas, context_.look.itemFgColor);
    }
}

// Only the caption colour held by the canvas DC is updated here; the font was selected when the
// canvas was last created.
void ItemPanel::LookChanged() {
    if (HDC canvas = canvas_.dc()) SetTextColor(canvas, context_.look.itemFgColor);
}

// Uses the grid from the last Redraw, so positions follow the current scroll row. The box may lie
// outside the visible area, which callers check.
Box ItemPanel::CellBox(int item) const {
    const Point at = GetItemPos(grid_, item);
    return {at.x, at.y, grid_.cellW, grid_.cellH};
}

// If the table's size no longer matches the list, it is rebuilt with every item unknown, and the
// pending and awaited look-ups are dropped with it. `item` must be between 1 and the item count.
int ItemPanel::IconOf(int item) {
    auto* items = Items();
    if (!items) return ItemIcons::kNoIcon;
    if (icons_.size() != items->size()) {
        ForgetIcons();
        icons_.assign(items->size(), kUnknownIcon);
    }
    int& icon = icons_[item - 1];
    // Looked up when the item is first drawn, not when it is added; the
    // cell is painted at once and its icon follows after the paint, so that
    // a slow look-up never holds the panel back.
    if (icon == kUnknownIcon) {
        icon = kPendingIcon;
        pendingIcons_.push_back(item);
    }
    return icon < 0 ? ItemIcons::kNoIcon : icon;
}

// lookUpPosted_ keeps at most one look-up message queued. It stays false if posting fails, so the
// next paint tries again.
void ItemPanel::LookUpIconsLater() {
    if (!pendingIcons_.empty() && !lookUpPosted_)
        lookUpPosted_ = PostMessageW(hwnd(), kLookUpIconsMessage, 0, 0) != FALSE;
}

void ItemPanel::LookUpPendingIcons() {
    lookUpPosted_ = false;
    auto* items = Items();
    // A table out of step with the items means the queued numbers are stale, so the queue is
    // dropped instead of looked up.
    if (!items || icons_.size() != items->size()) {
        pendingIcons_.clear();
        return;
    }
    const DWORD start = GetTickCount();
    size_t done = 0;
    // Works through the queue until 15 ms have passed. The unsigned difference of tick counts
    // stays right when the count wraps.
    while (done < pendingIcons_.size() && GetTickCount() - start < kLookUpSliceMs) {
        const int item = pendingIcons_[done++];
        // Entries are skipped if they are out of range or no longer pending, for example because
        // ForgetIcons reset them or they were queued twice.
        if (item < 1 || item > static_cast<int>(items->size()) || icons_[item - 1] != kPendingIcon) continue;
        // Each look-up gets a fresh tag, so a late answer can be matched to the item it was asked
        // for.
        const IconReply reply{hwnd(), ++lastIconTag_};
        icons_[item - 1] = context_.items.IconIndexOf((*items)[item - 1], reply);
        // Looking there may wait: the cell stays without its icon until the answer comes.
        if (icons_[item - 1] == ItemIcons::kAwaited)
            awaitedIcons_.emplace(reply.tag, item);
        else
            DrawItem(item, item == hotItm_ && hotState_ ? *hotState_ : CellState::Normal);
    }
    // Only the entries handled in this slice are removed. The rest are posted for another slice,
    // so a long queue is spread over several messages.
    pendingIcons_.erase(pendingIcons_.begin(), pendingIcons_.begin() + static_cast<std::ptrdiff_t>(done));
    if (!pendingIcons_.empty()) lookUpPosted_ = PostMessageW(hwnd(), kLookUpIconsMessage, 0, 0) != FALSE;
}

// A tag missing from awaitedIcons_ belongs to a look-up that ForgetIcons dropped, and is ignored.
// The slot is also checked to still be awaited before the index is stored.
void ItemPanel::IconFound(WPARAM tag, int index) {
    const auto awaited = awaitedIcons_.find(tag);
    if (awaited == awaitedIcons_.end()) return;
    const int item = awaited->second;
    awaitedIcons_.erase(awaited);
    if (item < 1 || item > static_cast<int>(icons_.size()) || icons_[item - 1] != ItemIcons::kAwaited) return;
    icons_[item - 1] = index;
    DrawItem(item, item == hotItm_ && hotState_ ? *hotState_ : CellState::Normal);
}

// Reads the client size, options and cell size afresh, then repaints the whole canvas.
// RedrawMode::ToTop also returns to the first row and moves the thumb to the top.
void ItemPanel::Redraw(RedrawMode mode) {
    if (!hwnd()) return;
    RECT client{};
    GetClientRect(hwnd(), &client);
    grid_.innerWidth = client.right;
    grid_.innerHeight = client.bottom;
    options_ = Options();
    cell_ = ComputeCellSize(options_, grid_.innerWidth);
    grid_.cellW = std::max(cell_.width, 1);
    grid_.cellH = std::max(cell_.height, 1);
    if (mode == RedrawMode::ToTop) grid_.scrollRow = 0;
    // Every cell is repainted in the normal state below, so what hotItm_ was drawn in is no longer
    // known.
    hotState_.reset();
    EnsureCanvas(client.right, client.bottom);
    HDC canvas = canvas_.dc();
    if (!canvas) return;

    FillSolid(canvas, client, context_.look.item.FillColour());
    const int count = Count();
    redrawing_ = true;
    if (count > 0) {
        // Rows above the top are scrolled away: painting starts at the first visible one.
        const int first = std::clamp(grid_.scrollRow * grid_.Columns() + 1, 1, count);
        // The +1 takes in a row only partly visible at the bottom. For example, with scrollRow 2,
        // 4 columns, innerHeight 100 and cellH 40, first is 9 and last is at most (2 + 2 + 1) × 4
        // = 20.
        const int last = std::min(count, (grid_.scrollRow + grid_.innerHeight / grid_.cellH + 1) * grid_.Columns());
        DrawCells(first, last, CellState::Normal);
        // The first result is shown selected.
        if (KeyMode()) {
            hotItm_ = 1;
            DrawItem(1, CellState::Hover);
        }
    } else {
        const std::wstring hint = EmptyHint(KeyMode(), context_.config.Flag(Opt::CommandMode));
        // DT_VCENTER only centres single-line text. The wrapped hint is therefore measured first,
        // and its top is set by hand to centre it.
        RECT measure{0, 0, grid_.innerWidth, 0};
        DrawTextW(canvas, hint.c_str(), -1, &measure, DT_CALCRECT | DT_CENTER | DT_NOPREFIX);
        const int textHeight = measure.bottom - measure.top;
        RECT area{0, (grid_.innerHeight - textHeight) / 2, grid_.innerWidth, grid_.innerHeight};
        DrawTextW(canvas, hint.c_str(), -1, &area, DT_CENTER | DT_VCENTER | DT_WORD_ELLIPSIS | DT_NOPREFIX);
    }
    redrawing_ = false;

    if (!context_.config.Flag(Opt::DisplayScrollBar)) {
        thumb_.visible = false;
    } else {
        // thumb_.top is kept from before, then clamped so the thumb stays inside the panel after a
        // resize. For example, top 180 with height 50 in a 200-pixel panel becomes 150.
        const ScrollThumb fitted = ThumbFor(grid_, count);
        if (mode == RedrawMode::ToTop) thumb_.top = 0;
        thumb_.visible = fitted.visible;
        thumb_.height = fitted.height;
        thumb_.top = std::clamp(thumb_.top, 0, std::max(0, grid_.innerHeight - thumb_.height));
    }
    PlaceThumb();
    // One invalidation covers the whole panel, because redrawing_ kept DrawItem from invalidating
    // cell by cell.
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void ItemPanel::PlaceThumb() {
    thumbWindow_.Place(thumb_.visible, Box{grid_.innerWidth - kThumbWidth, thumb_.top, kThumbWidth, thumb_.height});
}

// Draws into the canvas and, outside a full redraw, invalidates only that cell. An item out of
// range, including 0 for no item, is ignored, so callers can pass hotItm_ or pressedItm_
// unchecked.
void ItemPanel::DrawItem(int item, CellState state) {
    const int count = Count();
    if (item < 1 || item > count || !canvas_.dc()) return;
    DrawCells(item, item, state);
    if (item == hotItm_) hotState_ = state;
    if (redrawing_) return;
    const RECT area = ToRect(CellBox(item));
    InvalidateRect(hwnd(), &area, FALSE);
}

void ItemPanel::DrawCells(int first, int last, CellState state) {
    auto* items = Items();
    HDC canvas = canvas_.dc();
    if (!items || !canvas) return;
    const PanelLook& look = context_.look;
    ItemIcons& icons = context_.items.Icons();
    // Cells out of view are skipped, so callers may pass wide ranges, such as whole rows past the
    // visible area.
    for (int i = std::max(first, 1); i <= std::min(last, static_cast<int>(items->size())); ++i) {
        const Box cell = CellBox(i);
        if (cell.bottom() <= 0 || cell.top >= grid_.innerHeight) continue;
        if (look.item) look.item.DrawSlices(canvas, ItemSlices(look.item.width(), look.item.height(), state, cell));
        const ItemPlacement place = PlaceItem(options_, cell_, cell);
        // IconOf also queues items whose icon is not known yet, so drawing a cell is what starts
        // its look-up.
        icons.Draw(IconOf(i), IconSizeOf(place.iconSize), canvas, place.icon.x, place.icon.y);
        if (place.align == CaptionAlign::None) continue;
        const std::wstring& title = (*items)[i - 1].title;
        RECT caption = ToRect(place.caption);
        // "&&" shows one ampersand, as the title rule for dropped files expects.
        const UINT flags = place.align == CaptionAlign::BelowIcon ? DT_SINGLELINE | DT_CENTER | DT_WORD_ELLIPSIS
                                                                  : DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS;
        DrawTextW(canvas, title.c_str(), static_cast<int>(title.size()), &caption, flags);
    }
}

// When ScrollDown or ScrollUp returns false, nothing changes. The thumb follows the row: with
// innerHeight 200, thumb height 50 and row 3 of at most 6, its top becomes 150 × 3 / 6 = 75.
void ItemPanel::SetScrollValue(ScrollStep step) {
    const int count = Count();
    const int oldRow = grid_.scrollRow;
    if (step == ScrollStep::Down) {
        if (!ScrollDown(grid_, count)) return;
    } else if (!ScrollUp(grid_)) {
        return;
    }
    const int maxScroll = MaxScroll(grid_, count);
    if (maxScroll > 0) thumb_.top = (grid_.innerHeight - thumb_.height) * grid_.scrollRow / maxScroll;
    ShiftCanvas(oldRow);
}

// The canvas is copied by the scrolled distance and only the uncovered band is painted. A shift of
// a whole panel height or more, an empty list or a missing canvas falls back to a full Redraw.
void ItemPanel::ShiftCanvas(int oldScrollRow) {
    HDC canvas = canvas_.dc();
    const int count = Count();
    const int dy = (oldScrollRow - grid_.scrollRow) * grid_.cellH;  // below 0: the content moves up
    const int height = grid_.innerHeight, width = grid_.innerWidth;
    if (!canvas || count == 0 || std::abs(dy) >= height) {
        Redraw(RedrawMode::KeepScroll);
        return;
    }
    hotState_.reset();
    if (dy < 0)
        BitBlt(canvas, 0, 0, width, height + dy, canvas, 0, -dy, SRCCOPY);
    else
        BitBlt(canvas, 0, dy, width, height - dy, canvas, 0, 0, SRCCOPY);
    // The band is uncovered at the bottom when the content moves up, and at the top when it moves
    // down.
    const Box band = dy < 0 ? Box{0, height + dy, width, -dy} : Box{0, 0, width, dy};
    FillSolid(canvas, ToRect(band), context_.look.item.FillColour());

    // The items whose cells reach into the uncovered band, and the one under the pointer.
    redrawing_ = true;
    const int columns = grid_.Columns();
    // Example: scrolling from row 2 to 3 with cellH 40 and height 200 gives dy -40, and the band
    // runs from 160 to 200. Both firstRow and lastRow are 3 + 4 = 7, so the items of that single
    // row are drawn.
    const int firstRow = grid_.scrollRow + std::max(0, band.top / grid_.cellH);
    const int lastRow = grid_.scrollRow + (band.bottom() - 1) / grid_.cellH;
    DrawCells(firstRow * columns + 1, (lastRow + 1) * columns, CellState::Normal);
    // The hot cell was moved along with the image, so it is drawn normal again where it now is.
    if (hotItm_ > 0) DrawItem(hotItm_, CellState::Normal);
    redrawing_ = false;
    // Moves what is already on the screen by the same distance and invalidates the uncovered part,
    // keeping the screen in step with the copied canvas.
    ScrollWindowEx(hwnd(), 0, dy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    // The thumb paints itself again over whatever the scroll moved under it.
    InvalidateRect(thumbWindow_.hwnd(), nullptr, FALSE);
    if (hotItm_ > 0) {
        const RECT hot = ToRect(CellBox(hotItm_));
        InvalidateRect(hwnd(), &hot, FALSE);
    }
    PlaceThumb();
}

void ItemPanel::ItemMouse(int kind, int button, int x, int y) {
    auto* items = Items();
    if (!items) return;
    const Configuration& config = context_.config;
    const int count = static_cast<int>(items->size());
    if (results_ && config.Flag(Opt::CommandMode)) {
        // In command mode the results are chosen with the keyboard alone: the
        // pointer moves the panel and opens the main menu, nothing else.
        if (kind == 1 && button == 1) events_.PanelDragged();
        if (kind == 2 && button == 2) events_.MainMenuRequested();
        return;
    }
    const int h = HitTestItem(grid_, count, x, y);

    if (h > count) {  // on no item
        if (kind == 1) {
            pressedItm_ = 0;
            if (button == 1) events_.PanelDragged();
        } else if (kind == 2) {
            // On release over no item, the pressed cell is drawn normal and no target is kept, so
            // no start or reorder follows.
            DrawItem(pressedItm_, CellState::Normal);
            targetItm_ = 0;
            if (button == 2) events_.MainMenuRequested();
        } else {
            if (config.Flag(Opt::ItemHoverTips)) events_.CaptionChanged(L"");
            DrawItem(hotItm_, CellState::Normal);
            if (hotItm_ != 0) events_.TipChanged(hwnd(), L"");
            hotItm_ = 0;
        }
        return;
    }

    if (kind == 0) {
        // Resting on the same item repaints nothing.
        if (h == hotItm_ && button == 0 && hotState_ == CellState::Hover) return;
        if (hotItm_ > 0) DrawItem(hotItm_, CellState::Normal);
        // The tip changes only when the pointer reaches another item, not on every move within
        // one.
        if (h != hotItm_) events_.TipChanged(hwnd(), ItemTipText((*items)[h - 1]));
        hotItm_ = h;
        // Asks for WM_MOUSELEAVE, so the hover is cleared when the pointer leaves the panel.
        leave_.Track(hwnd());
        if (button == 0) {
            DrawItem(hotItm_, CellState::Hover);
            if (config.Flag(Opt::ItemHoverTips)) events_.CaptionChanged((*items)[h - 1].title);
        } else if (button == 1) {
            DrawItem(hotItm_, CellState::Pressed);
            // While the left button is held over an item other than the pressed one, that cell is
            // drawn normal with a 2-pixel bar in the caption colour on its left edge. The bar is
            // drawn into the canvas directly, not through DrawItem.
            if (!config.Flag(Opt::LockItems) && pressedItm_ > 0 && pressedItm_ != hotItm_) {
                DrawItem(hotItm_, CellState::Normal);
                const Box cell = CellBox(hotItm_);
                RECT marker{cell.left, cell.top, cell.left + 2, cell.bottom()};
                FillSolid(canvas_.dc(), marker, context_.look.itemFgColor);
                InvalidateRect(hwnd(), &marker, FALSE);
            }
        } else {
            DrawItem(hotItm_, CellState::Pressed);
        }
        return;
    }

    if (kind == 1) {
        // Pressing sets the hot item, the pressed item and the press time together. IsClick later
        // compares them to tell a click from a drag.
        hotItm_ = h;
        pressedItm_ = hotItm_;
        DrawItem(pressedItm_, CellState::Pressed);
        pressTime_ = context_.items.TickCount();
        return;
    }

    // The release target is the hot item, the last item the pointer moved over.
    targetItm_ = hotItm_;
    if (button == 1) {
        const std::uint32_t now = context_.items.TickCount();
        if (!IsClick(now, pressTime_, lastRunTime_, pressedItm_, targetItm_)) {
            if (!config.Flag(Opt::LockItems) && pressedItm_ > 0 && pressedItm_ != targetItm_) {
                // The origins list is moved the same way, so each result keeps pointing at its own
                // item. Icons are dropped because they are stored by position.
                MoveBefore(*items, static_cast<size_t>(pressedItm_), static_cast<size_t>(targetItm_));
                if (results_) MoveBefore(results_->origins, static_cast<size_t>(pressedItm_), static_cast<size_t>(targetItm_));
                ForgetIcons();
                Redraw(RedrawMode::KeepScroll);
                events_.ItemsChanged();
            } else {
                DrawItem(targetItm_, CellState::Hover);
            }
        } else {
            DrawItem(targetItm_, CellState::Hover);
            // When double click is configured, a single click only shows hover, and OnDoubleClick
            // starts the item.
            if (!config.Flag(Opt::DoubleClick)) Run(ShowMode::Normal, L"open");
        }
    } else {
        DrawItem(targetItm_, CellState::Hover);
        ShowItemMenu();
    }
}

void ItemPanel::OnDoubleClick() {
    const Configuration& config = context_.config;
    // pressedItm_ is 0 when the last press was on no item, so a double click there can hide the
    // panel instead.
    if (pressedItm_ != 0) {
        if (config.Flag(Opt::DoubleClick)) {
            targetItm_ = pressedItm_;
            Run(ShowMode::Normal, L"open");
        }
    } else if (config.Flag(Opt::DoubleClickHide)) {
        events_.HideRequested(HideMode::OnRequest);
    }
}

void ItemPanel::ShowItemMenu() {
    auto* items = Items();
    if (!items || targetItm_ < 1 || targetItm_ > static_cast<int>(items->size())) return;
    if (!results_) return events_.ItemMenuRequested(static_cast<size_t>(group_), static_cast<size_t>(targetItm_));
    // A result's menu acts on the item it stands for, in its own group; then
    // the search ends as after a start.
    const ItemOrigin origin = results_->origins[targetItm_ - 1];
    // A result with an empty origin has no group item behind it, so no menu opens for it.
    if (origin.IsEmpty()) return;
    events_.ItemMenuRequested(origin.group, origin.item);
    events_.SearchResultStarted();
}

void ItemPanel::Run(ShowMode show, std::wstring_view verb) {
    auto* items = Items();
    if (!items || targetItm_ < 1 || targetItm_ > static_cast<int>(items->size())) return;
    if (!results_) {
        events_.GroupItemChosen(static_cast<size_t>(group_), static_cast<size_t>(targetItm_), show, verb);
        return;
    }
    // A result with an origin is handed on as that group item with the verb "open". One without an
    // origin goes through RunCommandItem. SearchResultStarted is reported after a hand-on, and
    // after a command item only if it started.
    if (const ItemOrigin origin = results_->origins[targetItm_ - 1]; !origin.IsEmpty()) {
        // A found item starts in its own group, which keeps its count.
        events_.GroupItemChosen(origin.group, origin.item, show, L"open");
    } else if (!RunCommandItem(show, verb)) {
        return;
    }
    events_.SearchResultStarted();
}

// StartWithRules drives the steps below. A local class of a member function has the same access as
// the function, so the steps can reach the panel's private members.
bool ItemPanel::RunCommandItem(ShowMode show, std::wstring_view verb) {
    // The result list is only shown while searching: the search box hides the panel its own way.
    class CommandItemStart final : public StartSteps {
    public:
        CommandItemStart(ItemPanel& panel, ItemRecord& item, ShowMode show, std::wstring_view verb)
            : panel_(panel), item_(item), show_(show), verb_(verb) {}
        void HidePanel() override { panel_.events_.HideRequested(HideMode::OnRequest); }
        bool Start() override {
            if (!panel_.context_.items.RunItem(item_, show_, verb_)) return false;
            panel_.lastRunTime_ = panel_.context_.items.TickCount();
            return true;
        }
        bool SortByCount() override {
            SortByLaunchCount(*panel_.results_);
            return true;
        }
        void Save() override { panel_.events_.ItemsChanged(); }

    private:
        ItemPanel& panel_;
        ItemRecord& item_;
        ShowMode show_;
        std::wstring_view verb_;
    } steps(*this, results_->items[targetItm_ - 1], show, verb);
    // The rule flags are read from the configuration at the moment of the start.
    const Configuration& config = context_.config;
    return StartWithRules({config.Flag(Opt::ExecuteHide), true, config.Flag(Opt::SortByCount),
                           config.Flag(Opt::CommandMode)},
                          steps)
        .started;
}

// Only the result list has a keyboard selection. Enter starts the hot item if it is in range. Up
// and Down move the selection by one, clamped; for example, from 0 either key selects item 1.
void ItemPanel::KeyDown(ListKey key) {
    if (!results_) return;
    const int count = Count();
    if (key == ListKey::Enter) {
        targetItm_ = hotItm_;
        if (targetItm_ >= 1 && targetItm_ <= count) Run(ShowMode::Normal, L"open");
        return;
    }
    if (count == 0) return;
    // The selection stops at either end and does not scroll the panel.
    const int old = hotItm_;
    hotItm_ = std::clamp(hotItm_ + (key == ListKey::Down ? 1 : -1), 1, count);
    // DrawItem ignores item 0, so the first selection needs no special case.
    if (old != hotItm_) DrawItem(old, CellState::Normal);
    DrawItem(hotItm_, CellState::Hover);
}

void ItemPanel::OnThumbDragged(int top) {
    // The top is clamped as in Redraw before the row is derived from it. The canvas is shifted
    // only when the row actually changes.
    thumb_.top = std::clamp(top, 0, std::max(0, grid_.innerHeight - thumb_.height));
    PlaceThumb();
    const int row = std::max(0, ScrollRowForThumb(grid_, Count(), thumb_.top, thumb_.height));
    if (row == grid_.scrollRow) return;
    const int oldRow = grid_.scrollRow;
    grid_.scrollRow = row;
    ShiftCanvas(oldRow);
}

LRESULT ItemPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled before paint and mouse messages: the tag comes in wParam and the icon index in
    // lParam.
    if (message == IconFoundMessage()) {
        IconFound(wParam, static_cast<int>(lParam));
        return 0;
    }
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    // Left takes precedence when both buttons are held.
    const auto heldButton = [wParam] { return (wParam & MK_LBUTTON) ? 1 : (wParam & MK_RBUTTON) ? 2 : 0; };
    // The picture is kept on the canvas: painting copies it.
    const auto copyCanvas = [&](HDC dc, const RECT& area, const RECT&) {
        if (canvas_.dc())
            BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, canvas_.dc(), area.left,
                   area.top, SRCCOPY);
    };
    if (HandlePaintMessage(hwnd(), message, wParam, copyCanvas)) {
        // Icons not yet known are looked up once what is known is on the screen.
        if (message != WM_ERASEBKGND) LookUpIconsLater();
        return PaintMessageResult(message);
    }
    switch (message) {
    case kLookUpIconsMessage:
        LookUpPendingIcons();
        return 0;
    case WM_MOUSEMOVE:
        ItemMouse(0, heldButton(), x, y);
        return 0;
    case WM_MOUSELEAVE:
        leave_.Left();
        // While the panel holds capture, a left-button drag is in progress, so leaving the window
        // keeps the hot and pressed cells. Otherwise the -1,-1 position clears the hover.
        if (GetCapture() != hwnd()) ItemMouse(0, 0, -1, -1);
        return 0;
    case WM_LBUTTONDOWN:
        // Capture makes the button-up arrive even when the button is released outside the panel,
        // so a drag always ends in ItemMouse.
        SetCapture(hwnd());
        ItemMouse(1, 1, x, y);
        return 0;
    case WM_RBUTTONDOWN:
        ItemMouse(1, 2, x, y);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd()) ReleaseCapture();
        ItemMouse(2, 1, x, y);
        return 0;
    case WM_RBUTTONUP:
        ItemMouse(2, 2, x, y);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick();
        return 0;
    case WM_MOUSEWHEEL:
        // Each wheel message scrolls exactly one row, whatever the size of its delta.
        SetScrollValue(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? ScrollStep::Up : ScrollStep::Down);
        return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace mivra::win
