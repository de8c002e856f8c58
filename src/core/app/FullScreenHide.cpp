/*
 * Decides when the panel hides for a full-screen window and when it comes back, and paces periodic
 * idle work by counting ticks.
 */
#include "core/app/FullScreenHide.h"

namespace mivra {

FullScreenHide::Action FullScreenHide::OnFullScreen(bool appeared, bool enabled, bool panelShown) {
    if (!enabled) return Action::None;
    if (appeared && panelShown) {
        hiddenForFullScreen_ = true;
        return Action::Hide;
    }
    // Only a panel that this code hid comes back.
    if (!appeared && !panelShown && hiddenForFullScreen_) {
        hiddenForFullScreen_ = false;
        return Action::Show;
    }
    return Action::None;
}

IdleTick IdleTicks::Next() {
    IdleTick tick;
    // Call 15 checks for an update and resets the count to 0, which is even, so that call also
    // trims.
    if (++ticks_ == 15) {
        tick.checkForUpdate = true;
        ticks_ = 0;
    }
    tick.trimWorkingSet = ticks_ % 2 == 0;
    return tick;
}

}  // namespace mivra
