// Shifting boxes sideways: where the boundary runs, how the lines that cross
// it are stretched or shortened, and when a shift is refused.
#include "layout/rules/shift_sideways.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "layout_fixture.h"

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

TEST_F(ShiftSideways, PushingAChildRightOfTheStemStretchesTheBusAtItsJunction) {
    put_picture(1, 1, family);
    scan();
    ASSERT_EQ(push_box_right(work, 2, slot_at(7, 19)), 1);
    EXPECT_EQ(chart(1, 13),
              "               ┌──────┐\n"
              "               │Parent│\n"
              "               └──┬───┘\n"
              "                  │\n"
              "       ┌──────────┴────┬──────────┐\n"
              "       │               │          │\n"
              "    ┌──┴──┐         ┌──┴──┐    ┌──┴──┐\n"
              "    │  A  │         │  B  │    │  C  │\n"
              "    └──┬──┘         └─────┘    └─────┘\n"
              "       │\n"
              "    ┌──┴──┐\n"
              "    │ A1  │\n"
              "    └─────┘");
    EXPECT_EQ(work.changed, 1);
}

TEST_F(ShiftSideways, PushingAChildLeftOfTheStemTakesTheParentAlong) {
    put_picture(1, 1, family);
    scan();
    ASSERT_EQ(push_box_right(work, 2, slot_at(7, 5)), 1);
    // Everything hangs on that boundary: the whole family moves.
    std::string moved;
    for (const char* p = family; *p;) {
        moved += "  ";
        while (*p && *p != '\n') moved += *p++;
        if (*p) moved += *p++;
    }
    EXPECT_EQ(chart(1, 13), moved);
}

TEST_F(ShiftSideways, PushingTheRightmostChildLengthensTheBusBeforeItsCorner) {
    put_picture(1, 1, family);
    scan();
    ASSERT_EQ(push_box_right(work, 2, slot_at(7, 30)), 1);
    EXPECT_EQ(chart(5, 9),
              "       ┌──────────┴──┬────────────┐\n"
              "       │             │            │\n"
              "    ┌──┴──┐       ┌──┴──┐      ┌──┴──┐\n"
              "    │  A  │       │  B  │      │  C  │\n"
              "    └──┬──┘       └─────┘      └─────┘");
    EXPECT_EQ(chart(1, 4),
              "               ┌──────┐\n"
              "               │Parent│\n"
              "               └──┬───┘\n"
              "                  │");
}

TEST_F(ShiftSideways, AChildOnItsParentsBorderTakesTheParentAndTheClimbGoesOn) {
    put_picture(1, 1,
                " ┌───────┐\n"
                " │ Grand │\n"
                " └───┬───┘\n"
                "  ┌──┴───────┐\n"
                "┌─┴─┐     ┌──┴───┐\n"
                "│ X │     │Parent│\n"
                "└───┘     └──┬───┘\n"
                "             │\n"
                "          ┌──┴──┐\n"
                "          │Child│\n"
                "          └─────┘");
    scan();
    ASSERT_EQ(push_box_right(work, 2, slot_at(10, 12)), 1);
    EXPECT_EQ(chart(1, 11),
              " ┌───────┐\n"
              " │ Grand │\n"
              " └───┬───┘\n"
              "  ┌──┴─────────┐\n"
              "┌─┴─┐       ┌──┴───┐\n"
              "│ X │       │Parent│\n"
              "└───┘       └──┬───┘\n"
              "               │\n"
              "            ┌──┴──┐\n"
              "            │Child│\n"
              "            └─────┘");
}

TEST_F(ShiftSideways, PullingAChildLeftShortensTheBusAndEmptiesTheRowEnds) {
    put_picture(1, 1, family);
    scan();
    ASSERT_EQ(pull_box_left(work, 3, slot_at(7, 30)), 1);
    EXPECT_EQ(chart(5, 9),
              "       ┌──────────┴──┬───────┐\n"
              "       │             │       │\n"
              "    ┌──┴──┐       ┌──┴──┐ ┌──┴──┐\n"
              "    │  A  │       │  B  │ │  C  │\n"
              "    └──┬──┘       └─────┘ └─────┘");
    EXPECT_EQ(work.changed, 1);
    // Every moved row ends in spaces.
    for (int r = 1; r <= 9; ++r)
        for (int c = value.cols - 2; c <= value.cols; ++c) EXPECT_EQ(*grid_cell(value, r, c), 0x20) << r << "," << c;
}

TEST_F(ShiftSideways, RefusedShiftsChangeNothing) {
    struct refusal {
        const char* what;
        int pull;  // 1 pull left, 0 push right
        int n;
    };
    const refusal cases[] = {
        {"a pull onto a label beside the line", 1, 3},
        {"a pull onto the stem of the parent", 1, 3},
        {"a push with no room at the right edge", 0, 2},
        {"a pull past column 1", 1, 5},
    };
    for (const refusal& t : cases) {
        SCOPED_TRACE(t.what);
        clear_rect(value, 1, 1, value.rows, value.cols);
        put_picture(1, 1, family);
        int slot_row = 7, slot_col = 30;
        std::string what = t.what;
        if (what == "a pull onto a label beside the line") put_picture(6, 31, "x");
        if (what == "a pull onto the stem of the parent") slot_col = 19;
        if (what == "a push with no room at the right edge") put_picture(12, value.cols - 1, "z");
        if (what == "a pull past column 1") slot_col = 5;
        scan();
        std::string before = grid_picture(1, 1, 13, value.cols);
        work.changed = 0;
        int slot = slot_at(slot_row, slot_col);
        ASSERT_NE(slot, 0);
        EXPECT_EQ(t.pull ? pull_box_left(work, t.n, slot) : push_box_right(work, t.n, slot), 0);
        EXPECT_EQ(grid_picture(1, 1, 13, value.cols), before);
        EXPECT_EQ(work.changed, 0);
    }
}

TEST_F(ShiftSideways, TheBusIsStretchedWithItsOwnLineType) {
    struct stretch {
        const char* what;
        const char* bus;
        const char* stretched;
    };
    const stretch cases[] = {
        {"single", "───┬───┐", "─────┬───┐"},
        {"double", "═══╦═══╗", "═════╦═══╗"},
        {"dashed", "···┬···┐", "·····┬···┐"},
    };
    for (const stretch& t : cases) {
        SCOPED_TRACE(t.what);
        clear_rect(value, 1, 1, value.rows, value.cols);
        put_picture(1, 1, t.bus);
        put_picture(2, 1,
                    "   │\n"
                    " ┌─┴─┐\n"
                    " │ X │\n"
                    " └───┘");
        // The double bus has a double stem, which meets the box's single top.
        if (std::string(t.what) == "double") put_picture(2, 4, "║\n╨");
        scan();
        ASSERT_EQ(push_box_right(work, 2, slot_at(4, 3)), 1);
        EXPECT_EQ(chart(1, 1), t.stretched);
        EXPECT_EQ(*grid_cell(value, 2, 6), std::string(t.what) == "double" ? 0xBA : 0xB3);
    }
}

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

// A family right of the box that reaches below it moves whole. K has no
// subtree, so the group found below it is S's; T's family reaches lower
// than S's, and its lower rows were left behind, cut off from T.
TEST_F(ShiftSideways, AFamilyRightOfTheBoxReachingBelowItMovesWhole) {
    const char* chart_before =
        "         ┌──┴──┐\n"
        "         │  P  │\n"
        "         └──┬──┘\n"
        "   ┌────────┴───┬──────────┐\n"
        "┌──┴──┐     ┌───┴─┐     ┌──┴──┐\n"
        "│  K  │     │  S  │     │  T  │\n"
        "└─────┘     └──┬──┘     └──┬──┘\n"
        "               │           │\n"
        "            ┌──┴──┐        │\n"
        "            │  X  │        │\n"
        "            └─────┘        │\n"
        "                        ┌──┴──┐\n"
        "                        │  Y  │\n"
        "                        └─────┘";
    put_picture(1, 3, chart_before);
    scan();
    ASSERT_EQ(push_box_right(work, 2, slot_at(6, 4)), 1);
    // K is left of P's line, so P and everything right of K move with it:
    // the whole chart, two columns on.
    EXPECT_EQ(chart(1, 14, 40),
              "             ┌──┴──┐\n"
              "             │  P  │\n"
              "             └──┬──┘\n"
              "       ┌────────┴───┬──────────┐\n"
              "    ┌──┴──┐     ┌───┴─┐     ┌──┴──┐\n"
              "    │  K  │     │  S  │     │  T  │\n"
              "    └─────┘     └──┬──┘     └──┬──┘\n"
              "                   │           │\n"
              "                ┌──┴──┐        │\n"
              "                │  X  │        │\n"
              "                └─────┘        │\n"
              "                            ┌──┴──┐\n"
              "                            │  Y  │\n"
              "                            └─────┘");
}

// A branch below the box that the boundary cuts is stretched with its own
// piece, as the lines above it are, instead of opening a gap in it.
TEST_F(ShiftSideways, ABranchBelowTheBoxIsStretchedNotCut) {
    put_picture(1, 1,
                "  │  ┌────┐\n"
                "  ├──┤ A  │\n"
                "  │  └────┘\n"
                "  │   ┌────┐\n"
                "  └───┤ B  │\n"
                "      └────┘");
    scan();
    ASSERT_EQ(push_box_right(work, 2, slot_at(2, 7)), 1);
    EXPECT_EQ(chart(1, 6, 30),
              "  │    ┌────┐\n"
              "  ├────┤ A  │\n"
              "  │    └────┘\n"
              "  │     ┌────┐\n"
              "  └─────┤ B  │\n"
              "        └────┘");
}

// Below the box, a box that reaches across its left column goes whole with
// the side its middle is on: X belongs to Z's family and stays as it is
// while M is pulled left; the row shift cut it in two.
TEST_F(ShiftSideways, ABoxBelowAcrossTheBoundaryGoesWhole) {
    put_picture(1, 1,
                "          ┌─────┐\n"
                "          │  T  │\n"
                "          └──┬──┘\n"
                "   ┌─────────┴──────┬───────┐\n"
                "┌──┴──┐          ┌──┴──┐ ┌──┴──┐\n"
                "│  Z  │          │  M  │ │  B  │\n"
                "└──┬──┘          └─────┘ └─────┘\n"
                "   │\n"
                "   └───────┐\n"
                "     ┌─────┴──────┐\n"
                "     │     X      │\n"
                "     └────────────┘");
    scan();
    ASSERT_EQ(pull_box_left(work, 3, slot_at(6, 20)), 1);
    EXPECT_EQ(chart(1, 12, 40),
              "          ┌─────┐\n"
              "          │  T  │\n"
              "          └──┬──┘\n"
              "   ┌─────────┴───┬───────┐\n"
              "┌──┴──┐       ┌──┴──┐ ┌──┴──┐\n"
              "│  Z  │       │  M  │ │  B  │\n"
              "└──┬──┘       └─────┘ └─────┘\n"
              "   │\n"
              "   └───────┐\n"
              "     ┌─────┴──────┐\n"
              "     │     X      │\n"
              "     └────────────┘");
}

}  // namespace
