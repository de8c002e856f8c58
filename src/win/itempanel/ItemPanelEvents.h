#pragma once
// What an item panel (of a group, or of search results) tells its owner.

#include <windows.h>

#include <string>
#include <string_view>

#include "core/items/ItemLaunch.h"
#include "core/layout/PanelDocking.h"

namespace mivra::win {

// What an item panel reports.
class ItemPanelEvents {
public:
    // Item `item` of group `group` (both 1-based) is to start: an item of
    // the shown group, or a search result found in that group.
    virtual void GroupItemChosen(size_t group, size_t item, ShowMode show, std::wstring_view verb) = 0;
    // A search result was started (the search box clears or closes).
    virtual void SearchResultStarted() = 0;
    // The items were reordered by a drag, or a command item was counted: they are to be saved.
    virtual void ItemsChanged() = 0;
    virtual void HideRequested(HideMode mode) = 0;
    // The left button went down on no item: the panel follows the pointer.
    virtual void PanelDragged() = 0;
    // The right button was released on no item: the main menu opens.
    virtual void MainMenuRequested() = 0;
    // The right button was released on item `item` of group `group` (both
    // 1-based; for a search result, the item it stands for): its menu opens.
    virtual void ItemMenuRequested(size_t group, size_t item) = 0;
    // The hover tip of `window`; an empty text removes it.
    virtual void TipChanged(HWND window, const std::wstring& text) = 0;
    // The title caption while an item is hovered; empty: the configured title.
    virtual void CaptionChanged(const std::wstring& caption) = 0;

protected:
    ~ItemPanelEvents() = default;
};

}  // namespace mivra::win
