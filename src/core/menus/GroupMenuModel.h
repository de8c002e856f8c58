#pragma once
// The group bar's menu as data: its entries for a click on a tab or beside
// the tabs, and the command an id stands for.

#include <optional>
#include <vector>

#include "core/menus/MenuEntry.h"

namespace mivra {

enum class GroupCommand { New, Rename, Delete, DeleteAll };

// Renaming needs a tab under the pointer; deleting one also needs another
// tab to stay.
std::vector<MenuEntry> GroupMenuEntries(bool onTab, int tabCount);

// The command of the entry chosen; nullopt for 0 (nothing chosen) or an id
// of no entry.
std::optional<GroupCommand> GroupCommandOf(unsigned id);

}  // namespace mivra
