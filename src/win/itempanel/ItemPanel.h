#pragma once
// Groups: the item panel of the selected group. It lays the items out in a
// grid of equal cells, keeps a painted image of itself so that hover and
// press repaint one cell only, scrolls by whole rows with a slim thumb, and
// turns the mouse into starts, reorders and moves of the panel.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data/Group.h"
#include "core/items/SearchList.h"
#include "core/layout/ItemGrid.h"
#include "core/layout/PanelDocking.h"
#include "win/base/LeaveTracker.h"
#include "win/base/Unique.h"
#include "win/base/Window.h"
#include "win/itempanel/ItemPanelEvents.h"
#include "win/itempanel/ThumbWindow.h"
#include "win/look/Picture.h"
#include "win/panel/PanelContext.h"

namespace mivra::win {

// The keys of the result list.
enum class ListKey { Up, Down, Enter };

class ItemPanel final : public Window<ItemPanel> {
public:
    // The panel of the selected group; with `results`, the search box's
    // result list instead (key mode: fixed rows, a keyboard selection, and
    // a result starts as the item of its own group).
    ItemPanel(const PanelContext& context, ItemPanelEvents& events, SearchList* results = nullptr);

    bool Create(HWND parent);

    // Group `position` (1-based) is shown, or the result list again:
    // hover, press and icons start afresh.
    void ShowGroup(int position = 0);
    // Items shown without an icon because their target was missing are
    // looked up again: those on the screen now, the others when drawn.
    void LookAgainForMissingIcons();
    // Items were added or changed in place; the scroll position stays.
    void ItemsChanged(RedrawMode mode = RedrawMode::KeepScroll);
    // The shown group's items were started from elsewhere: the click timing
    // counts from now, and a sort by count may have reordered them.
    void NoteRun(bool reordered);
    // The keyboard selection in key mode; other panels do nothing.
    void KeyDown(ListKey key);
    bool KeyMode() const { return results_ != nullptr; }
    // Cells drawn before their icon was known wait for it. Icons looked up
    // on their own thread (a share, a mapped drive) are not waited for:
    // they may take long, or never come.
    bool IconsPending() const { return !pendingIcons_.empty(); }
    int HotItm() const { return hotItm_; }

    // Recomputes the cells and repaints everything.
    void Redraw(RedrawMode mode);
    // The look was replaced: what the panel keeps of it is taken again; the
    // next Redraw paints in it.
    void LookChanged();
    // Repaints one cell.
    void DrawItem(int item, CellState state);
    // Draws the cells from `first` to `last` into the image, not on the screen.
    void DrawCells(int first, int last, CellState state);
    // One row down (mode 1) or up (any other mode).
    void SetScrollValue(ScrollStep step);

    const ItemGrid& Grid() const { return grid_; }
    const ScrollThumb& Thumb() const { return thumb_; }
    // The painted image of the panel.
    HDC Canvas() const { return canvas_.dc(); }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    std::vector<ItemRecord>* Items();
    int Count();
    ItemViewOptions Options();
    void EnsureCanvas(int width, int height);
    void PlaceThumb();
    // Moves the painted image by the rows just scrolled and paints the rows
    // that came into view.
    void ShiftCanvas(int oldScrollRow);
    void LookUpPendingIcons();
    // Posts the look-up of the icons not yet known, unless one is on its way.
    void LookUpIconsLater();
    // An icon looked up on its own thread has come: drawn if the panel still
    // waits for it under `tag`.
    void IconFound(WPARAM tag, int index);
    // The items changed or were reordered: every icon is looked up afresh,
    // and answers still on their way are dropped.
    void ForgetIcons();
    Box CellBox(int item) const;
    int IconOf(int item);

    // kind 0 move, 1 button down, 2 button up; button 1 left, 2 right.
    void ItemMouse(int kind, int button, int x, int y);
    void OnDoubleClick();
    // The item menu of TargetItm (for a result, of the item it stands for).
    void ShowItemMenu();
    void Run(ShowMode show, std::wstring_view verb);
    // A command item of the result list, made up from the query; whether it started.
    bool RunCommandItem(ShowMode show, std::wstring_view verb);
    void OnThumbDragged(int top);

    PanelContext context_;
    ItemPanelEvents& events_;
    SearchList* const results_;
    int group_ = 0;  // the group shown, 1-based; 0 for none and for the result list
    ItemGrid grid_;
    ItemViewOptions options_;  // as read by the last Redraw, with the cell size
    CellSize cell_;
    ScrollThumb thumb_;
    ThumbWindow thumbWindow_;
    int hotItm_ = 0;
    int pressedItm_ = 0;
    int targetItm_ = 0;
    std::optional<CellState> hotState_;  // what hotItm_ was last drawn in
    std::uint32_t pressTime_ = 0;
    std::uint32_t lastRunTime_ = 0;
    LeaveTracker leave_;
    bool redrawing_ = false;  // Redraw invalidates once at its end, not per cell
    std::vector<int> icons_;  // per item; unknown until first drawn
    // Items drawn before their icon was known: looked up after the paint.
    std::vector<int> pendingIcons_;
    bool lookUpPosted_ = false;
    // Items whose icons come from the look-up thread, by the tag they were asked with.
    std::unordered_map<WPARAM, int> awaitedIcons_;
    WPARAM lastIconTag_ = 0;

    // The painted image of the panel.
    MemoryCanvas canvas_;
    int canvasWidth_ = 0, canvasHeight_ = 0;
};

}  // namespace mivra::win
