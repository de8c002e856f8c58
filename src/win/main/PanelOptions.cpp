// What each option does to the panel when it is set: at start, where the
// panel is still hidden and nothing is loaded, and while the program runs,
// through the same code.

#include "core/look/Opacity.h"
#include "core/text/TextCoder.h"
#include "win/base/Gdi.h"
#include "win/main/MainPanel.h"
#include "win/shadow/DialogShadow.h"
#include "win/shadow/ShadowWindow.h"

namespace mivra::win {

void MainPanel::ApplyOption(Opt option) {
    Configuration& config = Config();
    switch (option) {
    case Opt::Title:
        SetCaption(L"");
        SetWindowTextW(hwnd(), title_.Caption().c_str());
        break;
    case Opt::TopMost:
        ApplyTopMost(config.Flag(Opt::TopMost));
        break;
    case Opt::Alpha: ApplyAlpha(config.Int(Opt::Alpha)); break;
    case Opt::TabBarView:
    case Opt::ItemBarView:
    case Opt::ItemBarIcon:
    case Opt::ItemBarText:
    case Opt::DisplayLogo:
    case Opt::DisplaySearchSwitch:
    case Opt::DisplayScrollBar: LayOut(); break;
    case Opt::CommandMode: {
        // Loaded at start, command mode is taken up by the first tick.
        if (host_.StartingUp()) break;
        const bool on = config.Flag(Opt::CommandMode);
        // The search switch goes with command mode.
        config.SetFlag(Opt::DisplaySearchSwitch, !on);
        if (loaded_ && on != searchMode_) SwitchSearch();
        break;
    }
    case Opt::SortByCount:
        if (host_.StartingUp()) break;
        // Sorted by use, the order is not the user's to change.
        config.SetFlag(Opt::LockItems, config.Flag(Opt::SortByCount));
        SortCurrentGroup(config.Flag(Opt::SortByCount) ? SortMode::ByCount : SortMode::ByTitle);
        break;
    case Opt::LockItems:
        if (!host_.StartingUp() && !config.Flag(Opt::LockItems) && config.Flag(Opt::SortByCount))
            config.SetFlag(Opt::LockItems, true);
        break;
    case Opt::AutoHide:
        docking_.AutoHideChanged();
        // A panel parked at an edge would have no way out.
        if (!host_.StartingUp() && !config.Flag(Opt::AutoHide)) ShowPanel();
        break;
    default: break;  // read where it acts
    }
}

// The panel and its shadow in the topmost band or out of it; the dialogs stay
// above both.
void MainPanel::ApplyTopMost(bool topMost) {
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    const bool shadowShown = shadow_ && IsWindowVisible(shadow_->hwnd());
    if (!topMost && shadow_) {
        // Wine keeps an owned window in its band while its owner stands just
        // below it: the shadow leaves the band hidden and unowned first.
        shadow_->Show(false);
        SetWindowPos(shadow_->hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    }
    SetWindowPos(hwnd(), topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    // Shown again, the shadow takes the panel's band.
    if (shadowShown) shadow_->Show(true);
    DialogShadow::RaiseShownDialogs();
}

// Fully opaque, the panel is no layered window: the same picture, without
// the cost of one.
void MainPanel::ApplyAlpha(int percent) {
    const LONG_PTR style = GetWindowLongPtrW(hwnd(), GWL_EXSTYLE);
    if (percent >= 100) {
        if (style & WS_EX_LAYERED) {
            SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, style & ~WS_EX_LAYERED);
            RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
        }
        return;
    }
    if (!(style & WS_EX_LAYERED)) SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, style | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hwnd(), 0, static_cast<BYTE>(LayeredAlphaOf(percent)), LWA_ALPHA);
}

}  // namespace mivra::win
