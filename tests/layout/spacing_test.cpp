// Evening out connector lengths and box gaps.
#include "layout/rules/even_line_lengths.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "chart/chart.h"
#include "layout/rules/even_box_gaps.h"
#include "layout_fixture.h"

namespace {

class Spacing : public LayoutTest {
protected:
    void even_lines(int g) {
        set(SET_MP_LINE_LENGTH, g);
        scan();
        ASSERT_EQ(even_line_lengths(work, 1, value.rows, value.cols), 1);
    }
    void even_gaps(int s, int reach) {
        set(SET_MP_BOX_GAP, s);
        set(SET_MP_GAP_REACH, reach);
        scan();
        ASSERT_EQ(even_box_gaps(work, &bottom_limit, &right_limit), 1);
    }
};

TEST_F(Spacing, ALongParentConnectorIsShortenedAndTheChildrenMoveUp) {
    put_picture(1, 1,
                "       ┌──────┐\n"
                "       │Parent│\n"
                "       └──┬───┘\n"
                "          │\n"
                "          │\n"
                "          │\n"
                "          │\n"
                "   ┌──────┴──────┐\n"
                "   │             │\n"
                "┌──┴──┐       ┌──┴──┐\n"
                "│  A  │       │  B  │\n"
                "└─────┘       └─────┘");
    even_lines(1);
    EXPECT_EQ(chart(1, 12),
              "       ┌──────┐\n"
              "       │Parent│\n"
              "       └──┬───┘\n"
              "          │\n"
              "   ┌──────┴──────┐\n"
              "   │             │\n"
              "┌──┴──┐       ┌──┴──┐\n"
              "│  A  │       │  B  │\n"
              "└─────┘       └─────┘");
    // Shortening alone does not ask for another cycle.
    EXPECT_EQ(work.changed, 0);
}

TEST_F(Spacing, AChildTouchingItsJunctionIsLoweredToTheWantedLength) {
    put_picture(1, 1,
                "      ┌──────┐\n"
                "      │Parent│\n"
                "      └──┬───┘\n"
                "         │\n"
                "         │\n"
                "  ┌──────┴─────┐\n"
                "  │         ┌──┴──┐\n"
                "  │         │  B  │\n"
                "┌─┴─┐       └─────┘\n"
                "│ A │\n"
                "└───┘");
    even_lines(2);
    EXPECT_EQ(chart(1, 11),
              "      ┌──────┐\n"
              "      │Parent│\n"
              "      └──┬───┘\n"
              "         │\n"
              "         │\n"
              "  ┌──────┴─────┐\n"
              "  │            │\n"
              "  │            │\n"
              "┌─┴─┐       ┌──┴──┐\n"
              "│ A │       │  B  │\n"
              "└───┘       └─────┘");
    EXPECT_EQ(work.changed, 1);
}

TEST_F(Spacing, OfTwoLinesIntoATopTheLowerJunctionCounts) {
    // Into X's top: a line from a junction on row 5 (three cells) and one
    // from a junction on row 7 (one cell).
    put_picture(1, 1,
                "   │\n"
                "   │         │\n"
                "   │         │\n"
                "   │         │\n"
                "   └─────┐   │\n"
                "         │   │\n"
                "         │┌──┘\n"
                "         ││\n"
                "       ┌─┴┴─┐\n"
                "       │ X  │\n"
                "       └────┘");
    even_lines(2);
    // The row 7 line is lengthened to two cells; the other line, which the
    // move cut at row 7, is drawn down to the box again.
    EXPECT_EQ(chart(1, 12),
              "   │\n"
              "   │         │\n"
              "   │         │\n"
              "   │         │\n"
              "   └─────┐   │\n"
              "         │   │\n"
              "         │┌──┘\n"
              "         ││\n"
              "         ││\n"
              "       ┌─┴┴─┐\n"
              "       │ X  │\n"
              "       └────┘");

    // With the row 5 line alone, its three cells are cut to one.
    clear_rect(value, 1, 1, value.rows, value.cols);
    put_picture(1, 1,
                "┌───┐\n"
                "│ P │\n"
                "└─┬─┘\n"
                "  │\n"
                "  └──────┐\n"
                "         │\n"
                "         │\n"
                "         │\n"
                "       ┌─┴──┐\n"
                "       │ X  │\n"
                "       └────┘");
    even_lines(1);
    EXPECT_EQ(chart(1, 11),
              "┌───┐\n"
              "│ P │\n"
              "└─┬─┘\n"
              "  │\n"
              "  └──────┐\n"
              "         │\n"
              "       ┌─┴──┐\n"
              "       │ X  │\n"
              "       └────┘");
}

// The bus runs out to the right before the word note instead of ending in a corner or a box. The
// stem's three cells would otherwise be cut to one; A's line already has one cell, so only the
// stem is at stake.
TEST_F(Spacing, AConnectorToALineWithALooseEndKeepsItsLength) {
    const char* labelled =
        "      ┌──────┐\n"
        "      │Parent│\n"
        "      └──┬───┘\n"
        "         │\n"
        "         │\n"
        "         │\n"
        "  ┌──────┴──── note\n"
        "  │\n"
        "┌─┴─┐\n"
        "│ A │\n"
        "└───┘";
    put_picture(1, 1, labelled);
    even_lines(1);
    EXPECT_EQ(chart(1, 11), labelled);
}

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

struct gap_case {
    // Also used as the generated test's name, so it must be unique in the list and hold no spaces
    // or punctuation.
    const char* what;
    int gap, reach;
    const char* before;
    const char* after;
};
// A failing case names itself instead of dumping its bytes.
void PrintTo(const gap_case& c, std::ostream* os) { *os << c.what; }

// Spacing already brings in the Test base class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BoxGaps : public Spacing, public ::testing::WithParamInterface<gap_case> {};

TEST_P(BoxGaps, SideBySideBoxes) {
    const gap_case& t = GetParam();
    put_picture(1, 1, t.before);
    even_gaps(t.gap, t.reach);
    EXPECT_EQ(chart(1, 3), t.after);
}

// In the first case C is pulled from a gap of six to three, then B is pushed two columns to widen
// its gap of one, taking C along so that their gap stays three. The next two cases share one
// picture with twelve blank columns: a reach of 10 leaves them, a reach of 15 closes them to
// three.
INSTANTIATE_TEST_SUITE_P(
    Gaps, BoxGaps,
    ::testing::Values(
        gap_case{"RightBoxPulledThenMiddlePushed", 3, 10,
                 "┌───┐ ┌───┐      ┌───┐\n"
                 "│ A │ │ B │      │ C │\n"
                 "└───┘ └───┘      └───┘",
                 "┌───┐   ┌───┐   ┌───┐\n"
                 "│ A │   │ B │   │ C │\n"
                 "└───┘   └───┘   └───┘"},
        gap_case{"AGapWiderThanTheReachStays", 3, 10,
                 "┌───┐            ┌───┐\n"
                 "│ A │            │ B │\n"
                 "└───┘            └───┘",
                 "┌───┐            ┌───┐\n"
                 "│ A │            │ B │\n"
                 "└───┘            └───┘"},
        gap_case{"AWiderReachClosesIt", 3, 15,
                 "┌───┐            ┌───┐\n"
                 "│ A │            │ B │\n"
                 "└───┘            └───┘",
                 "┌───┐   ┌───┐\n"
                 "│ A │   │ B │\n"
                 "└───┘   └───┘"},
        gap_case{"NoGapAtAll", 0, 10,
                 "┌───┐  ┌───┐\n"
                 "│ A │  │ B │\n"
                 "└───┘  └───┘",
                 "┌───┐┌───┐\n"
                 "│ A ││ B │\n"
                 "└───┘└───┘"},
        gap_case{"AlreadyEven", 3, 10,
                 "┌───┐   ┌───┐\n"
                 "│ A │   │ B │\n"
                 "└───┘   └───┘",
                 "┌───┐   ┌───┐\n"
                 "│ A │   │ B │\n"
                 "└───┘   └───┘"}),
    [](const ::testing::TestParamInfo<gap_case>& info) { return std::string(info.param.what); });

TEST_F(Spacing, ARefusedShiftEndsTheGapStage) {
    // C cannot be pulled (a label sits in the way); B, handled after it, stays too.
    put_picture(1, 1,
                "┌───┐ ┌───┐      ┌───┐\n"
                "│ A │ │ B │   x  │ C │\n"
                "└───┘ └───┘      └───┘");
    const std::string before = chart(1, 3);
    even_gaps(3, 10);
    EXPECT_EQ(chart(1, 3), before);
    EXPECT_EQ(work.changed, 0);
}

}  // namespace
