// Stretching and shortening a connector at a given pivot, the move the
// even line lengths stage makes (its cases: tests/layout/cases/even_line_lengths/,
// and the box gaps' in even_box_gaps/).
#include "layout/rules/even_line_lengths.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "layout/layout_fixture.h"

namespace {

using Spacing = LayoutTest;

TEST_F(Spacing, AShorteningThatFallsShortIsClosedUp) {
    put_picture(1, 1,
                "       ┌──────┐\n"
                "       │Parent│\n"
                "       └──┬───┘\n"
                "          │\n"
                "          │     zz\n"
                "          │\n"
                "          │\n"
                "   ┌──────┴──────┐\n"
                "┌──┴──┐       ┌──┴──┐\n"
                "│  A  │       │  B  │\n"
                "└─────┘       └─────┘");
    // Three rows up the line would run into the label: the group rises two.
    EXPECT_EQ(stretch_connector(work, DIR_UP, 3, 3, 11), 0);
    EXPECT_EQ(chart(1, 11),
              "       ┌──────┐\n"
              "       │Parent│\n"
              "       └──┬───┘\n"
              "          │\n"
              "          │     zz\n"
              "   ┌──────┴──────┐\n"
              "┌──┴──┐       ┌──┴──┐\n"
              "│  A  │       │  B  │\n"
              "└─────┘       └─────┘");
    EXPECT_EQ(work.changed, 0);
}

TEST_F(Spacing, ALengtheningWithNoRoomIsUndone) {
    const char* tight =
        "┌───┐\n"
        "│ P │\n"
        "└─┬─┘\n"
        "┌─┴─┐\n"
        "│ A │\n"
        "└───┘";
    put_picture(value.rows - 5, 1, tight);
    scan();
    EXPECT_EQ(stretch_connector(work, DIR_DOWN, 2, value.rows - 3, 3), 0);
    EXPECT_EQ(grid_picture(value.rows - 5, 1, value.rows, 10), tight);
    EXPECT_EQ(work.changed, 0);
}

}  // namespace
