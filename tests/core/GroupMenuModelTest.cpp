/*
 * Checks the group tab's context menu model: which command entries are greyed, given whether a tab
 * was hit and how many groups there are, and that each command entry's id maps back to its
 * command. `Greyed` keeps only Command entries, so separators do not shift the positions being
 * compared.
 */
#include "core/menus/GroupMenuModel.h"

#include <gtest/gtest.h>

namespace mivra {
namespace {

std::vector<bool> Greyed(const std::vector<MenuEntry>& entries) {
    std::vector<bool> greyed;
    for (const MenuEntry& entry : entries)
        if (entry.kind == MenuEntry::Kind::Command) greyed.push_back(entry.greyed);
    return greyed;
}

TEST(GroupMenuModelTest, RenameNeedsATabAndDeleteAnotherToStay) {
    // The commands come in the order New, Rename, Delete, DeleteAll. With one group Delete is
    // greyed, and with no tab hit Rename and Delete are both greyed.
    EXPECT_EQ(Greyed(GroupMenuEntries(true, 3)), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(Greyed(GroupMenuEntries(true, 1)), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Greyed(GroupMenuEntries(false, 3)), (std::vector<bool>{false, true, true, false}));
}

TEST(GroupMenuModelTest, EachEntryIdGivesItsCommandAndNoOtherIdDoes) {
    std::vector<GroupCommand> commands;
    for (const MenuEntry& entry : GroupMenuEntries(true, 2))
        if (entry.kind == MenuEntry::Kind::Command) commands.push_back(GroupCommandOf(entry.id).value());
    EXPECT_EQ(commands, (std::vector<GroupCommand>{GroupCommand::New, GroupCommand::Rename, GroupCommand::Delete,
                                                   GroupCommand::DeleteAll}));
    // Ids 0 and 5 map to no command.
    EXPECT_FALSE(GroupCommandOf(0));
    EXPECT_FALSE(GroupCommandOf(5));
}

}  // namespace
}  // namespace mivra
