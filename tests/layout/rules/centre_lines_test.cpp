// The segment moves that centre the connecting lines on the box borders
// (line_moves.h), where they refuse; the stages' cases are in
// tests/layout/cases/centre_top_lines/, centre_bottom_lines/ and
// centre_side_lines/.
#include "layout/rules/line_moves.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "layout/layout_fixture.h"

namespace {

using CentreLines = LayoutTest;

// X has interior columns 11 to 20 and its one line enters at column 12.
const char* const off_centre_top =
    "      ┌────┐\n"
    "      │ P  │\n"
    "      └─┬──┘\n"
    "        │\n"
    "   ┌────┴──┐\n"
    "   │       │\n"
    " ┌─┴─┐   ┌─┴────────┐\n"
    " │ A │   │    X     │\n"
    " └───┘   └──────────┘";

TEST_F(CentreLines, SegmentMovesRefuseWithoutALineAtTheEnd) {
    put_picture(1, 1, off_centre_top);
    const std::string before = chart(1, 9);
    scan();
    // Nothing with an up arm at either column of the lower end.
    EXPECT_EQ(move_vertical_line(work, {5, 13, 6, 15}), 0);
    // A line at both columns of the lower end (the box's own border corners).
    EXPECT_EQ(move_vertical_line(work, {5, 4, 7, 12}), 0);
    // A horizontal segment whose side cell has no arm on either row.
    EXPECT_EQ(move_horizontal_line(work, {8, 10, 8, 5}), 0);
    EXPECT_EQ(chart(1, 9), before);
    EXPECT_EQ(work.changed, 0);
}

}  // namespace
