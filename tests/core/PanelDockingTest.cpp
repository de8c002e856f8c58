/*
 * Tests the geometry of docking a panel at monitor edges. A dock frame is first derived from the
 * panel box and the monitor list. Hiding, showing, on-screen checks and pointer-driven auto-hide
 * are all decided against that frame, so only the outer edges of the monitor layout count, never
 * edges shared between monitors. Slides then move the panel toward a plan's target over time.
 * Separate helpers place the panel under the pointer or back within reach after the displays
 * change.
 */
#include "core/layout/PanelDocking.h"

#include <gtest/gtest.h>

#include <vector>

namespace mivra {
namespace {

using Monitors = std::vector<Box>;
// Boxes are left, top, width and height. kOne is a single 1920 x 1080 primary.
const Monitors kOne = {{0, 0, 1920, 1080}};
// A 1280 x 1024 monitor sits left of the primary, so x 0 is a shared edge, not an outer one.
const Monitors kSideBySide = {{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}};
// The 1280 x 720 second monitor leaves a gap from y 720 to 1080 beneath it, inside a 3200 x 1080
// virtual rectangle.
const Monitors kSmallSecond = {{0, 0, 1920, 1080}, {1920, 0, 1280, 720}};
// The second monitor sits directly below, making y 1080 a shared edge.
const Monitors kStacked = {{0, 0, 1920, 1080}, {0, 1080, 1920, 1080}};

// Every case uses a 300 x 400 panel unless it widens it, so parked positions lie 300 or 400 pixels
// past an edge.
constexpr int W = 300, H = 400;
Box PanelAt(int x, int y) { return {x, y, W, H}; }

using A = HidePlan::Action;

TEST(PanelDocking, HidingParksADockedPanelBeyondTheOuterEdgesOfItsMonitor) {
    struct Case {
        const char* what;
        const Monitors& monitors;
        Point at;
        HideMode mode;
        A action;
        Point target;
        Edges hidden;
    };
    // The Edges flags are in the order left, right, top, bottom.
    const Edges L{true, false, false, false}, R{false, true, false, false}, T{false, false, true, false},
        B{false, false, false, true}, none{};
    // For example, "bottom and right" at 1620, 680 reaches 1920 and 1080, so both edges hide and
    // the target is 1920, 1080. A panel already at -300 stays put but still reports its left edge.
    // A panel touching no outer edge is hidden outright on request and left alone in automatic
    // mode.
    const Case cases[] = {
        {"left", kOne, {0, 100}, HideMode::Automatic, A::Slide, {-300, 100}, L},
        {"beyond the left", kOne, {-40, 100}, HideMode::OnRequest, A::Slide, {-300, 100}, L},
        {"already parked", kOne, {-300, 100}, HideMode::Automatic, A::Stay, {-300, 100}, L},
        {"middle, on request", kOne, {800, 300}, HideMode::OnRequest, A::HideWindow, {}, none},
        {"middle, automatic", kOne, {800, 300}, HideMode::Automatic, A::Stay, {}, none},
        {"top and left", kOne, {0, 0}, HideMode::OnRequest, A::Slide, {-300, -400}, {true, false, true, false}},
        {"bottom and right", kOne, {1620, 680}, HideMode::OnRequest, A::Slide, {1920, 1080}, {false, true, false, true}},
        {"top only", kOne, {500, -10}, HideMode::Automatic, A::Slide, {500, -400}, T},
        {"right only", kOne, {1620, 500}, HideMode::Automatic, A::Slide, {1920, 500}, R},
        {"parked at the top, docked left too", kOne, {0, -400}, HideMode::Automatic, A::Stay, {-300, -400},
         {true, false, true, false}},
        {"wider than the screen", kOne, {0, 200}, HideMode::Automatic, A::Slide, {-300, 200}, L},
        // Two monitors side by side: the primary's left edge leads onto the other one.
        {"between side-by-side monitors", kSideBySide, {0, 100}, HideMode::OnRequest, A::HideWindow, {}, none},
        {"left of the left monitor", kSideBySide, {-1280, 100}, HideMode::Automatic, A::Slide, {-1580, 100}, L},
        // A smaller second monitor: its bottom lies inside the virtual rectangle, over a gap.
        {"bottom of the small monitor", kSmallSecond, {1910, 320}, HideMode::OnRequest, A::HideWindow, {}, none},
        {"the small one's right", kSmallSecond, {2900, 100}, HideMode::Automatic, A::Slide, {3200, 100}, R},
        {"the primary's bottom", kSmallSecond, {1000, 680}, HideMode::Automatic, A::Slide, {1000, 1080}, B},
        {"the left monitor's bottom, above the primary's", kSideBySide, {-1280, 624}, HideMode::Automatic,
         A::Slide, {-1580, 624}, L},
        // Stacked monitors: the shared edge is no edge.
        {"over the shared edge", kStacked, {100, 680}, HideMode::OnRequest, A::HideWindow, {}, none},
        {"top of the upper one", kStacked, {100, 0}, HideMode::Automatic, A::Slide, {100, -400}, T},
        {"bottom of the lower one", kStacked, {100, 1760}, HideMode::Automatic, A::Slide, {100, 2160}, B},
    };
    for (const Case& c : cases) {
        Box panel = PanelAt(c.at.x, c.at.y);
        // Only the case with this name gets a 2000-pixel width, so the table can keep one panel
        // size. Its expected target is rewritten below.
        if (std::string_view(c.what) == "wider than the screen") panel.width = 2000;
        const HidePlan plan = PlanHide(panel, DockFrameFor(panel, c.monitors), c.mode);
        EXPECT_EQ(plan.action, c.action) << c.what;
        EXPECT_EQ(plan.hidden, c.hidden) << c.what;
        if (c.action == A::Slide) {
            Point target = c.target;
            // A 2000-wide panel parks at x -2000, fully past the left edge, instead of the table's
            // -300.
            if (panel.width != W) target.x = -panel.width;
            EXPECT_EQ(plan.target, target) << c.what;
        }
    }
}

// ShowTarget gives nullopt for a panel already within the outer edges, and otherwise a position
// inside them. For example, a panel at 1700 is pulled to 1920 − 300 = 1620. A panel straddling the
// side-by-side monitors counts as on screen.
TEST(PanelDocking, ShowingBringsThePanelBackInsideTheOuterEdgesOnly) {
    struct Case { const char* what; const Monitors& monitors; Point at; std::optional<Point> target; };
    const Case cases[] = {
        {"parked left", kOne, {-300, 100}, Point{0, 100}},
        {"parked at the top", kOne, {500, -400}, Point{500, 0}},
        {"parked at the bottom", kOne, {500, 1080}, Point{500, 680}},
        {"parked in the corner", kOne, {-300, -400}, Point{0, 0}},
        {"sticking out right", kOne, {1700, 200}, Point{1620, 200}},
        {"on the screen", kOne, {800, 300}, std::nullopt},
        {"across side-by-side monitors", kSideBySide, {-100, 100}, std::nullopt},
        {"parked beyond the small monitor's right", kSmallSecond, {3200, 100}, Point{2900, 100}},
    };
    for (const Case& c : cases) {
        const Box panel = PanelAt(c.at.x, c.at.y);
        EXPECT_EQ(ShowTarget(panel, DockFrameFor(panel, c.monitors)), c.target) << c.what;
        // WhollyOnScreen must agree with ShowTarget, being true exactly when no move is needed.
        EXPECT_EQ(WhollyOnScreen(panel, DockFrameFor(panel, c.monitors)), !c.target.has_value()) << c.what;
    }
}

// Parked at -300, the panel is fetched when the pointer is within 5 pixels of x 0 and inside its
// span from y 100 to 500. Docked from 0 to 300, it parks only once the pointer is 15 pixels past
// its right side at x 315; x 310 does nothing.
TEST(PanelDocking, ThePointerParksAndFetchesThePanelWithFiveAndFifteenPixelsOfSlack) {
    struct Case { const char* what; Point at; Point pointer; AutoHideStep step; };
    const Case cases[] = {
        {"parked, the pointer at the edge", {-300, 100}, {0, 300}, AutoHideStep::Show},
        {"parked, 5 pixels away", {-300, 100}, {5, 300}, AutoHideStep::Show},
        {"parked, 10 pixels away", {-300, 100}, {10, 300}, AutoHideStep::Nothing},
        {"parked, the pointer above its span", {-300, 100}, {0, 90}, AutoHideStep::Nothing},
        {"docked, the pointer over it", {0, 100}, {150, 300}, AutoHideStep::Nothing},
        {"docked, 10 pixels right of it", {0, 100}, {310, 300}, AutoHideStep::Nothing},
        {"docked, 15 pixels right of it", {0, 100}, {315, 300}, AutoHideStep::Park},
        {"in the middle, the pointer far away", {800, 300}, {10, 10}, AutoHideStep::Nothing},
    };
    for (const Case& c : cases) {
        const Box panel = PanelAt(c.at.x, c.at.y);
        EXPECT_EQ(StepAutoHide(panel, c.pointer, DockFrameFor(panel, kOne)), c.step) << c.what;
    }
}

TEST(PanelDocking, SlidesFollowTheirPathByTheTimeElapsed) {
    const Point from{0, 100}, to{-300, 100};
    struct Case { int ms; Point at; };
    // The listed points fit 25 pixels per whole 10 ms: at 55 ms the panel has moved 125 of its 300
    // pixels. From 110 ms on, it sits exactly at the destination.
    for (const Case& c : {Case{0, {0, 100}}, Case{10, {-25, 100}}, Case{55, {-125, 100}}, Case{109, {-250, 100}},
                          Case{110, {-300, 100}}, Case{200, {-300, 100}}})
        EXPECT_EQ(SlidePosition(from, to, c.ms, true), c.at) << c.ms;
    // Without animation, the destination comes back even at 0 ms.
    EXPECT_EQ(SlidePosition(from, to, 0, false), to) << "without animation, one move";
}

TEST(PanelDocking, FollowingThePointerAndChangingDisplaysKeepThePanelWithinReach) {
    // The panel is centred on the pointer and clamped into the pointer's monitor. So 960, 540
    // gives 960 − 150, 540 − 200 = 810, 340, while 1910, 1070 is pulled back to 1620, 680.
    EXPECT_EQ(FollowMouse(PanelAt(0, 0), {1910, 1070}, kOne), (Point{1620, 680}));
    // On the left monitor, the clamp uses that monitor's right side at x 0, so x becomes -300.
    EXPECT_EQ(FollowMouse(PanelAt(0, 0), {-10, 10}, kSideBySide), (Point{-300, 0})) << "on the pointer's monitor";
    EXPECT_EQ(FollowMouse(PanelAt(0, 0), {960, 540}, kOne), (Point{810, 340}));

    const Monitors smaller = {{0, 0, 1280, 1024}};
    // Parked right on a wider layout, the panel parks again at the new right edge, 1280.
    EXPECT_EQ(AfterDisplayChange(PanelAt(1920, 100), {false, true, false, false}, smaller), (Point{1280, 100}))
        << "parked right again at the new edge";
    // The monitor is 1024 high, so y 900 is lifted to 1024 − 400 = 624 while the panel stays
    // parked at -300.
    EXPECT_EQ(AfterDisplayChange(PanelAt(-300, 900), {true, false, false, false}, smaller), (Point{-300, 624}))
        << "parked left, kept within the monitor's height";
    // A panel on no remaining monitor moves to x 0 and keeps its y. One already on screen is
    // unchanged.
    EXPECT_EQ(AfterDisplayChange(PanelAt(-1000, 100), {}, kOne), (Point{0, 100})) << "its monitor went away";
    EXPECT_EQ(AfterDisplayChange(PanelAt(500, 100), {}, kOne), (Point{500, 100}));
    // Clamps into the given box, so x 1700 becomes 1920 − 300 and y -50 becomes 0.
    EXPECT_EQ(KeptOnScreen(PanelAt(1700, -50), {0, 0, 1920, 1080}), (Point{1620, 0}));
}

}  // namespace
}  // namespace mivra
