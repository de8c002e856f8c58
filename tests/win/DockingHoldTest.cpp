// What keeps a docked panel shown: the user's showing lasts until the next
// hide, whatever menus open and close meanwhile.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>

#include "GroupMakers.h"
#include "support/MenuChooser.h"
#include "support/PanelFixture.h"

namespace mivra::test {
namespace {

// Handles messages until the panel's auto-hide step has run `steps` times:
// what did not happen by then was never going to.
bool PumpDockSteps(HWND panel, int steps) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    MSG msg;
    while (steps > 0 && std::chrono::steady_clock::now() < end) {
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_TIMER && msg.hwnd == panel && msg.wParam == MainPanel::kDockStepTimer) --steps;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return steps == 0;
}

TEST_F(PanelTest, AMenuClosingDoesNotEndTheShowingOfADockedPanel) {
    Start({MakeGroup(L"A", 1)});
    const auto left = [&] {
        RECT r{};
        GetWindowRect(panel->hwnd(), &r);
        return static_cast<int>(r.left);
    };
    SetWindowPos(panel->hwnd(), nullptr, 0, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetCursorPos(700, 300);
    ASSERT_TRUE(PumpUntil([&] { return left() == -354; })) << "parked when the pointer is away";

    panel->ToggleByHotKey();
    ASSERT_TRUE(PumpUntil([&] { return left() == 0; })) << "the hotkey shows it";
    {
        MenuChooser cancel({});
        panel->ShowMainMenu(MainMenuForm::Panel);
        ASSERT_TRUE(cancel.MenuSeen());
    }
    ASSERT_TRUE(PumpDockSteps(panel->hwnd(), 4));
    EXPECT_EQ(left(), 0) << "shown by the hotkey, it stays after a menu closed, the pointer away";

    SendMessageW(panel->hwnd(), WM_ACTIVATE, WA_INACTIVE, 0);
    ASSERT_TRUE(PumpUntil([&] { return left() == -354; })) << "losing the focus still parks it";
}

}  // namespace
}  // namespace mivra::test
