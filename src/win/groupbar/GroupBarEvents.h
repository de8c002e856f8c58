#pragma once
// What the group bar tells its owner.

#include <string_view>

#include "core/menus/GroupMenuModel.h"

namespace mivra::win {

// What the group bar reports; tab positions are 1-based, in tab order.
class GroupBarEvents {
public:
    // A tab was clicked, or rested on long enough (as an option).
    virtual void TabSelected(int position) = 0;
    // The tab `from` was dragged onto the tab `to`.
    virtual void TabMoved(int from, int to) = 0;
    virtual void GroupCommandChosen(GroupCommand command) = 0;
    // The rename box closed with this text, for the selected group.
    virtual void GroupTitleTyped(std::wstring_view title) = 0;
    // The left button went down on no tab: the panel follows the pointer.
    virtual void PanelDragged() = 0;
    // A menu of the bar opens (true) or closed (false): the panel stays shown meanwhile.
    virtual void MenuShown(bool open) = 0;

protected:
    ~GroupBarEvents() = default;
};

}  // namespace mivra::win
