#pragma once
// The item commands that change groups: what the item menu, dropped files
// and the main menu do to the items of a group. Groups and items are named
// by their 1-based positions, as the panel shows them; a position that is
// not there changes nothing.

#include <functional>
#include <string>
#include <vector>

#include "core/data/Group.h"

namespace mivra {

// Item `item` of group `group`; nullptr when there is none.
ItemRecord* ItemAt(std::vector<Group>& groups, size_t group, size_t item);
// Group `group`; nullptr when there is none.
Group* GroupAt(std::vector<Group>& groups, size_t group);

// Each returns whether the groups changed.
bool DeleteItem(std::vector<Group>& groups, size_t group, size_t item);
// The cell stays where it is, empty, with its launch count; it is another
// item now (a new serial), so an editor holding the old one finds it gone.
bool BlankItem(std::vector<Group>& groups, size_t group, size_t item);
bool ClearGroup(std::vector<Group>& groups, size_t group);

// Appends an item to a list through the rules of any added item (titles
// made from paths, texts a record cannot store refused); false when refused.
using ItemAppender = std::function<bool(std::vector<ItemRecord>& items, const ItemRecord& item)>;

enum class MoveResult { Moved, Refused, Nothing };
// Moves the item to the end of group `toGroup`, with its launch count and
// its serial (whoever holds the item still finds it). Refused by the
// appender, it stays where it was.
MoveResult MoveItem(std::vector<Group>& groups, size_t group, size_t item, size_t toGroup,
                    const ItemAppender& append);

// Appends one item for each path, in order; the paths refused.
std::vector<std::wstring> AddPaths(std::vector<ItemRecord>& items, const std::vector<std::wstring>& paths,
                                   const std::function<ItemRecord(const std::wstring& path)>& itemFor,
                                   const ItemAppender& append);

}  // namespace mivra
