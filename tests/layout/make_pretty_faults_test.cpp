// Charts Make Pretty once damaged, never finished or tidied differently each
// time, each as small as shows the fault, with what the layout makes of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "chart/grid.h"
#include "files/chart_file.h"
#include "layout/chart_guarantees.h"
#include "layout/engine/make_pretty.h"
#include "layout/engine/step_guard.h"
#include "layout/rules/centre_bottom_lines.h"
#include "layout/rules/centre_top_lines.h"
#include "layout/rules/centre_under_parents.h"
#include "layout/rules/justify_boxes.h"
#include "layout_fixture.h"

namespace {

class MakePrettyFaults : public LayoutTest {
protected:
    // A chart file of tests/layout/cases into the grid at its stored place,
    // its settings read by the run as a new run would read them.
    void load_case(const char* name) {
        std::string path = std::string(MARVELUX_SOURCE_DIR) + "/tests/layout/cases/" + name;
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr) << path;
        int code = read_chart_stream(value, file, 1, 1, 0, 1, 0);
        std::fclose(file);
        ASSERT_EQ(code, 0);
        work.settings = read_make_pretty_settings(value);
    }
    // The whole layout twice: the first keeps the chart whole and ends by
    // itself, the second finds nothing left to do. The tidied chart.
    std::string tidy_twice(int bottom, int right) {
        chart_structure before = read_grid_structure(doc());
        EXPECT_EQ(layout_chart(work), 1);
        EXPECT_NE(work.last_end, layout_end::time_limit);
        EXPECT_EQ(broken_guarantees(before, read_grid_structure(doc())), "");
        const std::string once = chart(1, bottom, right);
        EXPECT_EQ(layout_chart(work), 1);
        EXPECT_EQ(chart(1, bottom, right), once) << "a second Make Pretty changed the chart";
        return once;
    }
};

// Centring under the parent moved a group and moved it back, and its walk
// started again after every move, for ever.
TEST_F(MakePrettyFaults, AWalkWhoseMovesUndoEachOtherEnds) {
    load_case("LONGMP.CHT");
    const std::string before = chart(1, 40, 120);
    EXPECT_EQ(tidy_twice(40, 120), before);
    EXPECT_LE(work.cycles, 2);
}

// A line moved by one column left a gap where it had met the line it ends
// on, and the end joins then drew the two ends apart.
TEST_F(MakePrettyFaults, ALineMovedOneColumnStaysJoinedToTheLineItEndsOn) {
    put_picture(1, 1,
                "      ┌─┴─┐\n"
                "      │ X │\n"
                "      └┬──┘\n"
                "       │\n"
                "───────┘");
    scan();
    ASSERT_EQ(center_bottom_lines(work), 1);
    EXPECT_EQ(chart(1, 6),
              "      ┌─┴─┐\n"
              "      │ X │\n"
              "      └─┬─┘\n"
              "        │\n"
              "────────┘");
}

// The parent's line met its children's line at the corner that ends it;
// centred, that corner was left pointing up at nothing.
TEST_F(MakePrettyFaults, AChildrensLineThatEndsAtItsParentsLineIsCutBackWhenCentred) {
    put_picture(1, 21,
                "┌──┴─┐\n"
                "│ W  │\n"
                "└─┬──┘\n"
                "  │\n"
                "  └──┬─────────┬────────────┐\n"
                "     │         │            │\n"
                "┌────┴─┐   ┌───┴───┐    ┌───┴───┐\n"
                "│T     │   │U      │    │V      │\n"
                "└──────┘   └───────┘    └───────┘");
    scan();
    ASSERT_EQ(center_under_parents(work, &bottom_limit, &right_limit), 1);
    EXPECT_EQ(work.steps_undone, 0);
    EXPECT_EQ(chart(1, 9),
              "                    ┌──┴─┐\n"
              "                    │ W  │\n"
              "                    └─┬──┘\n"
              "                      │\n"
              "           ┌─────────┬┴───────────┐\n"
              "           │         │            │\n"
              "      ┌────┴─┐   ┌───┴───┐    ┌───┴───┐\n"
              "      │T     │   │U      │    │V      │\n"
              "      └──────┘   └───────┘    └───────┘");
}

// The chart was widened at the left edge for a group that then could not
// move (C stands against X): the whole chart ended up further right.
TEST_F(MakePrettyFaults, AChartWidenedForACentringThatCannotBeMadeGoesBack) {
    const char* blocked =
        "             ┌──┴──┐\n"
        "             │  P  │\n"
        "             └──┬──┘\n"
        "                │\n"
        "   ┌────────────┴──────────────────┐\n"
        "   │                               │\n"
        "┌──┴──┐                         ┌──┴──┐\n"
        "│ A   │                         │ B   │\n"
        "└─────┘                         └──┬──┘\n"
        "                                   │\n"
        "                          ┌──────┐┌┴────┐\n"
        "                          │ X    ││ C   │\n"
        "                          └──────┘└─────┘";
    put_picture(1, 1, blocked);
    scan();
    ASSERT_EQ(center_under_parents(work, &bottom_limit, &right_limit), 1);
    EXPECT_EQ(chart(1, 13), blocked);
}

// Justifying moves the first run of words in a row; centred, it landed on
// the second run of the row and wrote over it.
TEST_F(MakePrettyFaults, JustifyingKeepsEveryWordOfARow) {
    put_picture(1, 1,
                "┌──────────┐\n"
                "│ A  BBBB  │\n"
                "│ Sales    │\n"
                "└──────────┘");
    scan();
    ASSERT_EQ(justify_all_boxes(work), 1);
    EXPECT_EQ(chart(1, 4),
              "┌──────────┐\n"
              "│ A  BBBB  │\n"
              "│  Sales   │\n"
              "└──────────┘");
}

// A family shifted sideways took every row below it along, down to the
// foot of the chart: with a second band of families below, each pull met
// that band's lines and was refused, so no gap of the upper band was evened.
TEST_F(MakePrettyFaults, TheGapsOfABandAboveAnotherAreEvenedToo) {
    put_picture(1, 1,
                "  ┌───┐\n"
                "  │AP │\n"
                "  └┬──┘\n"
                "   │\n"
                "  ┌┴────┬───────────┬────────┐\n"
                "  │     │           │        │\n"
                "┌─┴─┐ ┌─┴─┐       ┌─┴─┐    ┌─┴─┐\n"
                "│A0 │ │A1 │       │A2 │    │A3 │\n"
                "└───┘ └───┘       └───┘    └───┘\n"
                "\n"
                "  ┌───┐\n"
                "  │BP │\n"
                "  └┬──┘\n"
                "   │\n"
                "  ┌┴────┬───────────┬────────┐\n"
                "  │     │           │        │\n"
                "┌─┴─┐ ┌─┴─┐       ┌─┴─┐    ┌─┴─┐\n"
                "│B0 │ │B1 │       │B2 │    │B3 │\n"
                "└───┘ └───┘       └───┘    └───┘");
    EXPECT_EQ(tidy_twice(30, 60),
              "            ┌───┐\n"
              "            │AP │\n"
              "            └─┬─┘\n"
              "              │\n"
              "  ┌───────┬───┴───┬───────┐\n"
              "  │       │       │       │\n"
              "┌─┴─┐   ┌─┴─┐   ┌─┴─┐   ┌─┴─┐\n"
              "│A0 │   │A1 │   │A2 │   │A3 │\n"
              "└───┘   └───┘   └───┘   └───┘\n"
              "\n"
              "            ┌───┐\n"
              "            │BP │\n"
              "            └─┬─┘\n"
              "              │\n"
              "  ┌───────┬───┴───┬───────┐\n"
              "  │       │       │       │\n"
              "┌─┴─┐   ┌─┴─┐   ┌─┴─┐   ┌─┴─┐\n"
              "│B0 │   │B1 │   │B2 │   │B3 │\n"
              "└───┘   └───┘   └───┘   └───┘");
}

// Twelve people drawn by hand. Each child's line goes to the middle of its
// border, the left one of the two middle columns when the box is an even
// number of columns wide, and each line of children is centred under its
// parent's line by the same rounding: under Carl and Gus, whose middle
// reports are an odd number of columns wide between two even ones, the
// parent's line meets its children's line one column before the middle
// report's line. Mending that by hand moves a line off its box's middle,
// which the next Make Pretty puts back.
TEST_F(MakePrettyFaults, TwelvePeopleDrawnByHand) {
    put_picture(1, 1,
                "                              ┌──────────────┐\n"
                "                              │  Ann Becker  │\n"
                "                              │  President   │\n"
                "                              └──────┬───────┘\n"
                "                                     │\n"
                "            ┌────────────────────────┴──┬──────────────────────┐\n"
                "            │                           │                      │\n"
                "     ┌──────┴──────┐             ┌──────┴──────┐        ┌──────┴─────┐\n"
                "     │ Carl Dawson │             │ Eve Fischer │        │ Gus Hansen │\n"
                "     │  VP Sales   │             │ VP Product  │        │ VP Finance │\n"
                "     └──────┬──────┘             └──────┬──────┘        └─────┬──────┘\n"
                "            │                           │                     │\n"
                "  ┌─────────┴┬─────────┐          ┌─────┴──────┐        ┌─────┴─┬─────────┐\n"
                "  │          │         │          │            │        │       │         │\n"
                "┌─┴────┐ ┌───┴───┐ ┌───┴──┐ ┌─────┴──┐   ┌─────┴──┐ ┌───┴──┐ ┌──┴────┐ ┌──┴───┐\n"
                "│ Ida  │ │  Jon  │ │ Kim  │ │ Lou M  │   │ Max N  │ │ Ned  │ │  Ole  │ │ Pia  │\n"
                "│North │ │ South │ │ West │ │ Plant  │   │ Design │ │Audit │ │  Tax  │ │ Pay  │\n"
                "└──────┘ └───────┘ └──────┘ └────────┘   └────────┘ └──────┘ └───────┘ └──────┘");
    EXPECT_EQ(tidy_twice(30, 120),
              "                                     ┌──────────────┐\n"
              "                                     │  Ann Becker  │\n"
              "                                     │  President   │\n"
              "                                     └──────┬───────┘\n"
              "                                            │\n"
              "              ┌─────────────────────────────┼─────────────────────────────┐\n"
              "              │                             │                             │\n"
              "       ┌──────┴──────┐               ┌──────┴──────┐                ┌─────┴──────┐\n"
              "       │ Carl Dawson │               │ Eve Fischer │                │ Gus Hansen │\n"
              "       │  VP Sales   │               │ VP Product  │                │ VP Finance │\n"
              "       └──────┬──────┘               └──────┬──────┘                └─────┬──────┘\n"
              "              │                             │                             │\n"
              "   ┌──────────┴┬──────────┐           ┌─────┴──────┐           ┌──────────┴┬──────────┐\n"
              "   │           │          │           │            │           │           │          │\n"
              "┌──┴───┐   ┌───┴───┐   ┌──┴───┐   ┌───┴────┐   ┌───┴────┐   ┌──┴───┐   ┌───┴───┐   ┌──┴───┐\n"
              "│ Ida  │   │  Jon  │   │ Kim  │   │ Lou M  │   │ Max N  │   │ Ned  │   │  Ole  │   │ Pia  │\n"
              "│North │   │ South │   │ West │   │ Plant  │   │ Design │   │Audit │   │  Tax  │   │ Pay  │\n"
              "└──────┘   └───────┘   └──────┘   └────────┘   └────────┘   └──────┘   └───────┘   └──────┘");
}

// Lines centred on their box's border where they meet the line of their
// parent or children at a junction or a corner; each case once broke the
// chart: the line it met was cut, left a stub or was not drawn out to it.
struct line_case {
    const char* fault;
    int (*stage)(layout_work& w);
    const char* before;
    const char* after;
};

TEST_F(MakePrettyFaults, LinesCentredAtAJunctionOrACornerStayJoined) {
    const line_case cases[] = {
        {"a child's line moved to the middle of its border across the junction of its parent's line "
         "(the children's line was cut back past the junction, the parent's line left hanging)",
         center_top_lines,
         "     ┌──┴──┐\n"
         "     │  P  │\n"
         "     └──┬──┘\n"
         "        │\n"
         "     ┌──┴──────────┐\n"
         "     │             │\n"
         "    ┌┴────────┐ ┌──┴─┐\n"
         "    │    Q    │ │ R  │\n"
         "    └─────────┘ └────┘",
         "     ┌──┴──┐\n"
         "     │  P  │\n"
         "     └──┬──┘\n"
         "        │\n"
         "        └┬────────┐\n"
         "         │        │\n"
         "    ┌────┴────┐ ┌─┴──┐\n"
         "    │    Q    │ │ R  │\n"
         "    └─────────┘ └────┘"},
        {"a child's line moved to the middle of its border beyond the end of its children's line "
         "(the line was not drawn out to it, the child cut off)",
         center_top_lines,
         "┌────────┐\n"
         "│ Ned 1  │\n"
         "└─────┬──┘\n"
         "      │\n"
         "      └┬─────────────┐\n"
         "       │             │\n"
         "┌──────┴─┐   ┌───────┴┐\n"
         "│ Ann 2  │   │ Eve 3  │\n"
         "└────────┘   └────────┘",
         "┌────────┐\n"
         "│ Ned 1  │\n"
         "└─────┬──┘\n"
         "      │\n"
         "    ┌─┴──────────┐\n"
         "    │            │\n"
         "┌───┴────┐   ┌───┴────┐\n"
         "│ Ann 2  │   │ Eve 3  │\n"
         "└────────┘   └────────┘"},
        {"a parent's line moved off the corner that ends its children's line "
         "(the end join drew a stub out of the old corner into nothing)",
         center_bottom_lines,
         "         ┌─────────┐\n"
         "         │  Bea 7  │\n"
         "         └────────┬┘\n"
         "                  │\n"
         "   ┌────────────┬─┘\n"
         "   │            │\n"
         "┌──┴───┐   ┌────┴──┐\n"
         "│ Vic  │   │ Fay   │\n"
         "└──────┘   └───────┘",
         "         ┌─────────┐\n"
         "         │  Bea 7  │\n"
         "         └────┬────┘\n"
         "              │\n"
         "   ┌──────────┴─┐\n"
         "   │            │\n"
         "┌──┴───┐   ┌────┴──┐\n"
         "│ Vic  │   │ Fay   │\n"
         "└──────┘   └───────┘"},
        {"a child's line moved to the column just past the corner where its parent's line ends the children's line "
         "(the corner was joined before the moved line offered it an arm, the child cut off)",
         center_top_lines,
         "        ┌─────┐\n"
         "        │  P  │\n"
         "        └──┬──┘\n"
         "           │\n"
         " ┌───────┬─┘\n"
         " │       │\n"
         "┌┴──┐ ┌──┴────────┐\n"
         "│ A │ │     B     │\n"
         "└───┘ └───────────┘",
         "        ┌─────┐\n"
         "        │  P  │\n"
         "        └──┬──┘\n"
         "           │\n"
         "  ┌────────┴┐\n"
         "  │         │\n"
         "┌─┴─┐ ┌─────┴─────┐\n"
         "│ A │ │     B     │\n"
         "└───┘ └───────────┘"},
    };
    for (const line_case& c : cases) {
        SCOPED_TRACE(c.fault);
        value = chart::blank();
        work.changed = 0;
        clear_step_counts(work);
        put_picture(1, 1, c.before);
        scan();
        ASSERT_EQ(c.stage(work), 1);
        EXPECT_EQ(work.steps_undone, 0);
        EXPECT_EQ(chart(1, 9), c.after);
    }
}

}  // namespace
