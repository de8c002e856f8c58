/*
 * Changes the items of groups that are named by 1-based positions. GroupAt and ItemAt check the
 * bounds and return pointers into the vectors, and every command uses them as its guard. MoveItem
 * copies the item, hands the copy to the caller's appender, puts the old serial back on the new
 * copy and only then removes the source. AddPaths builds each item through itemFor and appends it
 * the same way.
 */
#include "core/groups/ItemCommands.h"

#include <cstddef>

namespace mivra {

Group* GroupAt(std::vector<Group>& groups, size_t group) {
    // A position of 0 is rejected along with positions past the end.
    return group >= 1 && group <= groups.size() ? &groups[group - 1] : nullptr;
}

ItemRecord* ItemAt(std::vector<Group>& groups, size_t group, size_t item) {
    Group* found = GroupAt(groups, group);
    if (!found) return nullptr;
    auto& items = found->Items();
    // The pointer points into the vector, so any insertion into or erasure from that list
    // invalidates it.
    return item >= 1 && item <= items.size() ? &items[item - 1] : nullptr;
}

bool DeleteItem(std::vector<Group>& groups, size_t group, size_t item) {
    if (!ItemAt(groups, group, item)) return false;
    auto& items = groups[group - 1].Items();
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(item - 1));
    return true;
}

bool BlankItem(std::vector<Group>& groups, size_t group, size_t item) {
    ItemRecord* record = ItemAt(groups, group, item);
    if (!record) return false;
    *record = {L"", L"", L"", L"", record->count};
    return true;
}

bool ClearGroup(std::vector<Group>& groups, size_t group) {
    Group* found = GroupAt(groups, group);
    if (!found) return false;
    found->Items().clear();
    return true;
}

MoveResult MoveItem(std::vector<Group>& groups, size_t group, size_t item, size_t toGroup,
                    const ItemAppender& append) {
    const ItemRecord* record = ItemAt(groups, group, item);
    // Moving an item into its own group is refused.
    if (!record || !GroupAt(groups, toGroup) || toGroup == group) return MoveResult::Nothing;
    // The copy is what the appender receives and where the serial comes from, while the source
    // stays untouched until the append succeeds.
    const ItemRecord moved = *record;
    auto& target = groups[toGroup - 1].Items();
    if (!append(target, moved)) return MoveResult::Refused;
    // The appended item is taken to be the last one of the target; it keeps the old serial, so
    // FindItem locates it in its new group.
    target.back().serial = moved.serial;
    // The source is deleted only after the append. Because toGroup differs from group, the append
    // did not shift the source's position.
    DeleteItem(groups, group, item);
    return MoveResult::Moved;
}

std::vector<std::wstring> AddPaths(std::vector<ItemRecord>& items, const std::vector<std::wstring>& paths,
                                   const std::function<ItemRecord(const std::wstring& path)>& itemFor,
                                   const ItemAppender& append) {
    std::vector<std::wstring> refused;
    for (const std::wstring& path : paths)
        if (!append(items, itemFor(path))) refused.push_back(path);
    return refused;
}

}  // namespace mivra
