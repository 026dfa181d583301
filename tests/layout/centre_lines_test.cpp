// Centring the connecting lines on the box borders.
#include "layout/rules/centre_top_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "chart/chart.h"
#include "layout/rules/centre_bottom_lines.h"
#include "layout/rules/centre_side_lines.h"
#include "layout/rules/line_moves.h"
#include "layout_fixture.h"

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

// The target is the middle of the interior columns, rounded down: (11 + 20) / 2 gives 15. The
// joint in X's top and the piece above it go from 12 to 15, and the corner ┐ in row 5 is drawn
// again there, with the horizontal line stretched to reach it. A's joint in column 4 is already
// the middle of 3 to 5 and stays.
TEST_F(CentreLines, ATopLineMovesToTheCentreAndItsLineFollows) {
    put_picture(1, 1, off_centre_top);
    scan();
    ASSERT_EQ(center_top_lines(work), 1);
    EXPECT_EQ(chart(1, 9),
              "      ┌────┐\n"
              "      │ P  │\n"
              "      └─┬──┘\n"
              "        │\n"
              "   ┌────┴─────┐\n"
              "   │          │\n"
              " ┌─┴─┐   ┌────┴─────┐\n"
              " │ A │   │    X     │\n"
              " └───┘   └──────────┘");
    EXPECT_EQ(*grid_cell(value, 7, 12), 0xC4);  // ─
    EXPECT_EQ(*grid_cell(value, 7, 15), 0xC1);  // ┴
    EXPECT_EQ(work.changed, 1);

    // Centred now: a second run changes nothing and asks for no new cycle.
    const std::string centred = chart(1, 9);
    work.changed = 0;
    scan();
    // The rule returns 1 here too, though nothing moves: only the picture and work.changed tell
    // whether it did anything.
    ASSERT_EQ(center_top_lines(work), 1);
    EXPECT_EQ(chart(1, 9), centred);
    EXPECT_EQ(work.changed, 0);
}

// Both widths round down to the same middle: (2 + 11) / 2 and (2 + 10) / 2 are each 6. An even
// width has two middle columns, and this pins the left one.
TEST_F(CentreLines, TheCentreOfAnEvenAndAnOddWidthIsTheFifthColumn) {
    for (int width : {10, 9}) {
        SCOPED_TRACE(width);
        // The wider box has its right border in column 12, the narrower in 11, so without clearing
        // the first would leave remains beside the second.
        clear_rect(value, 1, 1, value.rows, value.cols);
        std::string top = "┌┴" + [&] {
            std::string s;
            for (int i = 1; i < width; ++i) s += "─";
            return s;
        }() + "┐";
        put_picture(1, 2, "│");
        put_picture(2, 1, top);
        put_picture(3, 1, "│");
        put_picture(3, width + 2, "│");
        std::string bottom = "└";
        for (int i = 0; i < width; ++i) bottom += "─";
        put_picture(4, 1, bottom + "┘");
        scan();
        ASSERT_EQ(center_top_lines(work), 1);
        // Interior columns 2 to width + 1: the fifth is column 6.
        EXPECT_EQ(*grid_cell(value, 2, 6), 0xC1);
        EXPECT_EQ(*grid_cell(value, 1, 6), 0xB3);
        EXPECT_TRUE(is_blank_code(*grid_cell(value, 1, 2)));
    }
}

TEST_F(CentreLines, LinesThatStay) {
    struct stay {
        const char* what;
        const char* extra;  // put over the chart at (row, col)
        int row, col;
    };
    // Without the extras the line would move from column 12 to 15. The x stands in the strip the
    // vertical piece has to cross, and the ┴ gives X's top two joints, so there is no single line
    // to centre.
    const stay cases[] = {
        {"a label where the line would pass", "x", 6, 14},
        {"a second line into the top", "┴", 7, 18},
    };
    for (const stay& t : cases) {
        SCOPED_TRACE(t.what);
        // Row 6 of the picture ends at column 12, so drawing it again would not cover the x left
        // in column 14.
        clear_rect(value, 1, 1, value.rows, value.cols);
        put_picture(1, 1, off_centre_top);
        put_picture(t.row, t.col, t.extra);
        // The extra joint gets a line to belong to, down rows 1 to 6 to the ┴ in row 7.
        if (std::string(t.extra) == "┴") put_picture(1, 18, "│\n│\n│\n│\n│\n│");
        const std::string before = chart(1, 9);
        work.changed = 0;
        scan();
        ASSERT_EQ(center_top_lines(work), 1);
        EXPECT_EQ(chart(1, 9), before);
        EXPECT_EQ(work.changed, 0);
    }
}

// The parent's interior columns are 4 to 11, so the line goes from 5 to 7. It ends in a joint on
// the parent's border and another on the children's line; both old joints must close to plain ─.
// The corners over a and b keep their columns.
TEST_F(CentreLines, ABottomLineMovesWithBothEndsRepaired) {
    put_picture(1, 1,
                "  ┌────────┐\n"
                "  │ Parent │\n"
                "  └─┬──────┘\n"
                "    │\n"
                "  ┌─┴──────┐\n"
                "  │        │\n"
                " ┌┴┐      ┌┴┐\n"
                " │a│      │b│\n"
                " └─┘      └─┘");
    scan();
    ASSERT_EQ(center_bottom_lines(work), 1);
    EXPECT_EQ(chart(1, 9),
              "  ┌────────┐\n"
              "  │ Parent │\n"
              "  └───┬────┘\n"
              "      │\n"
              "  ┌───┴────┐\n"
              "  │        │\n"
              " ┌┴┐      ┌┴┐\n"
              " │a│      │b│\n"
              " └─┘      └─┘");
}

// X has interior rows 4 to 8, middle 6: the left line comes down from row 4, the right one up from
// row 8. Each far corner goes along, and the vertical line behind it grows by two rows, or the
// connection would break.
TEST_F(CentreLines, SideLinesMoveToTheMiddleRowWithTheirFarEnds) {
    put_picture(1, 1,
                "  │\n"
                "  │\n"
                "  │    ┌───┐\n"
                "  └────┤ X │\n"
                "       │   │\n"
                "       │   │\n"
                "       │   │\n"
                "       │   ├────┐\n"
                "       └───┘    │\n"
                "                │");
    scan();
    ASSERT_EQ(center_side_lines(work), 1);
    EXPECT_EQ(chart(1, 10),
              "  │\n"
              "  │\n"
              "  │    ┌───┐\n"
              "  │    │ X │\n"
              "  │    │   │\n"
              "  └────┤   ├────┐\n"
              "       │   │    │\n"
              "       │   │    │\n"
              "       └───┘    │\n"
              "                │");
}

// The text in what ends up in the test's name, where GoogleTest takes only letters, digits and
// underscores, and it must differ from case to case.
struct branch_case {
    const char* what;
    int position;
    const char* after;
};
// A failing case names itself instead of dumping its bytes.
void PrintTo(const branch_case& c, std::ostream* os) { *os << c.what; }

class HangingGroup : public CentreLines, public ::testing::WithParamInterface<branch_case> {};

// P has interior columns 2 to 10. Position 0 puts the line in column 3, the second from the left,
// 1 in the middle column 6, and 2 in column 9, the second from the right. The branches and their
// labels shift by the same three columns as the line.
TEST_P(HangingGroup, ALineWithLooseBranchesMovesItsWholeGroup) {
    const branch_case& t = GetParam();
    const char* labelled =
        "┌─────────┐\n"
        "│    P    │\n"
        "└────┬────┘\n"
        "     ├── note\n"
        "     │\n"
        "     └── memo";
    put_picture(1, 1, labelled);
    set(SET_MP_BRANCH_POSITION, t.position);
    scan();
    ASSERT_EQ(center_bottom_lines(work), 1);
    EXPECT_EQ(chart(1, 6), t.after);
    // The line starts in the centre, so Center must report no change and the other two must report
    // 1.
    EXPECT_EQ(work.changed, std::string(t.after) != labelled);
}

INSTANTIATE_TEST_SUITE_P(Branches, HangingGroup,
                         ::testing::Values(branch_case{"Left", 0,
                                                       "┌─────────┐\n"
                                                       "│    P    │\n"
                                                       "└─┬───────┘\n"
                                                       "  ├── note\n"
                                                       "  │\n"
                                                       "  └── memo"},
                                           branch_case{"Center", 1,
                                                       "┌─────────┐\n"
                                                       "│    P    │\n"
                                                       "└────┬────┘\n"
                                                       "     ├── note\n"
                                                       "     │\n"
                                                       "     └── memo"},
                                           branch_case{"Right", 2,
                                                       "┌─────────┐\n"
                                                       "│    P    │\n"
                                                       "└───────┬─┘\n"
                                                       "        ├── note\n"
                                                       "        │\n"
                                                       "        └── memo"}),
                         [](const ::testing::TestParamInfo<branch_case>& info) { return std::string(info.param.what); });

TEST_F(CentreLines, SegmentMovesRefuseWithoutALineAtTheEnd) {
    put_picture(1, 1, off_centre_top);
    const std::string before = chart(1, 9);
    // One scan serves all three calls, because none of them may change the chart.
    scan();
    // Nothing with an up arm at either column of the lower end.
    EXPECT_EQ(move_vertical_line(work, {5, 13, 6, 15}), 0);
    // A line at both columns of the lower end (the box's own border corners).
    EXPECT_EQ(move_vertical_line(work, {5, 4, 7, 12}), 0);
    // A horizontal segment whose side cell has no arm on either row.
    EXPECT_EQ(move_horizontal_line(work, {8, 10, 8, 5}), 0);
    // Returning 0 is not enough: a refused move must leave no half drawn line and ask for no new
    // cycle.
    EXPECT_EQ(chart(1, 9), before);
    EXPECT_EQ(work.changed, 0);
}

}  // namespace
