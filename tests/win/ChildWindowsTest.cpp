// The group bar, an item panel and the search box made on their own, in a
// plain parent window, with a recorder of what they report: none of them
// needs the main panel.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "FakePanelHost.h"
#include "GroupMakers.h"
#include "MessagePump.h"
#include "win/groupbar/GroupBar.h"
#include "win/itempanel/ItemPanel.h"
#include "win/look/PanelLook.h"
#include "win/search/SearchBox.h"

namespace mivra::test {
namespace {

// Writes down each report as a line.
class Recorder final : public win::GroupBarEvents, public win::SearchBoxEvents {
public:
    // Every report lands here in the order it arrived, and each test compares the whole vector, so
    // the wording and the order of every entry both matter.
    std::vector<std::wstring> said;
    win::GroupBar* bar = nullptr;  // told of selections, as the panel would

    // After recording, the selection is handed back to the bar. That way the bar's current tab
    // follows the last reported position, the same way it would with the panel.
    void TabSelected(int position) override {
        said.push_back(L"select " + std::to_wstring(position));
        if (bar) bar->SetCurrentTab(position);
    }
    void TabMoved(int from, int to) override {
        said.push_back(L"move " + std::to_wstring(from) + L" " + std::to_wstring(to));
    }
    // Enum values are written as their integer value, so each expected string is built with the
    // same cast on the same enumerator.
    void GroupCommandChosen(GroupCommand command) override {
        said.push_back(L"command " + std::to_wstring(static_cast<int>(command)));
    }
    void GroupTitleTyped(std::wstring_view title) override { said.push_back(L"title " + std::wstring(title)); }
    void PanelDragged() override { said.push_back(L"drag"); }
    void MainMenuRequested() override { said.push_back(L"main menu"); }
    void ItemMenuRequested(size_t group, size_t item) override {
        said.push_back(L"item menu " + std::to_wstring(group) + L" " + std::to_wstring(item));
    }
    void MenuShown(bool open) override { said.push_back(open ? L"menu" : L"menu closed"); }
    void GroupItemChosen(size_t group, size_t item, ShowMode show, std::wstring_view verb) override {
        said.push_back(L"start " + std::to_wstring(group) + L" " + std::to_wstring(item) + L" " +
                       std::to_wstring(static_cast<int>(show)) + L" " + std::wstring(verb));
    }
    void SearchResultStarted() override { said.push_back(L"result started"); }
    void ItemsChanged() override { said.push_back(L"changed"); }
    void HideRequested(HideMode mode) override { said.push_back(L"hide " + std::to_wstring(static_cast<int>(mode))); }
    // Tip and caption changes are dropped on purpose, so they never show up in an expected list.
    void TipChanged(HWND, const std::wstring&) override {}
    void CaptionChanged(const std::wstring&) override {}
    void PanelKey(UINT virtualKey) override { said.push_back(L"key " + std::to_wstring(virtualKey)); }
};

// Every test starts with a fresh host, the same three groups and a visible top-level parent of 400
// by 300 that the children are made in.
class ChildWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Options are loaded before any test body runs, so a flag that a test sets, such as
        // command mode, goes on top of them.
        host.config.LoadOptions();
        // The group and item numbers in the expected reports refer to these groups, which are
        // rebuilt for every test.
        host.groups = {MakeGroup(L"A", 3), MakeGroup(L"B", 1), MakeGroup(L"C", 0)};
        parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_TRUE(parent);
    }
    // Destroying the parent also destroys every child window made in it, so tests do not destroy
    // their own windows.
    void TearDown() override { DestroyWindow(parent); }

    // Mouse messages take x in the low word of the LPARAM and y in the high word.
    LPARAM At(Point p) { return MAKELPARAM(p.x, p.y); }

    FakePanelHost host;
    win::PanelLook look = win::PanelLook::BuiltIn();
    // Members are initialised in the order they are declared, so host and look must stay declared
    // above context, which keeps references to them.
    win::PanelContext context{GetModuleHandleW(nullptr), look, host.config, host.groups, host};
    Recorder recorder;
    HWND parent = nullptr;
};

TEST_F(ChildWindowsTest, TheGroupBarReportsSelectionsMovesDragsAndCommands) {
    // Recorder implements more than one event interface, so the cast picks the one the bar takes.
    auto bar = win::MakeWindow<win::GroupBar>(context, static_cast<win::GroupBarEvents&>(recorder));
    // This is set before any message is sent, so the select report can move the bar's current tab.
    recorder.bar = bar.get();
    ASSERT_TRUE(bar->Create(parent));
    const TabBarGeometry geometry = ReHeight({TabBarView::Top, 300, 0, 0, 0}, 3);
    // The same geometry sizes the window and feeds GetTabPos, so the points computed below hit the
    // tabs the bar drew.
    bar->SetGeometry(geometry);
    MoveWindow(bar->hwnd(), 0, 0, geometry.width, geometry.height, FALSE);
    ShowWindow(bar->hwnd(), SW_SHOWNA);
    // Each point sits 5 pixels inside the tab's origin, so a press lands inside the tab and not on
    // its edge.
    const auto tab = [&](int position) {
        const Point at = GetTabPos(geometry, position);
        return Point{at.x + 5, at.y + 5};
    };

    // A press on tab 2 reports "select 2". The release over tab 3 reports "move 2 3". The
    // double-click on tab 3 reports the Rename command.
    SendMessageW(bar->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(tab(2)));
    SendMessageW(bar->hwnd(), WM_LBUTTONUP, 0, At(tab(3)));
    SendMessageW(bar->hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(tab(3)));
    EXPECT_EQ(recorder.said, (std::vector<std::wstring>{L"select 2", L"move 2 3",
                                                        L"command " + std::to_wstring(int(GroupCommand::Rename))}));
    // The value is still 2, which is what the select report passed back; neither the move nor the
    // double-click changed it.
    EXPECT_EQ(bar->CurrentTab(), 2);
}

TEST_F(ChildWindowsTest, AnItemPanelReportsTheItemToStartAndDragsOfThePanel) {
    auto panel = win::MakeWindow<win::ItemPanel>(context, static_cast<win::ItemPanelEvents&>(recorder));
    ASSERT_TRUE(panel->Create(parent));
    MoveWindow(panel->hwnd(), 0, 0, 300, 200, FALSE);
    ShowWindow(panel->hwnd(), SW_SHOWNA);
    // The group is shown and laid out before Grid() is read, so the cell position matches what is
    // drawn.
    panel->ShowGroup(1);
    panel->Redraw(RedrawMode::ToTop);
    const Point cell = GetItemPos(panel->Grid(), 2);
    // This is the centre of item 2's cell, half a cell width and half a cell height from its
    // origin.
    const LPARAM second = MAKELPARAM(cell.x + panel->Grid().cellW / 2, cell.y + panel->Grid().cellH / 2);

    SendMessageW(panel->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, second);
    // The host's clock moves on by 100 between the press and the release.
    host.now += 100;
    SendMessageW(panel->hwnd(), WM_LBUTTONUP, 0, second);
    // A left press away from every item reports "drag". The right press and release that follow
    // report "main menu" only once, for the pair.
    SendMessageW(panel->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(290, 190));  // on no item
    SendMessageW(panel->hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(290, 190));
    SendMessageW(panel->hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(290, 190));
    // The start report reads as group 1, item 2, show mode 1 and the verb "open".
    EXPECT_EQ(recorder.said, (std::vector<std::wstring>{L"start 1 2 1 open", L"drag", L"main menu"}));
}

TEST_F(ChildWindowsTest, TheSearchBoxStartsAResultInItsOwnGroupAndHandsOnThePanelsKeys) {
    auto box = win::MakeWindow<win::SearchBox>(context, static_cast<win::SearchBoxEvents&>(recorder));
    ASSERT_TRUE(box->Create(parent));
    MoveWindow(box->hwnd(), 0, 0, 300, 200, FALSE);
    ShowWindow(box->hwnd(), SW_SHOWNA);
    box->Redraw();
    box->SetText(L"item 3");
    // The text must leave exactly one result, so the Enter below has only one result it can start.
    ASSERT_EQ(box->List().size(), 1u);

    // Enter in the query starts the result, which gives the item's start report and then "result
    // started". Escape is not handled there and goes on as a panel key.
    SendMessageW(box->QueryWindow(), WM_CHAR, L'\r', 0);
    SendMessageW(box->QueryWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(recorder.said, (std::vector<std::wstring>{L"start 1 3 1 open", L"result started",
                                                        L"key " + std::to_wstring(VK_ESCAPE)}));
}

// In command mode the pointer neither hovers nor starts a result: a left press
// moves the panel, a right release opens the main menu, even on a result.
TEST_F(ChildWindowsTest, InCommandModeThePointerOnlyMovesThePanelAndOpensTheMainMenu) {
    // The flag is set before the box is made, so the box is in command mode from its first
    // message.
    host.config.SetFlag(Opt::CommandMode, true);
    auto box = win::MakeWindow<win::SearchBox>(context, static_cast<win::SearchBoxEvents&>(recorder));
    ASSERT_TRUE(box->Create(parent));
    MoveWindow(box->hwnd(), 0, 0, 300, 200, FALSE);
    ShowWindow(box->hwnd(), SW_SHOWNA);
    box->Redraw();
    box->SetText(L"item");
    ASSERT_GE(box->List().size(), 1u);
    HWND results = box->Results().hwnd();
    // The pointer goes 5 pixels inside the first result's cell, so every message below lands on a
    // result.
    const Point cell = GetItemPos(box->Results().Grid(), 1);
    const LPARAM first = MAKELPARAM(cell.x + 5, cell.y + 5);

    // Hovering reports nothing. The left pair reports only "drag" and starts no result. The right
    // pair reports "main menu".
    SendMessageW(results, WM_MOUSEMOVE, 0, first);
    SendMessageW(results, WM_LBUTTONDOWN, MK_LBUTTON, first);
    SendMessageW(results, WM_LBUTTONUP, 0, first);
    SendMessageW(results, WM_RBUTTONDOWN, MK_RBUTTON, first);
    SendMessageW(results, WM_RBUTTONUP, 0, first);
    EXPECT_EQ(recorder.said, (std::vector<std::wstring>{L"drag", L"main menu"}));
}

}  // namespace
}  // namespace mivra::test
