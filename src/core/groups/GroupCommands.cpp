/*
 * Changes the list of groups in tab order. Adding and renaming clean the title and make it unique
 * against GroupTitles. Deleting one group first moves its items to the group chosen by
 * DefaultGroupPosition and only then erases it. Deleting all groups empties the list and adds one
 * default group through AddGroup.
 */
#include "core/groups/GroupCommands.h"

#include "core/data/GroupTitles.h"

namespace mivra {

std::vector<std::wstring> GroupTitles(const std::vector<Group>& groups) {
    std::vector<std::wstring> titles;
    titles.reserve(groups.size());
    for (const Group& group : groups) titles.push_back(group.title);
    return titles;
}

int PositionOfGroup(const std::vector<Group>& groups, std::wstring_view title) {
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].title == title) return static_cast<int>(i) + 1;
    return 0;
}

int AddGroup(std::vector<Group>& groups, std::wstring_view title) {
    // The position is taken before the push, so it serves both as the number in a default name and
    // as the return value.
    const int position = static_cast<int>(groups.size()) + 1;
    const std::wstring clean = CleanGroupTitle(title);
    // For example, with three groups and a blank title, the new group is wanted as "4分组".
    const std::wstring wanted = clean.empty() ? DefaultGroupTitle(position) : clean;
    Group group;
    group.title = UniqueTitle(GroupTitles(groups), wanted, 0);
    groups.push_back(std::move(group));
    return position;
}

bool RenameGroup(std::vector<Group>& groups, int position, std::wstring_view typed) {
    if (position < 1 || position > static_cast<int>(groups.size())) return false;
    const std::wstring clean = CleanGroupTitle(typed);
    // Text that cleans to nothing leaves the old title and reports false.
    if (clean.empty()) return false;
    // The group's own position is passed, so retyping its current title adds no number.
    groups[position - 1].title = UniqueTitle(GroupTitles(groups), clean, position);
    return true;
}

int DefaultGroupPosition(int deletedPosition) { return deletedPosition == 1 ? 2 : 1; }

std::wstring DeleteGroupQuestion(std::wstring_view defaultGroupTitle) {
    return L"选定的分组将被删除，组内项目将会移至默认分组「" + std::wstring(defaultGroupTitle) + L"」。\r\n确定删除选定分组吗？";
}

int DeleteGroup(std::vector<Group>& groups, int position) {
    const int count = static_cast<int>(groups.size());
    // At least two groups are needed, so there is always a group left to receive the items.
    if (count < 2 || position < 1 || position > count) return 0;
    std::vector<ItemRecord> moved = std::move(groups[position - 1].Items());
    // The target is indexed before the erase, so DefaultGroupPosition works with the old
    // positions.
    std::vector<ItemRecord>& target = groups[DefaultGroupPosition(position) - 1].Items();
    target.insert(target.end(), std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
    groups.erase(groups.begin() + (position - 1));
    // After deleting tab 1, the new first tab (the old second, which received the items) is
    // selected; after deleting tab 3, tab 2 is selected.
    return position == 1 ? 1 : position - 1;
}

void DeleteAllGroups(std::vector<Group>& groups) {
    groups.clear();
    // On the empty list, AddGroup gives position 1 and the title "1分组".
    AddGroup(groups, L"");
}

}  // namespace mivra
