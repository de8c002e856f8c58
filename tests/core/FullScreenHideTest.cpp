/*
 * Checks `FullScreenHide`, which decides whether a full-screen program hides the panel and whether
 * the panel comes back afterwards, and `IdleTicks`, which schedules working-set trims and update
 * checks. `OnFullScreen` takes whether a program went full screen, whether the option is on and
 * whether the panel is visible, and it remembers a hide it caused until that hide is undone.
 */
#include "core/app/FullScreenHide.h"

#include <gtest/gtest.h>

namespace mivra {
namespace {

using A = FullScreenHide::Action;

TEST(FullScreenHide, HidesForAFullScreenProgramAndComesBackOnlyIfItHidItself) {
    FullScreenHide hide;
    // The hide is remembered, so the end of full screen answers `Show` once and `None` after that.
    EXPECT_EQ(hide.OnFullScreen(true, true, true), A::Hide);
    EXPECT_EQ(hide.OnFullScreen(false, true, false), A::Show);
    EXPECT_EQ(hide.OnFullScreen(false, true, false), A::None) << "once";

    // The panel was already invisible when full screen began, so this object hid nothing and has
    // nothing to restore.
    EXPECT_EQ(hide.OnFullScreen(true, true, false), A::None) << "the user had hidden it";
    EXPECT_EQ(hide.OnFullScreen(false, true, false), A::None) << "and it stays hidden";

    EXPECT_EQ(hide.OnFullScreen(true, false, true), A::None) << "the option is off";

    EXPECT_EQ(hide.OnFullScreen(true, true, true), A::Hide);
    // `PanelShown` forgets the remembered hide, so the later end of full screen does not reshow a
    // panel the user hid again.
    hide.PanelShown();  // the hotkey brought it back meanwhile, then the user hid it again
    EXPECT_EQ(hide.OnFullScreen(false, true, false), A::None);
}

TEST(FullScreenHide, TheIdleTaskTrimsOnEvenTicksAndChecksEveryFifteenth) {
    IdleTicks ticks;
    int trims = 0, checks = 0;
    // Over 30 ticks the counter resets to 0 on each fifteenth tick. An even count trims, and only
    // the reset tick also checks for updates.
    for (int i = 1; i <= 30; ++i) {
        const IdleTick tick = ticks.Next();
        trims += tick.trimWorkingSet;
        checks += tick.checkForUpdate;
        if (i == 15) {
            EXPECT_TRUE(tick.checkForUpdate && tick.trimWorkingSet) << "the reset count 0 is even";
        } else if (i <= 2) {
            EXPECT_EQ(tick.trimWorkingSet, i == 2);
        }
    }
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(trims, 16);  // counts 2,4,..,14, 0 at the 15th, then 2,..,14 and 0 again
}

}  // namespace
}  // namespace mivra
