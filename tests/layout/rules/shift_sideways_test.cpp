// Shifting boxes sideways: where the boundary runs. How the lines that cross
// it are stretched or shortened, and when a shift is refused, are the cases
// of tests/layout/cases/shift_sideways/.
#include "layout/rules/shift_sideways.h"

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "layout/layout_fixture.h"

namespace {

using ShiftSideways = LayoutTest;

// At row 1: a parent, a bus with children A (with a grandchild), B and C.
const char* const family =
    "               ┌──────┐\n"
    "               │Parent│\n"
    "               └──┬───┘\n"
    "                  │\n"
    "       ┌──────────┴──┬──────────┐\n"
    "       │             │          │\n"
    "    ┌──┴──┐       ┌──┴──┐    ┌──┴──┐\n"
    "    │  A  │       │  B  │    │  C  │\n"
    "    └──┬──┘       └─────┘    └─────┘\n"
    "       │\n"
    "    ┌──┴──┐\n"
    "    │ A1  │\n"
    "    └─────┘";

TEST_F(ShiftSideways, TheBoundaryOfAChild) {
    put_picture(1, 1, family);
    scan();
    mark_box_boundary(work, slot_at(7, 19));
    // Above the bus nothing moves but the last column; the bus from the
    // junction, with ─ as its fill; the child's rows from its left side.
    EXPECT_EQ(value.spans[1].first, value.cols);
    EXPECT_EQ(value.spans[4].first, value.cols);
    EXPECT_EQ(value.spans[5].first, 22);
    EXPECT_EQ(*grid_cell(value, 5, 0), 0xC4);
    EXPECT_EQ(value.spans[6].first, 22);
    EXPECT_EQ(*grid_cell(value, 6, 0), 0);
    for (int r = 7; r <= 9; ++r) EXPECT_EQ(value.spans[r].first, 19) << r;
    // No subtree below B, and nothing below it that stands on its rows: the
    // rows below are not marked and move nothing.
    EXPECT_EQ(value.spans[10].first, 0);
}

}  // namespace
