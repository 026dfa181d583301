// The tree layout: forests drawn as finished org charts, shown as pictures
// and read back by the independent structure reader; its refusals; the
// settings it takes from a chart.
#include "layout/tree_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "layout/make_pretty.h"
#include "support/chart_structure.h"
#include "support/tree_forests.h"

namespace {

// These are positions in a chart's settings table, not setting values: set(c, BRANCH, 1) writes 1
// into settings[19]. They have to agree with the order in which the chart keeps its settings, or a
// case would silently change some other setting.
enum { BRANCH = 19, LINE_LENGTH = 14, BOX_GAP = 12, MARGIN = 4, JUSTIFY_TEXT = 15, JUSTIFICATION = 16 };

// Filled by position in the picture table, as in {0, 1, 3, 1}. All four fields are ints, so
// reordering them would still compile and give every case the wrong settings.
struct look {
    // As the pictures show, branch 0 runs the line down near the parent's left edge, 1 at its
    // centre and 2 near its right edge. line_length counts the rows of each vertical run between a
    // parent, the bus and the children; gap is the blank columns between sibling boxes; margin is
    // the blank columns between a border and the widest text. So {1, 2, 0, 0} gives two-row runs,
    // boxes that touch, and Root tight in its frame.
    int branch, line_length, gap, margin;
};

// The value is narrowed to 16 bits and the entry is not range checked, so callers pass small
// values and the positions named above.
void set(chart& c, int entry, int value) { c.settings[entry].value = static_cast<int16_t>(value); }

// Settings other than these four stay as chart::blank leaves them. The chart's size matters as
// well as the look, because the layout picks shapes that fit it.
chart chart_with(const look& l, int rows = 150, int cols = 430) {
    chart c = chart::blank(rows, cols);
    set(c, BRANCH, l.branch);
    set(c, LINE_LENGTH, l.line_length);
    set(c, BOX_GAP, l.gap);
    set(c, MARGIN, l.margin);
    return c;
}

// The lines are joined with a slash, so "Director | Finance" in an outline becomes
// "Director/Finance". The result is compared with the reader's label_of, so both must join lines
// in the same way.
std::string label_text(const std::vector<std::string>& lines) {
    std::string out;
    // The slash depends on the text gathered so far, not on the line's position, so empty lines at
    // the start leave no slash behind.
    for (const std::string& line : lines) out += (out.empty() ? "" : "/") + line;
    return out;
}

// Each box as "label<parent label", from the forest.
std::multiset<std::string> families_of(const tree_forest& f) {
    // A multiset, so two boxes with the same label under the same parent count twice, and losing
    // one of them is noticed.
    std::multiset<std::string> out;
    std::vector<std::string> parent(f.boxes.size());
    // The forest lists children by index, so the links are turned round here to give each box its
    // parent's label. A root is in no child list and keeps the empty string, giving an entry such
    // as "One<".
    for (const tree_box& b : f.boxes)
        for (int k : b.children) parent[static_cast<size_t>(k)] = label_text(b.text);
    for (size_t b = 0; b < f.boxes.size(); ++b) out.insert(label_text(f.boxes[b].text) + "<" + parent[b]);
    return out;
}

// The same as the reader sees the chart.
std::multiset<std::string> families_of(const chart_structure& s) {
    std::multiset<std::string> out;
    for (size_t b = 0; b < s.boxes.size(); ++b) {
        std::string parents;
        // Parents are joined with commas instead of keeping just one. A box wired to two parents
        // then reads "X<A,B" and a box that lost its line reads "X<", and neither matches the
        // forest's entry for a child.
        for (int p : s.parents[b]) parents += (parents.empty() ? "" : ",") + label_of(s.boxes[static_cast<size_t>(p)]);
        out.insert(label_of(s.boxes[b]) + "<" + parents);
    }
    return out;
}

struct picture_case {
    const char* name;
    // Two spaces of indent make one level, and a bar separates the lines of a label. After an @,
    // the first sign styles the box and the second the lines down to its children: d is double, s
    // single and - dashed. So "T@-d" is a dashed box with double lines below.
    const char* outline;
    look settings;
    // The chart's size can decide the shape. Owner's eight leaves need 3 + 8 * 4 - 1 = 34 rows as
    // a stack, which fits 150 rows but not 20. On a bus they take 9 rows and 75 columns, which
    // fits 20 by 80.
    int rows, cols;
    // Compared character for character, so rows have no trailing blanks and the last one has no
    // newline. Leading blanks count, since they hold the boxes' positions.
    const char* picture;
};

// When drawing a new picture, a centred joint sits (width - 1) / 2 columns in from the box's left
// edge, rounded down: Owner, 9 wide, has it at 4, and Boss, 8 wide, at 3. With an even width it is
// therefore the left one of the two middle columns.
const picture_case picture_cases[] = {
    {"leaves stacked, branch line left",
     "Director | Finance\n"
     "  Ann\n"
     "  Bob | Tax\n"
     "  Cy\n",
     {0, 1, 3, 1}, 150, 430,
     "┌──────────┐\n"
     "│ Director │\n"
     "│ Finance  │\n"
     "└─┬────────┘\n"
     "  │ ┌─────┐\n"
     "  ├─┤ Ann │\n"
     "  │ └─────┘\n"
     "  │\n"
     "  │ ┌─────┐\n"
     "  ├─┤ Bob │\n"
     "  │ │ Tax │\n"
     "  │ └─────┘\n"
     "  │\n"
     "  │ ┌────┐\n"
     "  └─┤ Cy │\n"
     "    └────┘"},
    {"leaves stacked, branch line centre",
     "Director | Finance\n"
     "  Ann\n"
     "  Bob | Tax\n"
     "  Cy\n",
     {1, 1, 3, 1}, 150, 430,
     "┌──────────┐\n"
     "│ Director │\n"
     "│ Finance  │\n"
     "└────┬─────┘\n"
     "     │ ┌─────┐\n"
     "     ├─┤ Ann │\n"
     "     │ └─────┘\n"
     "     │\n"
     "     │ ┌─────┐\n"
     "     ├─┤ Bob │\n"
     "     │ │ Tax │\n"
     "     │ └─────┘\n"
     "     │\n"
     "     │ ┌────┐\n"
     "     └─┤ Cy │\n"
     "       └────┘"},
    {"leaves stacked, branch line right: the leaves hang left of it",
     "Director | Finance\n"
     "  Ann\n"
     "  Bob | Tax\n"
     "  Cy\n",
     {2, 1, 3, 1}, 150, 430,
     "┌──────────┐\n"
     "│ Director │\n"
     "│ Finance  │\n"
     "└────────┬─┘\n"
     " ┌─────┐ │\n"
     " │ Ann ├─┤\n"
     " └─────┘ │\n"
     "         │\n"
     " ┌─────┐ │\n"
     " │ Bob ├─┤\n"
     " │ Tax │ │\n"
     " └─────┘ │\n"
     "         │\n"
     "  ┌────┐ │\n"
     "  │ Cy ├─┘\n"
     "  └────┘"},
    {"a parent too narrow for the branch line left gets it at the centre",
     "Boss\n"
     "  Ann\n"
     "  Bob\n",
     {0, 1, 3, 1}, 150, 430,
     "┌──────┐\n"
     "│ Boss │\n"
     "└──┬───┘\n"
     "   │ ┌─────┐\n"
     "   ├─┤ Ann │\n"
     "   │ └─────┘\n"
     "   │\n"
     "   │ ┌─────┐\n"
     "   └─┤ Bob │\n"
     "     └─────┘"},
    {"a deep narrow chain",
     "Chief\n"
     "  Vice | President\n"
     "    Head | of Office\n"
     "      Clerk\n"
     "        Assistant\n",
     {1, 1, 3, 1}, 150, 430,
     "  ┌───────┐\n"
     "  │ Chief │\n"
     "  └───┬───┘\n"
     "      │\n"
     "┌─────┴─────┐\n"
     "│   Vice    │\n"
     "│ President │\n"
     "└─────┬─────┘\n"
     "      │\n"
     "┌─────┴─────┐\n"
     "│   Head    │\n"
     "│ of Office │\n"
     "└─────┬─────┘\n"
     "      │\n"
     "  ┌───┴───┐\n"
     "  │ Clerk │\n"
     "  └───┬───┘\n"
     "      │\n"
     "┌─────┴─────┐\n"
     "│ Assistant │\n"
     "└───────────┘"},
    {"a wide flat family on a bus where its stack would be too tall",
     "Owner\n"
     "  Al\n"
     "  Bea\n"
     "  Cal\n"
     "  Dot\n"
     "  Ed\n"
     "  Flo\n"
     "  Gus\n"
     "  Hal\n",
     {1, 1, 3, 1}, 20, 80,
     "                                ┌───────┐\n"
     "                                │ Owner │\n"
     "                                └───┬───┘\n"
     "                                    │\n"
     "  ┌─────────┬─────────┬─────────┬───┴────┬─────────┬─────────┬─────────┐\n"
     "  │         │         │         │        │         │         │         │\n"
     "┌─┴──┐   ┌──┴──┐   ┌──┴──┐   ┌──┴──┐   ┌─┴──┐   ┌──┴──┐   ┌──┴──┐   ┌──┴──┐\n"
     "│ Al │   │ Bea │   │ Cal │   │ Dot │   │ Ed │   │ Flo │   │ Gus │   │ Hal │\n"
     "└────┘   └─────┘   └─────┘   └─────┘   └────┘   └─────┘   └─────┘   └─────┘"},
    {"the same family stacked where it fits",
     "Owner\n"
     "  Al\n"
     "  Bea\n"
     "  Cal\n"
     "  Dot\n"
     "  Ed\n"
     "  Flo\n"
     "  Gus\n"
     "  Hal\n",
     {1, 1, 3, 1}, 150, 430,
     "┌───────┐\n"
     "│ Owner │\n"
     "└───┬───┘\n"
     "    │ ┌────┐\n"
     "    ├─┤ Al │\n"
     "    │ └────┘\n"
     "    │\n"
     "    │ ┌─────┐\n"
     "    ├─┤ Bea │\n"
     "    │ └─────┘\n"
     "    │\n"
     "    │ ┌─────┐\n"
     "    ├─┤ Cal │\n"
     "    │ └─────┘\n"
     "    │\n"
     "    │ ┌─────┐\n"
     "    ├─┤ Dot │\n"
     "    │ └─────┘\n"
     "    │\n"
     "    │ ┌────┐\n"
     "    ├─┤ Ed │\n"
     "    │ └────┘\n"
     "    │\n"
     "    │ ┌─────┐\n"
     "    ├─┤ Flo │\n"
     "    │ └─────┘\n"
     "    │\n"
     "    │ ┌─────┐\n"
     "    ├─┤ Gus │\n"
     "    │ └─────┘\n"
     "    │\n"
     "    │ ┌─────┐\n"
     "    └─┤ Hal │\n"
     "      └─────┘"},
    {"two-line and one-line labels mixed",
     "Chair | Board\n"
     "  Ann | Sales\n"
     "    Amy\n"
     "    Abe | Deals\n"
     "  Bob\n"
     "    Bo\n"
     "  Cy | Legal\n",
     {1, 1, 3, 1}, 150, 430,
     "            ┌───────┐\n"
     "            │ Chair │\n"
     "            │ Board │\n"
     "            └───┬───┘\n"
     "                │\n"
     "    ┌───────────┴─┬──────────┐\n"
     "    │             │          │\n"
     "┌───┴───┐      ┌──┴──┐   ┌───┴───┐\n"
     "│  Ann  │      │ Bob │   │  Cy   │\n"
     "│ Sales │      └──┬──┘   │ Legal │\n"
     "└───┬───┘         │      └───────┘\n"
     "    │ ┌─────┐   ┌─┴──┐\n"
     "    ├─┤ Amy │   │ Bo │\n"
     "    │ └─────┘   └────┘\n"
     "    │\n"
     "    │ ┌───────┐\n"
     "    └─┤  Abe  │\n"
     "      │ Deals │\n"
     "      └───────┘"},
    {"double and dashed lines and boxes kept",
     "P@dd\n"
     "  Q@s-\n"
     "    R\n"
     "    S\n"
     "  T@-d\n"
     "    U@ds\n"
     "    V\n"
     "      W\n",
     {1, 1, 3, 1}, 150, 430,
     "        ╔═══╗\n"
     "        ║ P ║\n"
     "        ╚═╦═╝\n"
     "          ║\n"
     "  ╔═══════╩═══════╗\n"
     "  ║               ║\n"
     "┌─╨─┐           ┌·╨·┐\n"
     "│ Q │           ∙ T ∙\n"
     "└─┬─┘           └·╥·┘\n"
     "  ∙ ┌───┐         ║\n"
     "  ├·┤ R │     ╔═══╩═══╗\n"
     "  ∙ └───┘     ║       ║\n"
     "  ∙         ╔═╩═╗   ┌─╨─┐\n"
     "  ∙ ┌───┐   ║ U ║   │ V │\n"
     "  └·┤ S │   ╚═══╝   └─┬─┘\n"
     "    └───┘             │\n"
     "                    ┌─┴─┐\n"
     "                    │ W │\n"
     "                    └───┘"},
    {"a forest of two trees",
     "One\n"
     "  a\n"
     "  b\n"
     "Two | Trees\n"
     "  c\n"
     "    d\n"
     "    e\n",
     {1, 1, 3, 1}, 150, 430,
     "┌─────┐      ┌───────┐\n"
     "│ One │      │  Two  │\n"
     "└──┬──┘      │ Trees │\n"
     "   │ ┌───┐   └───┬───┘\n"
     "   ├─┤ a │       │\n"
     "   │ └───┘     ┌─┴─┐\n"
     "   │           │ c │\n"
     "   │ ┌───┐     └─┬─┘\n"
     "   └─┤ b │       │\n"
     "     └───┘   ┌───┴───┐\n"
     "             │       │\n"
     "           ┌─┴─┐   ┌─┴─┐\n"
     "           │ d │   │ e │\n"
     "           └───┘   └───┘"},
    {"a subtree packed under its elder sibling's box",
     "Top\n"
     "  Wide Leaf Box\n"
     "  B\n"
     "    Long Child Left\n"
     "    C\n",
     {1, 1, 3, 1}, 150, 430,
     "            ┌─────┐\n"
     "            │ Top │\n"
     "            └──┬──┘\n"
     "               │\n"
     "        ┌──────┴──────┐\n"
     "        │             │\n"
     "┌───────┴───────┐   ┌─┴─┐\n"
     "│ Wide Leaf Box │   │ B │\n"
     "└───────────────┘   └─┬─┘\n"
     "                      │\n"
     "               ┌──────┴───────┐\n"
     "               │              │\n"
     "      ┌────────┴────────┐   ┌─┴─┐\n"
     "      │ Long Child Left │   │ C │\n"
     "      └─────────────────┘   └───┘"},
    {"trees too wide side by side start a row of their own",
     "Alpha\n"
     "  a1\n"
     "  a2\n"
     "Beta\n"
     "  b1\n"
     "  b2\n"
     "Gamma\n"
     "  g1\n"
     "  g2\n",
     {1, 1, 3, 1}, 40, 30,
     "┌───────┐   ┌──────┐\n"
     "│ Alpha │   │ Beta │\n"
     "└───┬───┘   └──┬───┘\n"
     "    │ ┌────┐   │ ┌────┐\n"
     "    ├─┤ a1 │   ├─┤ b1 │\n"
     "    │ └────┘   │ └────┘\n"
     "    │          │\n"
     "    │ ┌────┐   │ ┌────┐\n"
     "    └─┤ a2 │   └─┤ b2 │\n"
     "      └────┘     └────┘\n"
     "\n"
     "\n"
     "\n"
     "  ┌───────┐\n"
     "  │ Gamma │\n"
     "  └───┬───┘\n"
     "      │\n"
     "  ┌───┴────┐\n"
     "  │        │\n"
     "┌─┴──┐   ┌─┴──┐\n"
     "│ g1 │   │ g2 │\n"
     "└────┘   └────┘"},
    {"longer connectors, no gap, no margin",
     "Root\n"
     "  A\n"
     "  B\n",
     {1, 2, 0, 0}, 150, 430,
     "┌────┐\n"
     "│Root│\n"
     "└─┬──┘\n"
     "  │\n"
     "  │\n"
     " ┌┴─┐\n"
     " │  │\n"
     " │  │\n"
     "┌┴┐┌┴┐\n"
     "│A││B│\n"
     "└─┘└─┘"},

};

TEST(TreeLayout, ShapesAsPictures) {
    for (const picture_case& t : picture_cases) {
        // Adds the case's name to any failure below, since all cases share one test body.
        SCOPED_TRACE(t.name);
        // A new chart for each case, because both the layout and Make Pretty write into it.
        chart c = chart_with(t.settings, t.rows, t.cols);
        const tree_forest forest = forest_from_outline(t.outline);
        const tree_result r = lay_out_forest(forest, c, 1, 1);
        // ASSERT leaves the whole test, so one refused layout also stops the cases after it. The
        // EXPECTs below let the loop go on.
        ASSERT_TRUE(r.ok) << r.error;
        // Takes the whole chart, not just the area of the picture, so a stray mark elsewhere shows
        // up too. It must be read before Make Pretty runs, as it is the reference for the last
        // check.
        const std::string drawn = chart_text(c, 1, 1, c.rows, c.cols);
        EXPECT_EQ(drawn, t.picture);
        // Read back: every box with its text under its own parent, no loose end.
        const chart_structure s = read_chart_structure(chart_cells(c, 1, 1, c.rows, c.cols));
        // This does not depend on the picture: if a wrong drawing were pasted into the table as
        // the expected one, a child joined to the wrong parent would still fail here.
        EXPECT_EQ(families_of(s), families_of(forest));
        // The families can match while a spare line hangs from a box and leads nowhere, so that is
        // checked on its own.
        EXPECT_TRUE(s.loose_ends.empty());
        // A finished chart: Make Pretty finds nothing to do.
        make_pretty_chart(c);
        // Compared with what was drawn rather than with the expected picture, so a failure here
        // means that Make Pretty changed something, even when the picture check has failed as
        // well.
        EXPECT_EQ(chart_text(c, 1, 1, c.rows, c.cols), drawn);
    }
}

}  // namespace
