#pragma once
// What the search box tells its owner.

#include <windows.h>

#include "win/itempanel/ItemPanelEvents.h"

namespace mivra::win {

// What the search box reports: what its result list reports, and the keys
// that belong to the panel (Escape, Tab).
class SearchBoxEvents : public ItemPanelEvents {
public:
    virtual void PanelKey(UINT virtualKey) = 0;

protected:
    ~SearchBoxEvents() = default;
};

}  // namespace mivra::win
