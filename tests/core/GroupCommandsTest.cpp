// The commands on groups, and the panel's stored rectangle.

#include <gtest/gtest.h>

#include "core/groups/GroupCommands.h"
#include "core/layout/PanelBounds.h"

namespace mivra {
namespace {

// Builds groups from (title, count) pairs. Each item's title is its group's title plus its 1-based
// index, and its count field is that index, so items moved between groups can still be told apart.
std::vector<Group> Groups(std::initializer_list<std::pair<const wchar_t*, int>> shape) {
    std::vector<Group> groups;
    for (const auto& [title, count] : shape) {
        Group group{title, {}};
        for (int i = 1; i <= count; ++i)
            group.Items().push_back({std::wstring(title) + std::to_wstring(i), L"p", L"i", L"a", std::to_wstring(i)});
        groups.push_back(group);
    }
    return groups;
}

TEST(GroupCommandsTest, NewGroupsAreNamedByPositionAndMadeUnique) {
    auto groups = Groups({{L"A", 0}, {L"B", 0}});
    // With no name given, the new group is named after its 1-based position ("3分组" for the third),
    // and that position is returned.
    EXPECT_EQ(AddGroup(groups, L""), 3);
    EXPECT_EQ(groups[2].title, L"3分组");
    groups[0].title = L"4分组";
    AddGroup(groups, L"");
    // Group 1 was renamed to "4分组", so the default name for position 4 clashes and gets the "2 "
    // prefix.
    EXPECT_EQ(groups[3].title, L"2 4分组");
    AddGroup(groups, L"B");
    // A given name that clashes with an existing title is made unique the same way: "B" becomes "2
    // B".
    EXPECT_EQ(groups[4].title, L"2 B");
}

TEST(GroupCommandsTest, RenameKeepsTheOldNameForEmptyText) {
    auto groups = Groups({{L"A", 0}, {L"B", 0}});
    // Text of only spaces or only '=' cleans to nothing. The rename is refused with false and the
    // old title stays.
    EXPECT_FALSE(RenameGroup(groups, 1, L"   "));
    EXPECT_FALSE(RenameGroup(groups, 1, L"=="));
    EXPECT_EQ(groups[0].title, L"A");
    EXPECT_TRUE(RenameGroup(groups, 1, L"B"));
    EXPECT_EQ(groups[0].title, L"2 B");
    EXPECT_TRUE(RenameGroup(groups, 2, L"B"));
    EXPECT_EQ(groups[1].title, L"B") << "a group does not clash with itself";
    // There are only two groups, so position 3 is not there and the rename is refused.
    EXPECT_FALSE(RenameGroup(groups, 3, L"x"));
}

TEST(GroupCommandsTest, DeletingMovesTheItemsToTheDefaultGroup) {
    struct Case {
        int deleted;
        int target;  // position (after the deletion) that holds the moved items
        int selected;
    };
    // In every case the moved items land in position 1 after the deletion. The position returned
    // for selection is 1, 1 and then 2 when the last group is deleted.
    for (const Case c : {Case{1, 1, 1}, Case{2, 1, 1}, Case{3, 1, 2}}) {
        auto groups = Groups({{L"A", 2}, {L"B", 1}, {L"C", 3}});
        // Copies are taken before `DeleteGroup` changes the vector. The target is looked up by its
        // position before the deletion and compared by title after it.
        const Group deleted = groups[c.deleted - 1];
        const Group target = groups[DefaultGroupPosition(c.deleted) - 1];
        EXPECT_EQ(DeleteGroup(groups, c.deleted), c.selected) << c.deleted;
        ASSERT_EQ(groups.size(), 2u);
        const Group& now = groups[c.target - 1];
        EXPECT_EQ(now.title, target.title);
        ASSERT_EQ(now.Items().size(), target.Items().size() + deleted.Items().size());
        // The moved items follow the group's own, unchanged (counts too).
        for (size_t i = 0; i < deleted.Items().size(); ++i)
            EXPECT_EQ(now.Items()[target.Items().size() + i], deleted.Items()[i]);
    }
    auto single = Groups({{L"A", 1}});
    // Deleting the only group returns 0 and leaves it in place.
    EXPECT_EQ(DeleteGroup(single, 1), 0) << "the last group stays";
    EXPECT_EQ(single.size(), 1u);
}

TEST(GroupCommandsTest, QuestionsAndDeleteAll) {
    // The question carries the default group's title in corner brackets.
    EXPECT_EQ(DeleteGroupQuestion(L"工作"), L"选定的分组将被删除，组内项目将会移至默认分组「工作」。\r\n确定删除选定分组吗？");
    auto groups = Groups({{L"A", 2}, {L"B", 1}});
    DeleteAllGroups(groups);
    ASSERT_EQ(groups.size(), 1u);
    // Deleting all groups leaves exactly one empty group, with the default title for position 1.
    EXPECT_EQ(groups[0].title, L"1分组");
    EXPECT_TRUE(groups[0].Items().empty());
}

TEST(PanelBoundsTest, StoredRectanglesInTwips) {
    // Stored values are in twips and are divided by 15 twips per pixel: 1500/15 = 100 and 5310/15
    // = 354.
    EXPECT_EQ(ParseStoredBounds(L"1500,3000,5310,6000", 15, 15), (Box{100, 200, 354, 400}));
    // Results are rounded to the nearest pixel: 1507.5/15 = 100.5 gives 101 and 2992.4/15 ≈ 199.49
    // gives 199. Spaces around numbers are accepted and a fifth value is ignored.
    EXPECT_EQ(ParseStoredBounds(L"1507.5, 2992.4 ,5310,6000,99", 15, 15), (Box{101, 199, 354, 400}));
    EXPECT_EQ(ParseStoredBounds(L"-3000,0,5310,6000", 15, 15), (Box{-200, 0, 354, 400}));
    // Refused inputs are fewer than four values, a non-number, an empty field, a zero width and a
    // value too large for a double (1e400).
    for (const wchar_t* bad : {L"", L"1,2,3", L"1,2,3,x", L"1,2,0,5", L"a,b,c,d", L"1,,3,4", L"1e400,0,10,10"})
        EXPECT_FALSE(ParseStoredBounds(bad, 15, 15)) << bad;
    // Formatting multiplies back by 15, so a negative top of -20 is stored as -300.
    EXPECT_EQ(FormatStoredBounds(Box{100, -20, 354, 400}, 15, 15), L"1500,-300,5310,6000");
    // The default size, 354 by 400 pixels, is the same as in the stored examples above.
    EXPECT_EQ(DefaultBounds(1024, 768), (Box{268, 147, 354, 400}));
}

}  // namespace
}  // namespace mivra
