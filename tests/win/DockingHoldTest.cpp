// What keeps a docked panel shown: the user's showing lasts until the next
// hide, whatever menus open and close meanwhile.

#include <gtest/gtest.h>
#include <windows.h>

#include "GroupMakers.h"
#include "support/MenuChooser.h"
#include "support/PanelFixture.h"

namespace mivra::test {
namespace {

TEST_F(PanelTest, AMenuClosingDoesNotEndTheShowingOfADockedPanel) {
    Start({MakeGroup(L"A", 1)});
    const auto left = [&] { return PanelLeft(); };
    ASSERT_TRUE(ParkAtLeftEdge()) << "parked when the pointer is away";

    panel->ToggleByHotKey();
    ASSERT_TRUE(PumpUntil([&] { return left() == 0; })) << "the hotkey shows it";
    {
        MenuChooser cancel({});
        panel->ShowMainMenu(MainMenuForm::Panel);
        ASSERT_TRUE(cancel.MenuSeen());
    }
    ASSERT_TRUE(PumpTimerTicks(panel->hwnd(), MainPanel::kDockStepTimer, 4));
    EXPECT_EQ(left(), 0) << "shown by the hotkey, it stays after a menu closed, the pointer away";

    SendMessageW(panel->hwnd(), WM_ACTIVATE, WA_INACTIVE, 0);
    ASSERT_TRUE(PumpUntil([&] { return left() == -354; })) << "losing the focus still parks it";
}

}  // namespace
}  // namespace mivra::test
