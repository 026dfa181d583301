// Centring children under their parent's line.
#include "layout/rules/centre_under_parents.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "layout_fixture.h"

namespace {

class CentreParent : public LayoutTest {
protected:
    // Each call scans first, so a test can draw or call again without scanning itself. A failing
    // ASSERT_EQ leaves only this helper, not the test that called it, so the test's own checks
    // still run.
    void centre() {
        scan();
        ASSERT_EQ(center_under_parents(work, &bottom_limit, &right_limit), 1);
    }
};

// The children's line has its middle at (10 + 40) / 2 = 25, so it moves five columns left, to 5 to
// 35, and takes both child boxes along. The parent is the fixed point and stays where it is.
TEST_F(CentreParent, TheChildrensLineMovesUnderTheParentsLine) {
    // The parent's line meets the line from column 10 to 40 at column 20.
    put_picture(1, 1,
                "               ┌───────┐\n"
                "               │Parent │\n"
                "               └───┬───┘\n"
                "                   │\n"
                "         ┌─────────┴───────────────────┐\n"
                "         │                             │\n"
                "       ┌─┴─┐                         ┌─┴─┐\n"
                "       │ A │                         │ B │\n"
                "       └───┘                         └───┘");
    centre();
    const std::string centred =
        "               ┌───────┐\n"
        "               │Parent │\n"
        "               └───┬───┘\n"
        "                   │\n"
        "    ┌──────────────┴──────────────┐\n"
        "    │                             │\n"
        "  ┌─┴─┐                         ┌─┴─┐\n"
        "  │ A │                         │ B │\n"
        "  └───┘                         └───┘";
    EXPECT_EQ(chart(1, 9), centred);
    EXPECT_EQ(work.changed, 1);

    // Everything is centred now: nothing moves and no new cycle is asked for.
    work.changed = 0;
    centre();
    EXPECT_EQ(chart(1, 9), centred);
    EXPECT_EQ(work.changed, 0);
}

// The middle of the line is 23, so it has to go five columns left to reach 18, but from column 3
// it has only two to give. The whole chart first moves right by the missing three: the parent's
// line comes to 21 and the children's line to 6 to 46. Five to the left then gives 1 to 41, whose
// middle is 21.
TEST_F(CentreParent, ALineThatWouldPassColumnOneWidensTheChartFirst) {
    // The line runs from column 3 to 43 under a parent line at column 18.
    put_picture(1, 1,
                "             ┌───────┐\n"
                "             │ P     │\n"
                "             └───┬───┘\n"
                "                 │\n"
                "  ───┬───────────┴────────────────────────┐\n"
                "     │                                    │\n"
                "   ┌─┴─┐                                ┌─┴─┐\n"
                "   │ A │                                │ B │\n"
                "   └───┘                                └───┘");
    centre();
    EXPECT_EQ(chart(1, 9),
              "                ┌───────┐\n"
              "                │ P     │\n"
              "                └───┬───┘\n"
              "                    │\n"
              "───┬────────────────┴───────────────────┐\n"
              "   │                                    │\n"
              " ┌─┴─┐                                ┌─┴─┐\n"
              " │ A │                                │ B │\n"
              " └───┘                                └───┘");
}

TEST_F(CentreParent, WithNoRoomToWidenTheLineMovesAsFarAsItCan) {
    put_picture(1, 1,
                "             ┌───────┐\n"
                "             │ P     │\n"
                "             └───┬───┘\n"
                "                 │\n"
                "  ───┬───────────┴────────────────────────┐\n"
                "     │                                    │\n"
                "   ┌─┴─┐                                ┌─┴─┐\n"
                "   │ A │                                │ B │\n"
                "   └───┘                                └───┘");
    // This mark stands in the last column but one, so moving the chart right by the three columns
    // needed would push it over the edge, and the widening has to be given up.
    put_picture(12, value.cols - 1, "z");
    centre();
    // Two columns to the left edge, and the parent where it was.
    EXPECT_EQ(chart(1, 9),
              "             ┌───────┐\n"
              "             │ P     │\n"
              "             └───┬───┘\n"
              "                 │\n"
              "───┬─────────────┴──────────────────────┐\n"
              "   │                                    │\n"
              " ┌─┴─┐                                ┌─┴─┐\n"
              " │ A │                                │ B │\n"
              " └───┘                                └───┘");
    // The mark is still in its column, so the chart was not widened by a part of the three either.
    EXPECT_EQ(*grid_cell(value, 12, value.cols - 1), 'z');
    // A move that falls short still counts as a change: the line now has its middle at 21, not at
    // 18.
    EXPECT_EQ(work.changed, 1);
}

// Child has interior columns 11 to 21, so it moves four columns right to bring its middle to 20.
// The ┴ stays in column 20, where the parent's line comes down, while the border shifts under it.
// GC goes the same four columns, or Child's lower line would no longer meet it.
TEST_F(CentreParent, AChildOnItsParentsBorderMovesWithItsSubtree) {
    // The child's centre is column 16, four columns left of the parent's line.
    put_picture(1, 1,
                "             ┌───────────┐\n"
                "             │  Parent   │\n"
                "             └─────┬─────┘\n"
                "                   │\n"
                "         ┌─────────┴─┐\n"
                "         │   Child   │\n"
                "         └─────┬─────┘\n"
                "               │\n"
                "            ┌──┴──┐\n"
                "            │ GC  │\n"
                "            └─────┘");
    centre();
    EXPECT_EQ(chart(1, 11),
              "             ┌───────────┐\n"
              "             │  Parent   │\n"
              "             └─────┬─────┘\n"
              "                   │\n"
              "             ┌─────┴─────┐\n"
              "             │   Child   │\n"
              "             └─────┬─────┘\n"
              "                   │\n"
              "                ┌──┴──┐\n"
              "                │ GC  │\n"
              "                └─────┘");
}

// The two parents' lines come in at the corners, columns 3 and 13, so there is no single parent
// column to centre under. The line stays, and so does C under column 6, though the middle of the
// line is 8. The helper still expects a result of 1, so leaving a line alone is not a failure.
TEST_F(CentreParent, ALineFedByTwoParentsIsNotCentred) {
    const char* joined =
        "┌───┐     ┌───┐\n"
        "│ P │     │ Q │\n"
        "└─┬─┘     └─┬─┘\n"
        "  │         │\n"
        "  └──┬──────┘\n"
        "     │\n"
        "   ┌─┴─┐\n"
        "   │ C │\n"
        "   └───┘";
    put_picture(1, 1, joined);
    centre();
    EXPECT_EQ(chart(1, 9), joined);
    EXPECT_EQ(work.changed, 0);
}

}  // namespace
