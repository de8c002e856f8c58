/*
 * Tracks whether the left and right buttons are held, to decide whether a mouse event toggles
 * under the given options.
 */
#include "core/app/MouseGestures.h"

namespace mivra {

bool GestureTracker::Toggles(MouseEvent event, GestureOptions options) {
    switch (event) {
    case MouseEvent::LeftDown:
        left_ = true;
        // Either order counts: whichever press comes second toggles.
        return options.leftRight && right_;
    case MouseEvent::RightDown:
        right_ = true;
        return options.leftRight && left_;
    case MouseEvent::LeftUp:
        left_ = false;
        return false;
    case MouseEvent::RightUp:
        right_ = false;
        return false;
    case MouseEvent::MiddleUp:
        // The middle button acts on release, never on press.
        return options.middleButton;
    case MouseEvent::MiddleDown:
    case MouseEvent::Other:
        break;
    }
    return false;
}

}  // namespace mivra
