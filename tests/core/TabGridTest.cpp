/*
 * Tests the tab-bar grid: how a view option picks a side, how ReHeight sizes cells and the bar
 * from its width and tab count, and where cells, captions, separators and the drop marker fall.
 * Bar builds the TabBarGeometry that every function here takes, and ReHeight's output is the kind
 * of geometry that GetTabPos, HitTestTab and the rect functions read. The hit test is checked on
 * picked points and against a scan of every cell over random bars.
 */
#include "core/layout/TabGrid.h"

#include <gtest/gtest.h>

#include <random>

namespace mivra {
namespace {

// Height and cell size default to zero, so a test that needs only a view and a width can leave
// them out.
TabBarGeometry Bar(TabBarView view, int width, int height = 0, int unitW = 0, int unitH = 0) {
    return {view, width, height, unitW, unitH};
}

TEST(TabGrid, ViewOptionOutsideItsRangeMeansTop) {
    // Values 0 to 4 map to the sides in order, and anything outside that range, negative or above,
    // falls back to Top.
    const std::pair<int, TabBarView> cases[] = {
        {0, TabBarView::None}, {1, TabBarView::Top},  {2, TabBarView::Bottom}, {3, TabBarView::Left},
        {4, TabBarView::Right}, {-1, TabBarView::Top}, {5, TabBarView::Top},     {7, TabBarView::Top},
    };
    for (const auto& [value, view] : cases) EXPECT_EQ(TabBarViewOf(value), view) << value;
}

TEST(TabGrid, ReHeightOfTopAndBottomBars) {
    // Each row takes 29 pixels, and a top bar adds one more: 30, 59 and 88 for one, two and three
    // rows, against 29 and 58 for a bottom bar.
    struct Case {
        TabBarView view;
        int width;
        int tabs;
        int unitW;
        int height;
    };
    // With 401 wide and 6 tabs, cells of 75 plus a 1-pixel gap fit 5 times, so a second row is
    // needed and the cells stretch to 402 / 5 - 1 = 79.
    const Case cases[] = {
        // One row keeps the fixed width of its width class.
        {TabBarView::Top, 500, 3, 75, 30},
        {TabBarView::Bottom, 500, 3, 75, 29},
        {TabBarView::Top, 500, 0, 75, 30},
        {TabBarView::Top, 400, 5, 70, 30},
        {TabBarView::Top, 401, 5, 75, 30},
        {TabBarView::Top, 401, 6, 79, 59},
        {TabBarView::Top, 600, 7, 75, 30},
        {TabBarView::Top, 601, 7, 80, 30},
        {TabBarView::Top, 70, 1, 70, 30},
        // A second row stretches the cells to fill the width: 501 / 6 - 1.
        {TabBarView::Top, 500, 7, 82, 59},
        {TabBarView::Bottom, 500, 7, 82, 58},
        {TabBarView::Top, 500, 13, 82, 88},
        {TabBarView::Top, 400, 6, 79, 59},
        {TabBarView::Top, 700, 9, 86, 59},
        {TabBarView::Top, 70, 2, 70, 59},
    };
    for (const auto& c : cases) {
        // The input height of 5 and 1 x 1 cells are all replaced, which shows the result depends
        // only on the view, the width and the tab count.
        const TabBarGeometry bar = ReHeight(Bar(c.view, c.width, 5, 1, 1), c.tabs);
        EXPECT_EQ(bar, Bar(c.view, c.width, c.height, c.unitW, 28)) << c.width << " wide, " << c.tabs << " tabs";
    }
}

TEST(TabGrid, ReHeightOfOtherBars) {
    // A bar narrower than the smallest cell keeps its cells and height.
    EXPECT_EQ(ReHeight(Bar(TabBarView::Top, 69, 30, 75, 28), 3), Bar(TabBarView::Top, 69, 30, 75, 28));
    // A negative width is treated like one below 70 and leaves the geometry as it was.
    EXPECT_EQ(ReHeight(Bar(TabBarView::Bottom, -4, 29, 75, 28), 3), Bar(TabBarView::Bottom, -4, 29, 75, 28));
    // Side bars: fixed 85 x 32 cells; their height belongs to the layout.
    EXPECT_EQ(ReHeight(Bar(TabBarView::Left, 76, 400, 75, 28), 3), Bar(TabBarView::Left, 76, 400, 85, 32));
    // Even with no tabs, a side bar gets 85 x 32 cells, and its height of 9 is left alone.
    EXPECT_EQ(ReHeight(Bar(TabBarView::Right, 1, 9, 0, 0), 0), Bar(TabBarView::Right, 1, 9, 85, 32));
    // A bar with no view is returned unchanged.
    EXPECT_EQ(ReHeight(Bar(TabBarView::None, 500, 30, 75, 28), 3), Bar(TabBarView::None, 500, 30, 75, 28));
}

TEST(TabGrid, CellsFillRowsWithOnePixelGaps) {
    const TabBarGeometry top = Bar(TabBarView::Top, 500, 59, 82, 28);  // 6 columns
    EXPECT_EQ(TabColumns(top), 6);
    // Cells step by the cell width plus a 1-pixel gap: 83 across and 29 down, from a top edge at y
    // 1.
    EXPECT_EQ(GetTabPos(top, 1), (Point{0, 1}));
    EXPECT_EQ(GetTabPos(top, 2), (Point{83, 1}));
    EXPECT_EQ(GetTabPos(top, 6), (Point{415, 1}));
    EXPECT_EQ(GetTabPos(top, 7), (Point{0, 30}));
    // Position 0 lands on the first cell.
    EXPECT_EQ(GetTabPos(top, 0), (Point{0, 1}));
    // With zero-width cells, position 4 still lands at the origin cell.
    EXPECT_EQ(GetTabPos(Bar(TabBarView::Top, 500, 30, 0, 28), 4), (Point{0, 1}));

    const TabBarGeometry left = Bar(TabBarView::Left, 86, 400, 85, 32);
    EXPECT_EQ(TabColumns(left), 1);
    // A side bar stacks cells 33 apart from y 1, so position 3 is at 1 + 2 * 33 = 67.
    EXPECT_EQ(GetTabPos(left, 3), (Point{0, 67}));
    // The right bar's separator is its left column.
    EXPECT_EQ(GetTabPos(Bar(TabBarView::Right, 86, 400, 85, 32), 3), (Point{1, 67}));
}

TEST(TabGrid, HitTestExamples) {
    const TabBarGeometry top = Bar(TabBarView::Top, 500, 59, 82, 28);
    // For 7 tabs, a miss is reported as tabCount + 1.
    const int none = 8;
    const struct {
        int x, y, position;
    } cases[] = {
        {0, 1, 1},    {81, 28, 1},  {82, 5, none}, {83, 5, 2},    {0, 0, none},  {5, 29, none},
        {5, 30, 7},   {100, 30, none}, {-1, 5, none}, {5, 60, none}, {501, 5, none}, {499, 5, none},
    };
    for (const auto& c : cases) EXPECT_EQ(HitTestTab(top, 7, c.x, c.y), c.position) << c.x << "," << c.y;
}

// Every position checked from the first, as a plain reading of the grid does.
int HitTestByScan(const TabBarGeometry& bar, int tabCount, int x, int y) {
    // Both bounds include the width and the height themselves, so they are still scanned and only
    // the cells decide there.
    if (x < 0 || y < 0 || x > bar.width || y > bar.height) return tabCount + 1;
    for (int position = 1; position <= tabCount; ++position) {
        const Point cell = GetTabPos(bar, position);
        // The scan uses the unstretched unitW, the same width the hit test checks, as the (499,5)
        // case shows.
        if (Box{cell.x, cell.y, bar.unitW, bar.unitH}.Contains(x, y)) return position;
    }
    return tabCount + 1;
}

TEST(TabGrid, HitTestAgreesWithAScanOfAllPositions) {
    // A fixed seed makes any failing bar repeat on the next run.
    std::mt19937 random(7);
    const TabBarView views[] = {TabBarView::Top, TabBarView::Bottom, TabBarView::Left, TabBarView::Right};
    auto in = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 300; ++round) {
        // Zero sizes and tab counts are drawn too, and the probes reach 3 pixels past each edge.
        const TabBarGeometry bar = Bar(views[in(0, 3)], in(0, 400), in(0, 200), in(0, 90), in(0, 40));
        const int tabs = in(0, 30);
        for (int probe = 0; probe < 200; ++probe) {
            const int x = in(-3, bar.width + 3);
            const int y = in(-3, bar.height + 3);
            // ASSERT stops at the first disagreement instead of reporting thousands.
            ASSERT_EQ(HitTestTab(bar, tabs, x, y), HitTestByScan(bar, tabs, x, y))
                << "bar " << bar.width << "x" << bar.height << " cells " << bar.unitW << "x" << bar.unitH
                << " tabs " << tabs << " at " << x << "," << y;
        }
    }
}

TEST(TabGrid, LastCellOfARowStretchesOnlyWithSeveralRows) {
    const TabBarGeometry twoRows = Bar(TabBarView::Top, 500, 59, 82, 28);
    EXPECT_EQ(TabCellRect(twoRows, 5), (Box{332, 1, 82, 28}));
    // Only with two rows is the last cell of a row widened, here to 85, so that 415 + 85 reaches
    // the bar's full width of 500.
    EXPECT_EQ(TabCellRect(twoRows, 6), (Box{415, 1, 85, 28}));
    EXPECT_EQ(TabCellRect(twoRows, 7), (Box{0, 30, 82, 28}));
    // The caption keeps the unstretched width.
    EXPECT_EQ(TabTextRect(twoRows, 6), (Box{417, 1, 76, 28}));

    const TabBarGeometry oneRow = Bar(TabBarView::Top, 460, 30, 75, 28);
    // On a single row the last cell keeps 75 and ends at 455, short of the 460 width.
    EXPECT_EQ(TabCellRect(oneRow, 6), (Box{380, 1, 75, 28}));
    const TabBarGeometry left = Bar(TabBarView::Left, 86, 400, 85, 32);
    EXPECT_EQ(TabCellRect(left, 2), (Box{0, 34, 85, 32}));
}

TEST(TabGrid, SeparatorsAndDropMarker) {
    // A top bar draws a line above its first row and below each row. A one-row bottom bar gets
    // only the line at 0, and side bars get none.
    EXPECT_EQ(TabSeparatorRows(Bar(TabBarView::Top, 500, 59, 82, 28)), (std::vector<int>{0, 29, 58}));
    EXPECT_EQ(TabSeparatorRows(Bar(TabBarView::Bottom, 500, 29, 75, 28)), (std::vector<int>{0}));
    EXPECT_EQ(TabSeparatorRows(Bar(TabBarView::Top, 500, 30, 75, 28)), (std::vector<int>{0, 29}));
    EXPECT_TRUE(TabSeparatorRows(Bar(TabBarView::Left, 86, 400, 85, 32)).empty());

    // Two pixels along the left edge of a tab, or along the top of a side tab.
    EXPECT_EQ(TabDropMarker(Bar(TabBarView::Top, 500, 30, 75, 28), 2), (Box{76, 1, 2, 28}));
    // A side bar's marker lies across the top of cell 2, at y 34.
    EXPECT_EQ(TabDropMarker(Bar(TabBarView::Left, 86, 400, 85, 32), 2), (Box{0, 34, 85, 2}));
    EXPECT_EQ(TabDropMarker(Bar(TabBarView::Right, 86, 400, 85, 32), 1), (Box{1, 1, 85, 2}));
}

}  // namespace
}  // namespace mivra
