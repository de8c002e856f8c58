/*
 * Checks the item commands on a vector of groups, addressed by 1-based group and item positions:
 * lookup, delete, blank, clear and move, and adding a list of paths. Moves and adds append through
 * an `ItemAppender` callback that may refuse. `kAppend` always accepts and clears the appended
 * serial, so a moved item that still has its serial shows that `MoveItem` restores the serial
 * itself.
 */
#include "core/groups/ItemCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mivra {
namespace {

// The path is built as "C:\\<title>.exe", the count is kept as text, and the serial is set
// directly.
ItemRecord Item(const wchar_t* title, const wchar_t* count, std::uint64_t serial) {
    ItemRecord item{title, std::wstring(L"C:\\") + title + L".exe", L"", L"", count};
    item.serial.value = serial;
    return item;
}

std::vector<Group> TwoGroups() {
    return {{L"A", {Item(L"a1", L"3", 1), Item(L"a2", L"5", 2)}}, {L"B", {Item(L"b1", L"0", 3)}}};
}

std::wstring Titles(const Group& group) {
    std::wstring titles;
    for (const ItemRecord& item : group.Items()) titles += item.title + L";";
    return titles;
}

const ItemAppender kAppend = [](std::vector<ItemRecord>& items, const ItemRecord& item) {
    items.push_back(item);
    items.back().serial = {};
    return true;
};

// Every command on a position that is not there changes nothing; the
// positions are 1-based.
TEST(ItemCommandsTest, PositionsThatAreNotThereChangeNothing) {
    struct Place { size_t group, item; };
    // `size_t(-1)` wraps to the largest size and must be rejected like any other missing position.
    for (auto [group, item] : {Place{0, 1}, Place{1, 0}, Place{1, 3}, Place{3, 1}, Place{size_t(-1), 1}}) {
        auto groups = TwoGroups();
        EXPECT_EQ(ItemAt(groups, group, item), nullptr);
        EXPECT_FALSE(DeleteItem(groups, group, item));
        EXPECT_FALSE(BlankItem(groups, group, item));
        EXPECT_EQ(MoveItem(groups, group, item, 2, kAppend), MoveResult::Nothing);
        // Whole vectors are compared, so any change at all fails the case.
        EXPECT_EQ(groups, TwoGroups()) << group << "," << item;
    }
    auto groups = TwoGroups();
    EXPECT_FALSE(ClearGroup(groups, 0));
    EXPECT_FALSE(ClearGroup(groups, 3));
    // Moving an item onto its own group, or to group 3 that is not there, does nothing.
    EXPECT_EQ(MoveItem(groups, 1, 1, 1, kAppend), MoveResult::Nothing) << "onto its own group";
    EXPECT_EQ(MoveItem(groups, 1, 1, 3, kAppend), MoveResult::Nothing);
    EXPECT_EQ(groups, TwoGroups());
}

TEST(ItemCommandsTest, DeleteBlankAndClear) {
    auto groups = TwoGroups();
    EXPECT_TRUE(DeleteItem(groups, 1, 1));
    EXPECT_EQ(Titles(groups[0]), L"a2;");
    // After the deletion, a2 is item 1. Blanking it clears the path and resets the serial but
    // keeps the count "5".
    EXPECT_TRUE(BlankItem(groups, 1, 1));
    EXPECT_EQ(groups[0].Items()[0].count, L"5") << "the blank keeps the launch count";
    EXPECT_EQ(groups[0].Items()[0].path, L"");
    EXPECT_EQ(groups[0].Items()[0].serial.value, 0u) << "another item now";
    EXPECT_TRUE(ClearGroup(groups, 2));
    EXPECT_TRUE(groups[1].Items().empty());
}

TEST(ItemCommandsTest, AMovedItemKeepsItsCountAndSerialAndARefusedOneStays) {
    auto groups = TwoGroups();
    EXPECT_EQ(MoveItem(groups, 1, 2, 2, kAppend), MoveResult::Moved);
    EXPECT_EQ(Titles(groups[0]), L"a1;");
    EXPECT_EQ(Titles(groups[1]), L"b1;a2;");
    EXPECT_EQ(groups[1].Items()[1].count, L"5");
    EXPECT_EQ(groups[1].Items()[1].serial.value, 2u);

    const ItemAppender refuse = [](std::vector<ItemRecord>&, const ItemRecord&) { return false; };
    // A refused move leaves the item in its source group.
    EXPECT_EQ(MoveItem(groups, 1, 1, 2, refuse), MoveResult::Refused);
    EXPECT_EQ(Titles(groups[0]), L"a1;");
    EXPECT_EQ(Titles(groups[1]), L"b1;a2;");
}

TEST(ItemCommandsTest, AddedPathsComeInOrderAndTheRefusedAreNamed) {
    std::vector<ItemRecord> items;
    const auto itemFor = [](const std::wstring& path) { return ItemRecord{path, path, path, L"", L"0"}; };
    const ItemAppender refuseQuotes = [](std::vector<ItemRecord>& list, const ItemRecord& item) {
        if (item.path.find(L'"') != std::wstring::npos) return false;
        list.push_back(item);
        return true;
    };
    // Paths are handled in the order given. Accepted records are appended in that order and the
    // refused paths are returned. `itemFor` turns each path into a record whose title, path and
    // icon path are the path itself.
    const auto refused = AddPaths(items, {L"C:\\x.exe", L"C:\\\"bad", L"D:\\y"}, itemFor, refuseQuotes);
    EXPECT_EQ(refused, std::vector<std::wstring>{L"C:\\\"bad"});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].path, L"D:\\y");
}

}  // namespace
}  // namespace mivra
