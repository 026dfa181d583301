// The tree layout: forests drawn as finished org charts, shown as pictures
// and read back by the independent structure reader; its refusals; the
// settings it takes from a chart.
#include "layout/tree/tree_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "layout/engine/make_pretty.h"
#include "support/chart_structure.h"
#include "support/tree_forests.h"

namespace {

// Draws small forests into charts with lay_out_forest and compares the cells and the returned
// tree_result with expected values. Drawing cases come from outlines, hand-built boxes or seeds;
// the chart carries the settings in, since the call takes just a forest, a chart and an origin. A
// drawing is checked twice over, as text against a picture and through the structure reader, so a
// mistake in one view is not hidden by the other. Refusals are checked by their exact message and
// by the chart staying blank. Drawing changes the chart in place, so cases that must not affect
// each other each start from a fresh one.
enum { BRANCH = 19, LINE_LENGTH = 14, BOX_GAP = 12, MARGIN = 4, JUSTIFY_TEXT = 15, JUSTIFICATION = 16 };

// Filled by position, as in {0, 1, 3, 1}, so the order of the fields matters: they are all ints,
// and two swapped ones would still compile. {1, 2, 0, 0} means branch position 1, connectors of
// two cells, no gap between boxes and no margin inside them.
struct look {
    int branch, line_length, gap, margin;
};

// Stores the value as it is, without holding it to the entry's range. The tests of the ranges
// depend on that, since they put in values such as 40 or -5 and expect tree_settings_of to do the
// holding.
void set(chart& c, int entry, int value) { c.settings[entry].value = static_cast<int16_t>(value); }

// Sets the four entries of the look and leaves the rest, the text justification among them, as
// chart::blank made them. The size matters as much as the look: too few rows turn a stack into a
// bus, and too few columns send a tree to a new row.
chart chart_with(const look& l, int rows = 150, int cols = 430) {
    chart c = chart::blank(rows, cols);
    set(c, BRANCH, l.branch);
    set(c, LINE_LENGTH, l.line_length);
    set(c, BOX_GAP, l.gap);
    set(c, MARGIN, l.margin);
    return c;
}

// Joins the lines of a label with a slash, so "Director" over "Finance" becomes
// "Director/Finance". The result is compared with what label_of gives for a box read from the
// chart, so both must join lines in the same way.
std::string label_text(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : "/") + line;
    return out;
}

// Each box as "label<parent label", from the forest.
std::multiset<std::string> families_of(const tree_forest& f) {
    // A multiset, because the reader numbers boxes in its own order and two boxes may carry the
    // same label under the same parent. Order is dropped while repeats still count.
    std::multiset<std::string> out;
    // A root is nobody's child, so its entry stays empty and it comes out as "Director/Finance<",
    // while its leaf Ann gives "Ann<Director/Finance". The child indexes are used unchecked, so
    // the forest must be a valid one.
    std::vector<std::string> parent(f.boxes.size());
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
        // The reader may find several parents for one box, and all of them are joined with commas.
        // A box wrongly tied to two parents thus gives a string such as "C<P,Q", which matches no
        // entry of a forest with plain labels, instead of passing on the strength of one right
        // parent.
        for (int p : s.parents[b]) parents += (parents.empty() ? "" : ",") + label_of(s.boxes[static_cast<size_t>(p)]);
        out.insert(label_of(s.boxes[b]) + "<" + parents);
    }
    return out;
}

// One drawing and the chart it is made in. In the outline two spaces of indent go one level down
// and a bar separates text lines. After an @ the first letter is the box's border and the second
// the line to its children: "T@-d" is a dashed box with a double line below it. The picture has no
// blanks at the ends of its rows and no newline after its last row.
struct picture_case {
    const char* name;
    const char* outline;
    look settings;
    int rows, cols;
    const char* picture;
};

// Several cases come in pairs around a limit, so change their numbers together. The eight leaves
// of Owner need 3 + 8 * 3 + 7 = 34 rows as a stack, too many for 20 rows but not for 150; on a bus
// they take 54 columns of boxes and 7 gaps of 3, which is 75 of the 80 columns. Trees A and B need
// 5 + 3 + 5 = 13 columns, so they share a row at 13 and part at 12.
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

    {"leaves under a wider parent stay on their bus: a stack would not make the chart narrower",
     "A parent wider than its family\n"
     "  X\n"
     "  Y\n",
     {1, 1, 3, 1}, 150, 430,
     "┌────────────────────────────────┐\n"
     "│ A parent wider than its family │\n"
     "└───────────────┬────────────────┘\n"
     "                │\n"
     "            ┌───┴───┐\n"
     "            │       │\n"
     "          ┌─┴─┐   ┌─┴─┐\n"
     "          │ X │   │ Y │\n"
     "          └───┘   └───┘"},
    {"families of leaves too tall to stack in the chart go on buses together",
     "Boss\n"
     "  A\n"
     "    a\n"
     "    b\n"
     "    c\n"
     "    d\n"
     "  B\n"
     "    e\n"
     "    f\n"
     "    g\n"
     "    h\n",
     {1, 1, 3, 1}, 20, 80,
     "                           ┌──────┐\n"
     "                           │ Boss │\n"
     "                           └──┬───┘\n"
     "                              │\n"
     "              ┌───────────────┴───────────────┐\n"
     "              │                               │\n"
     "            ┌─┴─┐                           ┌─┴─┐\n"
     "            │ A │                           │ B │\n"
     "            └─┬─┘                           └─┬─┘\n"
     "              │                               │\n"
     "  ┌───────┬───┴───┬───────┐       ┌───────┬───┴───┬───────┐\n"
     "  │       │       │       │       │       │       │       │\n"
     "┌─┴─┐   ┌─┴─┐   ┌─┴─┐   ┌─┴─┐   ┌─┴─┐   ┌─┴─┐   ┌─┴─┐   ┌─┴─┐\n"
     "│ a │   │ b │   │ c │   │ d │   │ e │   │ f │   │ g │   │ h │\n"
     "└───┘   └───┘   └───┘   └───┘   └───┘   └───┘   └───┘   └───┘"},
    {"branch line left on a parent nine columns wide: two inside its left corner, its centre being two columns past that",
     "Chief\n  Ann\n  Bob\n",
     {0, 1, 3, 1}, 150, 430,
     "┌───────┐\n"
     "│ Chief │\n"
     "└─┬─────┘\n"
     "  │ ┌─────┐\n"
     "  ├─┤ Ann │\n"
     "  │ └─────┘\n"
     "  │\n"
     "  │ ┌─────┐\n"
     "  └─┤ Bob │\n"
     "    └─────┘"},
    {"branch line left on a parent eight columns wide: at its centre, one column past two inside its left corner",
     "Head\n  Ann\n  Bob\n",
     {0, 1, 3, 1}, 150, 430,
     "┌──────┐\n"
     "│ Head │\n"
     "└──┬───┘\n"
     "   │ ┌─────┐\n"
     "   ├─┤ Ann │\n"
     "   │ └─────┘\n"
     "   │\n"
     "   │ ┌─────┐\n"
     "   └─┤ Bob │\n"
     "     └─────┘"},
    {"branch line right on a parent eight columns wide: two inside its right corner, the leaves on its left",
     "Head\n  Ann\n  Bob\n",
     {2, 1, 3, 1}, 150, 430,
     "   ┌──────┐\n"
     "   │ Head │\n"
     "   └────┬─┘\n"
     "┌─────┐ │\n"
     "│ Ann ├─┤\n"
     "└─────┘ │\n"
     "        │\n"
     "┌─────┐ │\n"
     "│ Bob ├─┘\n"
     "└─────┘"},
    {"branch line right on a parent seven columns wide: at its centre, two inside the right corner being left of it",
     "Cyd\n  Ann\n  Bob\n",
     {2, 1, 3, 1}, 150, 430,
     "┌─────┐\n"
     "│ Cyd │\n"
     "└──┬──┘\n"
     "   │ ┌─────┐\n"
     "   ├─┤ Ann │\n"
     "   │ └─────┘\n"
     "   │\n"
     "   │ ┌─────┐\n"
     "   └─┤ Bob │\n"
     "     └─────┘"},
    {"a bus whose drops are an even number of columns apart: the parent's line at its middle",
     "P\n  A\n    a\n  Bb\n",
     {1, 1, 3, 1}, 150, 430,
     "    ┌───┐\n"
     "    │ P │\n"
     "    └─┬─┘\n"
     "      │\n"
     "  ┌───┴───┐\n"
     "  │       │\n"
     "┌─┴─┐   ┌─┴──┐\n"
     "│ A │   │ Bb │\n"
     "└─┬─┘   └────┘\n"
     "  │\n"
     "┌─┴─┐\n"
     "│ a │\n"
     "└───┘"},
    {"a bus whose drops are an odd number of columns apart: the parent's line at the left of its two middles",
     "P\n  A\n    a\n  Bbb\n",
     {1, 1, 3, 1}, 150, 430,
     "    ┌───┐\n"
     "    │ P │\n"
     "    └─┬─┘\n"
     "      │\n"
     "  ┌───┴────┐\n"
     "  │        │\n"
     "┌─┴─┐   ┌──┴──┐\n"
     "│ A │   │ Bbb │\n"
     "└─┬─┘   └─────┘\n"
     "  │\n"
     "┌─┴─┐\n"
     "│ a │\n"
     "└───┘"},
    {"two trees exactly as wide as the chart stand side by side",
     "A\nB\n",
     {1, 1, 3, 1}, 20, 13,
     "┌───┐   ┌───┐\n"
     "│ A │   │ B │\n"
     "└───┘   └───┘"},
    {"two trees one column wider than the chart: the second starts a row of its own",
     "A\nB\n",
     {1, 1, 3, 1}, 20, 12,
     "┌───┐\n"
     "│ A │\n"
     "└───┘\n"
     "\n"
     "\n"
     "\n"
     "┌───┐\n"
     "│ B │\n"
     "└───┘"},
};

// Takes each case through outline, forest, drawing and reading back. A refused layout ends the
// whole test at the ASSERT, leaving later cases unrun, while a wrong picture is reported and the
// loop goes on; the trace names the case in either event.
TEST(TreeLayout, ShapesAsPictures) {
    for (const picture_case& t : picture_cases) {
        SCOPED_TRACE(t.name);
        chart c = chart_with(t.settings, t.rows, t.cols);
        const tree_forest forest = forest_from_outline(t.outline);
        const tree_result r = lay_out_forest(forest, c, 1, 1);
        ASSERT_TRUE(r.ok) << r.error;
        // Takes the text of the whole chart and not just of the reported area, so a stray cell
        // anywhere spoils the match. It must be taken before make_pretty_chart runs, because that
        // works on the same chart and the last check needs the earlier state.
        const std::string drawn = chart_text(c, 1, 1, c.rows, c.cols);
        EXPECT_EQ(drawn, t.picture);
        // Read back: every box with its text under its own parent, no loose end.
        const chart_structure s = read_chart_structure(chart_cells(c, 1, 1, c.rows, c.cols));
        // Matching pictures alone would not show that the lines join the right boxes in the
        // reader's eyes. This compares label and parent for all boxes, using the two overloads of
        // families_of.
        EXPECT_EQ(families_of(s), families_of(forest));
        EXPECT_TRUE(s.loose_ends.empty());
        // A finished chart: Make Pretty finds nothing to do.
        make_pretty_chart(c);
        EXPECT_EQ(chart_text(c, 1, 1, c.rows, c.cols), drawn);
    }
}

// Blank means code 0, so even a written space counts as drawing. That makes the check strict
// enough to catch a refusal that had already filled in part of a box. A chart with an empty cell
// vector also passes.
bool blank_chart(const chart& c) {
    return std::all_of(c.cells.begin(), c.cells.end(), [](uint8_t code) { return code == 0; });
}

// Makes a box with one text line and leaves its border and line types at the defaults of tree_box.
// The children are indexes into the boxes of the forest it will be put in, and nothing here checks
// them, which lets the refusal cases name boxes that do not exist.
tree_box box_of(const char* text, std::vector<int> children = {}) {
    tree_box b;
    b.text = {text};
    b.children = std::move(children);
    return b;
}

// The forest is written in place as {{boxes}, {roots}}, so {{box_of("P", {5})}, {0}} is one box
// whose child is number 5, with box 0 as root.
struct refusal_case {
    const char* name;
    tree_forest forest;
    const char* error;
};

TEST(TreeLayout, RefusesForestsThatAreNoForests) {
    tree_box two_lines = box_of("Ann");
    // A hex escape in a C++ string takes in all the hex digits that follow it. It ends after C4
    // here because l is not one; with a letter from a to f next, the string would have to be
    // split.
    two_lines.text.push_back("S\xC4les");
    tree_box bell = box_of("Bo\x07");
    tree_box none;
    tree_box double_line = box_of("D");
    // 3 is the first value above the range 0-2, and the -1 given to the border below is the first
    // one under it, so the two cases test opposite ends of the ranges.
    double_line.lines = 3;
    tree_box odd_box = box_of("E");
    odd_box.border = -1;
    // The last cases differ in how often a box is reached. With two parents, or as both root and
    // child, a box is counted twice; "Lost" is counted nowhere. In the ring, boxes 1 and 2 are
    // each the child of exactly one box, so counting alone finds nothing wrong, yet no root leads
    // to them.
    const refusal_case cases[] = {
        {"a line character in the text", {{box_of("P", {1}), two_lines}, {0}},
         "box 1: text line 2 holds code 0xC4, which is no text"},
        {"a control code in the text", {{bell}, {0}}, "box 0: text line 1 holds code 0x07, which is no text"},
        {"no text lines", {{none}, {0}}, "box 0: no text"},
        {"a line type past dashed", {{double_line}, {0}}, "box 0: line type 3 is not 0-2"},
        {"a box type below single", {{odd_box}, {0}}, "box 0: box type -1 is not 0-2"},
        {"a child that is no box", {{box_of("P", {5})}, {0}}, "box 0: child 5 is no box"},
        {"a root that is no box", {{box_of("P")}, {1}}, "root 1 is no box"},
        {"a box with two parents", {{box_of("P", {2}), box_of("Q", {2}), box_of("C")}, {0, 1}},
         "box 2: it is in the forest 2 times"},
        {"a root that hangs from a box", {{box_of("P", {1}), box_of("C")}, {0, 1}}, "box 1: it is in the forest 2 times"},
        {"a box in no tree", {{box_of("P"), box_of("Lost")}, {0}}, "box 1: it is in no tree"},
        {"a ring", {{box_of("P"), box_of("A", {2}), box_of("B", {1})}, {0}}, "box 1: it hangs below itself"},
    };
    for (const refusal_case& t : cases) {
        SCOPED_TRACE(t.name);
        // A new chart for each case, so that the blank check at the end speaks for this refusal
        // alone.
        chart c = chart::blank();
        const tree_result r = lay_out_forest(t.forest, c, 1, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, t.error);
        EXPECT_TRUE(blank_chart(c));
    }
}

// A family of leaves may hang on a side line only when the first leaf's
// branch, at the middle row of its side, is no further below the parent's
// border than a connector is long: the leaf may not reach up beside its
// parent. A leaf of three text lines has its middle row two rows below its
// top, one of one or two text lines one row below.
TEST(TreeLayout, LeavesHangOnASideLineOnlyWhenTheFirstBranchIsAConnectorBelow) {
    struct side_line_case {
        const char* name;
        std::vector<std::string> first_leaf;
        int line_length;
        bool stacked;
    };
    // Boss ends at row 3. With a connector of one cell at row 4 the first branch is at row 5. A
    // leaf of two text lines then has its top at row 4, just below Boss, but one of three lines
    // would have it at row 3, level with the border of Boss, so the family goes on a bus. A
    // connector of two cells moves the branch to row 6 and the top back to row 4.
    const side_line_case cases[] = {
        {"middle row one below the top, connectors of one cell", {"Ann", "Sales"}, 1, true},
        {"middle row two below the top, connectors of one cell", {"Ann", "Sales", "North"}, 1, false},
        {"middle row two below the top, connectors of two cells", {"Ann", "Sales", "North"}, 2, true},
    };
    for (const side_line_case& t : cases) {
        SCOPED_TRACE(t.name);
        tree_forest forest;
        forest.boxes = {box_of("Boss", {1, 2}), box_of("Ann"), box_of("Bob")};
        // Replaces the one-line text from box_of, as the first leaf alone decides whether the
        // stack can start; Bob stays the same in all cases.
        forest.boxes[1].text = t.first_leaf;
        forest.roots = {0};
        // The chart keeps its large default size, so lack of room cannot be what puts the family
        // on a bus.
        chart c = chart_with({1, t.line_length, 3, 1});
        const tree_result r = lay_out_forest(forest, c, 1, 1);
        ASSERT_TRUE(r.ok) << r.error;
        // The stacked flags are indexed by box like the forest, and box 0 is Boss, the parent
        // whose family is being placed.
        EXPECT_EQ(r.layout.stacked[0], t.stacked);
    }
}

TEST(TreeLayout, RefusesWhatDoesNotFitAndDrawsNothing) {
    // Six boxes of three rows one under another, five connectors between.
    const tree_forest chain = forest_from_outline("A\n  B\n    C\n      D\n        E\n          F\n");
    // The chain needs 6 * 3 + 5 = 23 rows, and a box with one letter is 5 columns wide: the
    // letter, a margin of one on each side and two borders. Twenty rows are too few wherever it
    // starts.
    chart c = chart::blank(20, 80);
    EXPECT_EQ(lay_out_forest(chain, c, 1, 1).error,
              "the chart does not fit: it needs 23 rows and 5 columns, and from row 1, column 1 there are 20 rows "
              "and 80 columns");
    EXPECT_TRUE(blank_chart(c));
    // Exactly as many rows as the chain needs, so the origin alone decides: from row 2 there are
    // 22 rows left and it is refused, from row 1 it fits.
    c = chart::blank(23, 80);
    EXPECT_EQ(lay_out_forest(chain, c, 2, 1).error,
              "the chart does not fit: it needs 23 rows and 5 columns, and from row 2, column 1 there are 22 rows "
              "and 80 columns");
    // Rows and columns count from 1, so row 0 is the nearest one outside at the top and column 81
    // the nearest past the 80 at the right. Both get the message about the origin and not the one
    // about the size.
    EXPECT_EQ(lay_out_forest(chain, c, 0, 1).error, "row 0, column 1 is outside the chart");
    EXPECT_EQ(lay_out_forest(chain, c, 1, 81).error, "row 1, column 81 is outside the chart");
    EXPECT_TRUE(blank_chart(c));
    // From the top row it just fits.
    EXPECT_TRUE(lay_out_forest(chain, c, 1, 1).ok);
    chart no_cells;
    // Empties the cells and leaves the other members of the chart as they were, so the refusal has
    // to come from the cells themselves.
    no_cells.cells.clear();
    EXPECT_EQ(lay_out_forest(chain, no_cells, 1, 1).error, "the chart has no cells");
}

TEST(TreeLayout, AnEmptyForestIsNothingToDraw) {
    chart c = chart::blank();
    // The origin is a valid one away from the corner. Nothing to draw counts as success with a
    // size of 0 by 0, not as a refusal.
    const tree_result r = lay_out_forest(tree_forest{}, c, 3, 4);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.layout.rows, 0);
    EXPECT_EQ(r.layout.cols, 0);
    EXPECT_TRUE(r.layout.boxes.empty());
    EXPECT_TRUE(blank_chart(c));
}

// The places the layout reports are the boxes drawn, at the origin asked
// for, and its size is that of the cells drawn; from another origin the
// same drawing only moves.
TEST(TreeLayout, ReportsWhereEveryBoxWent) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const tree_forest forest = random_forest(seed, {40, 12});
        // The same forest goes into two charts of the same size and settings, so the origin is the
        // only difference between the two drawings.
        chart at_corner = chart::blank(), moved = chart::blank();
        const tree_result r = lay_out_forest(forest, at_corner, 1, 1);
        const tree_result m = lay_out_forest(forest, moved, 6, 9);
        ASSERT_TRUE(r.ok && m.ok) << r.error << m.error;
        EXPECT_EQ(m.layout.top, 6);
        EXPECT_EQ(m.layout.left, 9);
        // A drawing of N rows from row 6 ends at row 5 + N, and one of M columns from column 9
        // ends at column 8 + M. With 10 rows that is rows 6 to 15. The same arithmetic gives the
        // limits checked further down.
        EXPECT_EQ(chart_text(at_corner, 1, 1, r.layout.rows, r.layout.cols),
                  chart_text(moved, 6, 9, 5 + m.layout.rows, 8 + m.layout.cols));
        const chart_structure s = read_chart_structure(chart_cells(moved, 1, 1, moved.rows, moved.cols));
        // Comes before the sets are compared because a set drops repeats: without the count, two
        // boxes found at one place could go unnoticed.
        ASSERT_EQ(s.boxes.size(), forest.boxes.size());
        // Each box becomes top, left, bottom and right, and sets are used because the reader's
        // order of boxes need not be the forest's.
        std::set<std::vector<int>> drawn, reported;
        int bottom = 0, right = 0;
        for (const found_box& b : s.boxes) {
            drawn.insert({b.top + 1, b.left + 1, b.bottom + 1, b.right + 1});  // the reader counts from 0
            bottom = std::max(bottom, b.bottom + 1);
            right = std::max(right, b.right + 1);
        }
        for (const placed_box& p : m.layout.boxes) reported.insert({p.top, p.left, p.bottom, p.right});
        EXPECT_EQ(reported, drawn);
        // The size covers every cell drawn; the reader's cells past it are blank.
        EXPECT_LE(bottom, 5 + m.layout.rows);
        EXPECT_LE(right, 8 + m.layout.cols);
        // Together with the next check this fixes the reported height from both sides: all rows
        // below the last one are blank, and the last one itself is not. Reporting a row too few
        // fails here, a row too many fails there.
        EXPECT_EQ(chart_text(moved, 6 + m.layout.rows, 1, moved.rows, moved.cols), "");
        EXPECT_NE(chart_text(moved, 5 + m.layout.rows, 1, 5 + m.layout.rows, moved.cols), "");
    }
}

TEST(TreeLayout, DrawsOnlyItsOwnCells) {
    const tree_forest forest = forest_from_outline("Boss\n  Ann | Sales\n  Bob\n");
    chart clean = chart::blank(), used = chart::blank();
    // Fills the chart with a visible letter, so that a cell the layout writes without need, even
    // with a blank, shows up as a missing x.
    std::fill(used.cells.begin(), used.cells.end(), static_cast<uint8_t>('x'));
    ASSERT_TRUE(lay_out_forest(forest, clean, 1, 1).ok);
    ASSERT_TRUE(lay_out_forest(forest, used, 1, 1).ok);
    // Inside the boxes everything is the layout's; outside, the cells it
    // leaves blank on a blank chart keep their x.
    EXPECT_EQ(chart_text(used, 1, 1, 13, 18),
              "┌──────┐xxxxxxxxxx\n"
              "│ Boss │xxxxxxxxxx\n"
              "└──┬───┘xxxxxxxxxx\n"
              "xxx│x┌───────┐xxxx\n"
              "xxx├─┤  Ann  │xxxx\n"
              "xxx│x│ Sales │xxxx\n"
              "xxx│x└───────┘xxxx\n"
              "xxx│xxxxxxxxxxxxxx\n"
              "xxx│x┌─────┐xxxxxx\n"
              "xxx└─┤ Bob │xxxxxx\n"
              "xxxxx└─────┘xxxxxx\n"
              "xxxxxxxxxxxxxxxxxx\n"
              "xxxxxxxxxxxxxxxxxx");
    // Where the blank chart is blank, the used one keeps its x.
    for (int r = 1; r <= 13; ++r)
        for (int col = 1; col <= 18; ++col)
            if (*clean.cell(r, col) == 0) {
                // Uses the drawing on the blank chart as the measure of what belongs to the
                // layout. With the picture above, this also demands that the padding in a box is
                // written as a real code: left at 0, it would have to be an x here and a blank
                // there.
                EXPECT_EQ(*used.cell(r, col), 'x') << r << "," << col;
            }
}

TEST(TreeLayout, SettingsComeFromTheChart) {
    chart c = chart::blank();
    tree_settings s = tree_settings_of(c);
    // The five values a blank chart gives when nothing is set. Other tests lean on them, such as
    // the chain above with its connectors of one cell and its margin of one.
    EXPECT_EQ(std::vector<int>({s.line_length, s.box_gap, s.branch_position, s.margin, s.justification}),
              std::vector<int>({1, 3, 1, 1, 1}));
    set(c, LINE_LENGTH, 4);
    set(c, BOX_GAP, 0);
    set(c, BRANCH, 2);
    set(c, MARGIN, 3);
    set(c, JUSTIFICATION, 0);
    s = tree_settings_of(c);
    EXPECT_EQ(std::vector<int>({s.line_length, s.box_gap, s.branch_position, s.margin, s.justification}),
              std::vector<int>({4, 0, 2, 3, 0}));
    // Without Make Pretty's justification the box justification counts.
    set(c, JUSTIFY_TEXT, 0);
    set(c, 5, 2);
    // Entry 16 still holds the 0 set above, so a result of 2 can only come from entry 5. It shows
    // that turning off entry 15 switches the source and does not just reset the value.
    EXPECT_EQ(tree_settings_of(c).justification, 2);
    // Values past their entries' ranges are held inside them.
    set(c, LINE_LENGTH, 40);
    set(c, BOX_GAP, -5);
    set(c, BRANCH, 9);
    set(c, MARGIN, 99);
    s = tree_settings_of(c);
    // 40 is held at 10, -5 at 0, 9 at 2 and 99 at 5. The justification is left out because no
    // value past its range was set.
    EXPECT_EQ(std::vector<int>({s.line_length, s.box_gap, s.branch_position, s.margin}),
              std::vector<int>({10, 0, 2, 5}));
}

// One step past either end of its entry's range, a setting is held at that
// end; at the end itself it is as it is.
TEST(TreeLayout, SettingsOneStepPastTheirRangesAreHeldAtTheirEnds) {
    struct step {
        int entry, value, held;
    };
    // Four steps for each entry: one below the range, its lowest value, its highest and one above.
    // A limit that is off by one fails at the end itself or just beside it.
    const step steps[] = {
        {LINE_LENGTH, 0, 1}, {LINE_LENGTH, 1, 1},   {LINE_LENGTH, 10, 10}, {LINE_LENGTH, 11, 10},
        {BOX_GAP, -1, 0},    {BOX_GAP, 0, 0},       {BOX_GAP, 10, 10},     {BOX_GAP, 11, 10},
        {BRANCH, -1, 0},     {BRANCH, 0, 0},        {BRANCH, 2, 2},        {BRANCH, 3, 2},
        {MARGIN, -1, 0},     {MARGIN, 0, 0},        {MARGIN, 5, 5},        {MARGIN, 6, 5},
    };
    for (const step& t : steps) {
        SCOPED_TRACE("settings entry " + std::to_string(t.entry) + " at " + std::to_string(t.value));
        chart c = chart::blank();
        set(c, t.entry, t.value);
        const tree_settings s = tree_settings_of(c);
        // Picks the field that belongs to the entry under test. The last arm takes whatever is not
        // named before it, so a step for another entry needs its own arm here or it would be
        // compared with the margin.
        const int held = t.entry == LINE_LENGTH ? s.line_length
                         : t.entry == BOX_GAP   ? s.box_gap
                         : t.entry == BRANCH    ? s.branch_position
                                                : s.margin;
        EXPECT_EQ(held, t.held);
    }
}

TEST(TreeLayout, ShorterTextLinesSitAsTheJustificationSays) {
    // "Ann" is three columns shorter than "Design", which sets the width of the box. Setting 0
    // puts the three spare columns on the right and 2 puts them on the left; 1 splits them into
    // one on the left and two on the right, as an odd number cannot be halved.
    const std::pair<int, const char*> cases[] = {
        {0, "┌────────┐\n│ Ann    │\n│ Design │\n└────────┘"},
        {1, "┌────────┐\n│  Ann   │\n│ Design │\n└────────┘"},
        {2, "┌────────┐\n│    Ann │\n│ Design │\n└────────┘"},
    };
    for (const auto& [how, picture] : cases) {
        chart c = chart::blank();
        set(c, JUSTIFICATION, how);
        // Setting entry 16 is enough here because a blank chart has entry 15 switched on; were it
        // 0, the box justification in entry 5 would count and the three pictures would not differ.
        ASSERT_TRUE(lay_out_forest(forest_from_outline("Ann | Design"), c, 1, 1).ok);
        EXPECT_EQ(chart_text(c, 1, 1, 10, 20), picture) << how;
    }
}

}  // namespace
