/*
 * Draws the group tabs and turns mouse and keyboard input on them into GroupBarEvents calls,
 * leaving every change to the groups to the owner. Tab positions are 1-based, and a hit-test
 * result above the tab count means the point is on no tab. A press reports TabSelected first and
 * then reads current_, so downTab_ holds whatever the owner selected in answer. A left press
 * captures the mouse for a drag that ends in TabMoved on release, and hovering, when enabled,
 * selects through a one-shot timer. The rename edit box is created on first use, commits on Enter
 * or loss of focus and cancels on Escape, with renaming_ guarding against a second commit.
 */
#include "win/groupbar/GroupBar.h"

#include <commctrl.h>
#include <windowsx.h>

#include <string>

#include "core/layout/NineSlice.h"
#include "win/base/Controls.h"
#include "win/base/Gdi.h"
#include "win/base/LeaveTracker.h"
#include "win/base/LineEdit.h"
#include "win/base/PaintMessages.h"
#include "win/look/PanelLook.h"
#include "win/menus/PopupMenu.h"

namespace mivra::win {
namespace {

constexpr wchar_t kClassName[] = L"MivraGroupBar";
constexpr UINT_PTR kHoverTimer = 1;

}  // namespace

bool GroupBar::Create(HWND parent) {
    return CreateChild(context_.instance, kClassName, parent, WS_CLIPCHILDREN);
}

// The rename box is made the first time a group is renamed.
bool GroupBar::EnsureRenameBox() {
    // Created once and then reused: later renames only move, refill and show it.
    if (renameBox_) return true;
    renameBox_ =
        CreateLineEdit<&GroupBar::RenameBoxMessage>(this, hwnd(), context_.instance, context_.look.font.get());
    return renameBox_ != nullptr;
}

int GroupBar::TabCount() const { return static_cast<int>(context_.groups.size()); }

void GroupBar::Redraw() {
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void GroupBar::Draw(HDC dc, const RECT& client) {
    const PanelLook& look = context_.look;
    const Picture& image = look.tab;
    const int count = TabCount();
    FillSolid(dc, client, image.FillColour());
    // With no groups only the background is painted.
    if (count < 1) return;

    const auto& groups = context_.groups;
    const int current = current_;
    SelectScope font(dc, look.font.get());
    SetBkMode(dc, TRANSPARENT);
    // Position p draws groups[p - 1].
    for (int position = 1; position <= count; ++position) {
        // Selected wins over hover, and no tab shows hover while a drag is in progress.
        const TabState state = position == current                          ? TabState::Selected
                               : position == hoverTab_ && !dragging_ ? TabState::Hover
                                                                     : TabState::Normal;
        const Box cell = TabCellRect(bar_, position);
        if (image) {
            const auto slices = TabSlices(image.width(), image.height(), state, cell);
            image.DrawSlices(dc, slices);
        }
        // The border lies one pixel outside the cell on every side.
        FrameSolid(dc, RECT{cell.left - 1, cell.top - 1, cell.right() + 1, cell.bottom() + 1}, look.tabBorderColor);
        RECT text = ToRect(TabTextRect(bar_, position));
        const std::wstring& title = groups[position - 1].title;
        SetTextColor(dc, state == TabState::Selected ? look.tabActiveFgColor : look.tabFgColor);
        DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &text,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS | DT_NOPREFIX);
    }
    for (int y : TabSeparatorRows(bar_)) FillSolid(dc, RECT{0, y, client.right, y + 1}, look.tabBorderColor);
    if (bar_.view == TabBarView::Left) FillSolid(dc, RECT{client.right - 1, 0, client.right, client.bottom}, look.tabBorderColor);
    if (bar_.view == TabBarView::Right) FillSolid(dc, RECT{0, 0, 1, client.bottom}, look.tabBorderColor);

    // The insertion marker while a tab is dragged over another.
    if (dragging_ && downTab_ >= 1 && hoverTab_ >= 1 && hoverTab_ <= count && hoverTab_ != downTab_ &&
        hoverTab_ != current && !context_.config.Flag(Opt::LockTabs))
        FillSolid(dc, ToRect(TabDropMarker(bar_, hoverTab_)), look.tabFgColor);
}

void GroupBar::OnMouseMove(int x, int y, WPARAM buttons) {
    const int count = TabCount();
    const int p = HitTestTab(bar_, count, x, y);
    const int old = hoverTab_;
    // Off every tab: hover is cleared, and the block below then cancels any pending hover timer.
    if (p > count) {
        hoverTab_ = 0;
    } else {
        hoverTab_ = p;
        // Asks for WM_MOUSELEAVE, so that leaving the bar can clear the hover.
        leave_.Track(hwnd());
        // A new candidate is taken only with no button held, and only for a tab that is neither
        // current nor already pending, so resting on one tab does not restart the timer on each
        // move.
        if (!(buttons & (MK_LBUTTON | MK_RBUTTON)) && context_.config.Flag(Opt::TabHoverActivate) &&
            p != current_ && p != hoverCandidate_) {
            // Selected once the pointer has rested on the tab for the delay.
            hoverCandidate_ = p;
            GetCursorPos(&hoverPoint_);
            // The delay is clamped to at least 1 ms, so a configured 0 or a negative value gives
            // 1.
            SetTimer(hwnd(), kHoverTimer, static_cast<UINT>(std::max(1, context_.config.Int(Opt::HoverDelay))),
                     nullptr);
        }
    }
    // Moving onto any other tab, or off the tabs, drops the pending candidate.
    if (hoverTab_ != hoverCandidate_) {
        KillTimer(hwnd(), kHoverTimer);
        hoverCandidate_ = 0;
    }
    if (old != hoverTab_) Redraw();
}

void GroupBar::OnHoverTimer() {
    KillTimer(hwnd(), kHoverTimer);
    // One-shot: the candidate is cleared whether or not it gets selected.
    const int candidate = std::exchange(hoverCandidate_, 0);
    POINT now{};
    GetCursorPos(&now);
    const bool buttonHeld = (GetKeyState(VK_LBUTTON) | GetKeyState(VK_RBUTTON)) & 0x8000;
    // Selects only if the pointer is still on the same tab, at exactly the point where the timer
    // started, and no button is down; a move of one pixel cancels it.
    if (candidate == hoverTab_ && now.x == hoverPoint_.x && now.y == hoverPoint_.y && !buttonHeld)
        events_.TabSelected(candidate);
}

void GroupBar::OnButtonDown(int x, int y, bool left) {
    const int count = TabCount();
    const int p = HitTestTab(bar_, count, x, y);
    // A press outside the tabs commits a rename in progress. A left press there drags the panel
    // and zeroes downTab_, so a following double click means New.
    if (p > count) {
        CommitRename();
        if (left) {
            downTab_ = 0;
            events_.PanelDragged();
        }
        return;
    }
    hoverTab_ = p;
    events_.TabSelected(p);
    if (left) {
        downTab_ = current_;
        dragging_ = true;
        // Capture keeps the button-up and drag moves coming here even outside the bar.
        SetCapture(hwnd());
    }
    Redraw();
}

void GroupBar::OnLeftButtonUp(int x, int y) {
    // Cleared before anything else, so every path out of this method ends the drag.
    const bool wasDragging = std::exchange(dragging_, false);
    if (GetCapture() == hwnd()) ReleaseCapture();
    Redraw();
    const int count = TabCount();
    const int target = HitTestTab(bar_, count, x, y);
    // A drop outside the tabs, an ended capture or locked tabs moves nothing.
    if (!wasDragging || target > count || context_.config.Flag(Opt::LockTabs)) return;
    // Pressing and releasing on the same tab is a plain click, not a move.
    if (downTab_ < 1 || downTab_ == target) return;
    events_.TabMoved(downTab_, target);
}

void GroupBar::OnRightButtonUp(int x, int y) {
    const int count = TabCount();
    ShowGroupMenu(HitTestTab(bar_, count, x, y) <= count);
}

void GroupBar::ShowGroupMenu(bool onTab) {
    POINT at{};
    GetCursorPos(&at);
    // MenuShown(true) and MenuShown(false) bracket TrackPopup, which returns only once the menu
    // has closed.
    events_.MenuShown(true);
    // A menu of a window that is not in the foreground does not close when clicked away from.
    SetForegroundWindow(GetAncestor(hwnd(), GA_ROOT));
    const unsigned chosen = TrackPopup(hwnd(), GroupMenuEntries(onTab, TabCount()), at);
    events_.MenuShown(false);
    // A choice that maps to no GroupCommand, such as a dismissed menu, does nothing.
    if (const std::optional<GroupCommand> command = GroupCommandOf(chosen)) events_.GroupCommandChosen(*command);
}

void GroupBar::OnDoubleClick() {
    // downTab_ comes from the button-down that came just before: 0 off the tabs, otherwise the tab
    // that press selected.
    events_.GroupCommandChosen(downTab_ < 1 ? GroupCommand::New : GroupCommand::Rename);
}

void GroupBar::BeginRename() {
    const int current = current_;
    // Does nothing when no tab is selected or when the box cannot be created.
    if (current < 1 || current > TabCount() || !EnsureRenameBox()) return;
    const PanelLook& look = context_.look;
    const int lineHeight = LineHeight(renameBox_, look.font.get(), 17);
    const Point cell = GetTabPos(bar_, current);
    const COLORREF background = look.tab.FillColour(2 * look.tab.width() / 3 + 5, 5);
    // A new brush for each rename, which WM_CTLCOLOREDIT hands to the box.
    renameBrush_ = CreateBrush(background);
    SetWindowTextW(renameBox_, context_.groups[current - 1].title.c_str());
    // The box is inset 2 px at each side and centred vertically: with unitH 25 and a line height
    // of 17 it sits 4 px below the cell's top.
    MoveWindow(renameBox_, cell.x + 2, cell.y + (bar_.unitH - lineHeight) / 2, bar_.unitW - 4, lineHeight, TRUE);
    // The whole title is selected, so typing replaces it.
    SendMessageW(renameBox_, EM_SETSEL, 0, -1);
    renaming_ = true;
    ShowWindow(renameBox_, SW_SHOW);
    SetFocus(renameBox_);
}

void GroupBar::CancelRename() {
    if (!renaming_) return;
    renaming_ = false;  // before the box hides: losing the focus then commits nothing
    ShowWindow(renameBox_, SW_HIDE);
    Redraw();
}

void GroupBar::CommitRename() {
    if (!renaming_) return;
    // Cleared before hiding: the hide can take the focus away, and the WM_KILLFOCUS commit that
    // follows then returns at once.
    renaming_ = false;
    const std::wstring text = WindowText(renameBox_);
    ShowWindow(renameBox_, SW_HIDE);
    events_.GroupTitleTyped(text);
    Redraw();
}

LRESULT GroupBar::RenameBoxMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        // Claims these keys so that dialog-style navigation does not consume them before
        // WM_KEYDOWN.
        if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB) return DLGC_WANTALLKEYS;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            CommitRename();
            return 0;
        }
        if (wParam == VK_ESCAPE) {
            CancelRename();
            return 0;
        }
        if (wParam == VK_TAB) return 0;  // no tab in a title, and no group switch while renaming
        break;
    case WM_CHAR:
        if (wParam == L'\r' || wParam == 27 || wParam == L'\t') return 0;  // no beep
        break;
    case WM_KILLFOCUS:
        // Clicking or switching elsewhere keeps what was typed.
        CommitRename();
        break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

LRESULT GroupBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    const auto drawBuffered = [&](HDC dc, const RECT& area, const RECT& client) {
        BufferedDc buffer(dc, area, buffer_, client);
        Draw(buffer.dc(), client);
    };
    // Paint messages are drawn through the back buffer.
    if (HandlePaintMessage(hwnd(), message, wParam, drawBuffered)) return PaintMessageResult(message);
    switch (message) {
    case WM_MOUSEMOVE:
        OnMouseMove(x, y, wParam);
        return 0;
    case WM_MOUSELEAVE:
        leave_.Left();
        // Reported as a move to (-1, -1), with no button held.
        OnMouseMove(-1, -1, 0);
        return 0;
    case WM_LBUTTONDOWN:
        OnButtonDown(x, y, true);
        return 0;
    case WM_RBUTTONDOWN:
        OnButtonDown(x, y, false);
        return 0;
    case WM_LBUTTONUP:
        OnLeftButtonUp(x, y);
        return 0;
    case WM_RBUTTONUP:
        OnRightButtonUp(x, y);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick();
        return 0;
    case WM_TIMER:
        // Other timer ids are swallowed here.
        if (wParam == kHoverTimer) OnHoverTimer();
        return 0;
    case WM_CAPTURECHANGED:
        // Losing capture for any reason ends the drag, and the button-up that follows reports no
        // move.
        dragging_ = false;
        return 0;
    case WM_CTLCOLOREDIT: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, context_.look.tabActiveFgColor);
        LOGBRUSH brush{};
        // The text background is read back from the rename brush so that it matches the box's
        // fill.
        GetObjectW(renameBrush_.get(), sizeof brush, &brush);
        SetBkColor(dc, brush.lbColor);
        return reinterpret_cast<LRESULT>(renameBrush_.get());
    }
    }
    return Default(message, wParam, lParam);
}

}  // namespace mivra::win
