// The tidiness measures of the test-side structure reader, on small
// pictures worked out by hand: the blank columns between neighbouring
// subtrees, each parent's offset from the middle of its children's line,
// connector lengths, lines against the centres of borders, and the size.
#include <gtest/gtest.h>

#include <string>

#include "support/chart_structure.h"

namespace {

// The measures as text, boxes by their labels:
// gaps "left|right pair/elders", parents "box+offset", connectors "box^cells"
// (above) or "boxvcells" (below), lines "box:side+offset", size "width x height".
struct measured {
    // Field order matters: the table fills these by position, and since all are strings a swap
    // would still compile. A measure with no entries is "".
    std::string gaps, parents, connectors, lines, size;
};

// Zero is written "+0", so an offset is always set off from the label before it; negative numbers
// bring their own sign.
std::string signed_number(int n) { return (n >= 0 ? "+" : "") + std::to_string(n); }

void append(std::string& to, const std::string& item) { to += (to.empty() ? "" : " ") + item; }

// Both calls must read the same picture, because the measures hold only box indexes and the labels
// come from the structure read here. Entries keep the order in which they are measured, so the
// expected texts check that order as well.
measured measure(const char* picture) {
    const cp437_picture p = picture_from_utf8(picture);
    const chart_structure s = read_chart_structure(p);
    const chart_tidiness t = measure_tidiness(p);
    auto name = [&](int b) { return label_of(s.boxes[static_cast<size_t>(b)]); };
    measured m;
    for (const sibling_gap& g : t.gaps)
        append(m.gaps, name(g.left_box) + "|" + name(g.right_box) + " " + std::to_string(g.pair) + "/" +
                           std::to_string(g.elders));
    for (const parent_offset& o : t.parents) append(m.parents, name(o.box) + signed_number(o.offset));
    for (const connector& c : t.connectors) append(m.connectors, name(c.box) + (c.above ? "^" : "v") + std::to_string(c.cells));
    // The label is a std::string, so adding the side appends it as a letter, giving texts such as
    // "P:R-1".
    for (const border_line& l : t.lines) append(m.lines, name(l.box) + ":" + l.side + signed_number(l.offset));
    // With no cells the rectangle keeps its defaults, right and bottom at -1, so an empty picture
    // gives "0x0".
    m.size = std::to_string(t.width()) + "x" + std::to_string(t.height());
    return m;
}

struct tidiness_case {
    const char* name;
    const char* picture;
    measured expected;
};

// In the rounding picture the bus middle is 2 + (9 - 2) / 2 = 5 and P's line is in column 6, hence
// "P+1"; X spans columns 0 to 3 with its centre at 1 and its line at 2, hence "X:T+1". In the
// picture with A1, B ends at column 17 and C starts at 22, leaving 4 blanks, but A1 ends at 15 and
// Wide C1 starts at 19, leaving 3: hence "B|C 4/3".
const tidiness_case cases[] = {
    {"a tidy bus: gaps of 3, the parent over the middle, lines at the centres",
     "        ┌────┐\n"
     "        │Boss│\n"
     "        └─┬──┘\n"
     "  ┌───────┼───────┐\n"
     "┌─┴─┐   ┌─┴─┐   ┌─┴─┐\n"
     "│ A │   │ B │   │ C │\n"
     "└───┘   └───┘   └───┘",
     {"A|B 3/3 B|C 3/3", "Boss+0", "Bossv0 A^0 B^0 C^0", "Boss:B+0 A:T+0 B:T+0 C:T+0", "21x7"}},

    {"rounding: a bus from 2 to 9 has its middle at 5, the left of its two middle cells",
     "     ┌─┐\n"
     "     │P│\n"
     "     └┬┘\n"
     "  ┌───┴──┐\n"
     "┌─┴┐    ┌┴─┐\n"
     "│X │    │ Y│\n"
     "└──┘    └──┘",
     {"X|Y 4/4", "P+1", "Pv0 X^0 Y^0", "P:B+0 X:T+1 Y:T+0", "12x7"}},

    {"an only child straight below, the line off its parent's centre, connectors of 1",
     "┌──────┐\n"
     "│ Boss │\n"
     "└─┬────┘\n"
     "  │\n"
     "┌─┴─┐\n"
     "│ A │\n"
     "└───┘",
     {"", "Boss+0", "Bossv1 A^1", "Boss:B-1 A:T+0", "8x7"}},

    {"the third subtree rests on the first one's child: 4 columns from its sister, 3 from its elders",
     "             ┌───┐\n"
     "             │ R │\n"
     "             └─┬─┘\n"
     "               │\n"
     "       ┌───────┼────────┐\n"
     "       │       │        │\n"
     "     ┌─┴─┐   ┌─┴─┐    ┌─┴─┐\n"
     "     │ A │   │ B │    │ C │\n"
     "     └─┬─┘   └───┘    └─┬─┘\n"
     "       │                │\n"
     "┌──────┴───────┐   ┌────┴────┐\n"
     "│ A1 very wide │   │ Wide C1 │\n"
     "└──────────────┘   └─────────┘",
     {"A|B 3/3 B|C 4/3", "R+0 A+0 C+0", "Rv1 A^1 Av1 B^1 C^1 Cv1 A1 very wide^1 Wide C1^1",
      "R:B+0 A:T+0 A:B+0 B:T+0 C:T+0 C:B+0 A1 very wide:T+0 Wide C1:T+0", "30x13"}},

    {"leaves on a side line: no gaps and no bus, branches into the middles of their sides",
     "┌──────┐\n"
     "│ Dept │\n"
     "│ Head │\n"
     "└──┬───┘\n"
     "   │ ┌─────┐\n"
     "   ├─┤ Ann │\n"
     "   │ └─────┘\n"
     "   │\n"
     "   │ ┌─────┐\n"
     "   └─┤ Bob │\n"
     "     │ Tax │\n"
     "     └─────┘",
     {"", "", "Dept/Headv1", "Dept/Head:B+0 Ann:L+0 Bob/Tax:L+0", "12x12"}},

    {"a line off its border's middle and a connector that meets a bus loosely",
     "┌───┐\n"
     "│ P ├──┐\n"
     "│   │  │\n"
     "│   │  │\n"
     "└───┘  │\n"
     "   ┌───┴─┐\n"
     "   │   ┌─┴─┐\n"
     "   │   │ Q │\n"
     "   │   └───┘",
     {"", "", "Q^0", "P:R-1 Q:T+0", "12x9"}},

    {"trees side by side are measured, a tree in a row below shares no row with them",
     "┌───┐   ┌───┐\n"
     "│ A │   │ B │\n"
     "└───┘   └───┘\n"
     "\n"
     "┌───┐\n"
     "│ C │\n"
     "└───┘",
     {"A|B 3/3", "", "", "", "13x7"}},

    {"nothing at all", "", {"", "", "", "", "0x0"}},
};

// Each measure is compared on its own and without stopping, so one run shows which of them differ
// in every picture.
TEST(ChartTidiness, MeasuresOfSmallPictures) {
    for (const tidiness_case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "\n" + c.picture);
        const measured m = measure(c.picture);
        EXPECT_EQ(m.gaps, c.expected.gaps);
        EXPECT_EQ(m.parents, c.expected.parents);
        EXPECT_EQ(m.connectors, c.expected.connectors);
        EXPECT_EQ(m.lines, c.expected.lines);
        EXPECT_EQ(m.size, c.expected.size);
    }
}

}  // namespace
