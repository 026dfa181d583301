// The test-side structure reader: boxes, who hangs from whom, line networks
// and loose ends, read from small text pictures.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "support/chart_structure.h"

namespace {

// Each box as its label, followed by "<" and its parents' labels.
std::string family_of(const chart_structure& s) {
    // Boxes keep the reader's order and parents their sorted index order, so the text is stable
    // and can be compared whole. A second parent would follow a comma, as in "C<P,Q", and a box
    // without parents is just its label. s.parents needs an entry for each box, because it is
    // indexed by box number.
    std::string out;
    for (size_t b = 0; b < s.boxes.size(); ++b) {
        if (!out.empty()) out += ' ';
        out += label_of(s.boxes[b]);
        for (size_t k = 0; k < s.parents[b].size(); ++k) out += (k == 0 ? "<" : ",") + label_of(s.boxes[s.parents[b][k]]);
    }
    return out;
}

using cells = std::vector<std::pair<int, int>>;

struct reading_case {
    const char* name;
    const char* picture;
    const char* family;
    // Counts line cells outside the boxes found: two boxes whose borders merely touch give 0,
    // while a frame that is rejected as a box counts as lines.
    int networks;
    // A cell is listed twice when two of its arms are unanswered, as the lone ─ at (6, 9). Running
    // into text is unanswered too: the │ at (4, 7) points down at the S of "Sales".
    cells loose_ends;
};

// The first entry must stay first: FullSizeCharts takes its picture by index and relies on its
// size, label and box positions. In the second entry the bus cell above B is ┴, which has no down
// arm, so the ┴ at (4, 10) in B's border is loose and B has no parent, while the bus remains one
// network.
const reading_case reading_cases[] = {
    {"a bus to three children",
     "        ┌────┐\n"
     "        │Boss│\n"
     "        └─┬──┘\n"
     "  ┌───────┼───────┐\n"
     "┌─┴─┐   ┌─┴─┐   ┌─┴─┐\n"
     "│ A │   │ B │   │ C │\n"
     "└───┘   └───┘   └───┘",
     "Boss A<Boss B<Boss C<Boss", 1, {}},

    {"a bus that misses the middle child: ┴ under ┴ does not join",
     "        ┌────┐\n"
     "        │Boss│\n"
     "        └─┬──┘\n"
     "  ┌───────┴───────┐\n"
     "┌─┴─┐   ┌─┴─┐   ┌─┴─┐\n"
     "│ A │   │ B │   │ C │\n"
     "└───┘   └───┘   └───┘",
     "Boss A<Boss B C<Boss", 1, {{4, 10}}},

    {"two levels on side lines, └ for the last of each",
     " ┌────┐\n"
     " │Boss│\n"
     " └─┬──┘\n"
     "   │   ┌───┐\n"
     "   ├───┤ A │\n"
     "   │   └─┬─┘\n"
     "   │     │  ┌────┐\n"
     "   │     ├──┤ A1 │\n"
     "   │     │  └────┘\n"
     "   │     │  ┌────┐\n"
     "   │     └──┤ A2 │\n"
     "   │        └────┘\n"
     "   │   ┌───┐\n"
     "   └───┤ B │\n"
     "       └───┘",
     "Boss A<Boss A1<A A2<A B<Boss", 2, {}},

    {"a side line into the right side of a box on the left",
     "      ┌───┐\n"
     "      │ P │\n"
     "      └┬──┘\n"
     "┌───┐  │\n"
     "│ L ├──┘\n"
     "└───┘",
     "P L<P", 1, {}},

    {"a line into a child's top corner from the side",
     "┌───┐\n"
     "│ P │\n"
     "└┬──┘\n"
     " │\n"
     " └──┬───┐\n"
     "    │ C │\n"
     "    └───┘",
     "P C<P", 1, {}},

    {"children side by side with no blank column between them",
     "  ┌───┐\n"
     "  │ P │\n"
     "  └─┬─┘\n"
     " ┌──┴───┐\n"
     "┌┴─┐┌───┴┐\n"
     "│X ││ Y  │\n"
     "└──┘└────┘",
     "P X<P Y<P", 1, {}},

    {"four boxes sharing their borders are not each other's parents",
     "┌──┬──┐\n"
     "│L │ R│\n"
     "├──┼──┤\n"
     "│D │ E│\n"
     "└──┴──┘",
     "L R D E", 0, {}},

    {"a box hanging under another on a vertical line",
     "┌───┐\n"
     "│ P │\n"
     "└─┬─┘\n"
     "  │\n"
     "┌─┴─┐\n"
     "│ C │\n"
     "└───┘",
     "P C<P", 1, {}},

    {"a box hanging straight from the bottom border of the one above",
     "┌───┐\n"
     "│ P │\n"
     "└─┬─┘\n"
     "┌─┴─┐\n"
     "│ C │\n"
     "└───┘",
     "P C<P", 0, {}},

    {"boxes that only touch are not joined",
     "┌───┐\n"
     "│ Q │\n"
     "└───┘\n"
     "┌───┐\n"
     "│ R │\n"
     "└───┘",
     "Q R", 0, {}},

    {"double, mixed and dashed lines join like single ones",
     "    ╔═══╗\n"
     "    ║ P ║\n"
     "    ╚═╤═╝\n"
     "      ∙\n"
     "  ┌···┼···┐\n"
     "  ∙   ∙   ∙\n"
     " ┌┴┐ ╔╧╗ ╓╨╖\n"
     " │A│ ║B║ ║C║\n"
     " └─┘ ╚═╝ ╙─╜",
     "P A<P B<P C<P", 1, {}},

    {"a bus into a blank, ┬ over nothing, a line onto a label, a lone ─",
     "  ┌───┐\n"
     "  │ P │\n"
     "  └─┬─┘\n"
     " ┌──┴──┬─┬─\n"
     "┌┴┐    │\n"
     "│A│    Sales\n"
     "└┬┘      ─",
     "P A<P", 2, {{3, 9}, {3, 10}, {4, 7}, {6, 1}, {6, 9}, {6, 9}}},

    {"border arms into the box and off the picture",
     "┌─┬─┴─┐\n"
     "│  X  │\n"
     "├─────┘",
     "X", 0, {{0, 2}, {0, 4}, {2, 0}}},

    {"a frame with a line inside is lines, not a box",
     "┌────┐\n"
     "│ A  │\n"
     "│  │ │\n"
     "└────┘",
     "", 2, {{2, 3}, {2, 3}}},

    {"text outside boxes and an open box",
     "Notes\n"
     "┌───┐  ┌───┐\n"
     "│ A │  │ B\n"
     "└───┘  └───┘  more notes",
     "A", 1, {{1, 11}, {3, 11}}},

    {"an empty picture", "", "", 0, {}},
    {"blank rows only", "   \n\n  ", "", 0, {}},
};

TEST(ChartStructure, ReadsBoxesParentsNetworksAndLooseEnds) {
    for (const reading_case& c : reading_cases) {
        // The line break before the picture keeps its first row aligned with the others in a
        // failure message.
        SCOPED_TRACE(std::string(c.name) + "\n" + c.picture);
        const chart_structure s = read_chart_structure(picture_from_utf8(c.picture));
        // Must come before family_of, which indexes parents by box number; a mismatch ends the
        // test here.
        ASSERT_EQ(s.parents.size(), s.boxes.size());
        EXPECT_EQ(family_of(s), c.family);
        EXPECT_EQ(s.networks, c.networks);
        EXPECT_EQ(s.loose_ends, c.loose_ends);
    }
}

TEST(ChartStructure, BoxCornersAndWordsOfEachRow) {
    cp437_picture p = picture_from_utf8(
        "┌──────────┐┌──┐\n"
        "│  Vice    ││ok│\n"
        "│          │└──┘\n"
        "│ Pres.  A │\n"
        "└──────────┘");
    // Other blank codes split words too.
    p.rows[1][7] = '\xFF';
    // The x stands between code 0xFF in column 7 and a zero byte in column 9, so "Vice x" comes
    // out only if both count as blanks.
    p.rows[1][8] = 'x';
    p.rows[1][9] = '\0';
    const chart_structure s = read_chart_structure(p);
    ASSERT_EQ(s.boxes.size(), 2u);
    const found_box& big = s.boxes[0];
    // The boxes touch without sharing a border: this one ends at column 11 and the next starts at
    // column 12.
    EXPECT_EQ(std::vector<int>({big.top, big.left, big.bottom, big.right}), std::vector<int>({0, 0, 4, 11}));
    // The blank middle row keeps its place as "", so entries still match interior rows; label_of
    // then drops it. The two blanks in "Pres.  A" shrink to one.
    EXPECT_EQ(big.words_by_row, std::vector<std::string>({"Vice x", "", "Pres. A"}));
    EXPECT_EQ(label_of(big), "Vice x/Pres. A");
    const found_box& small = s.boxes[1];
    EXPECT_EQ(std::vector<int>({small.top, small.left, small.bottom, small.right}), std::vector<int>({0, 12, 2, 15}));
    EXPECT_EQ(small.words_by_row, std::vector<std::string>({"ok"}));
    EXPECT_EQ(s.loose_ends, cells{});
}

TEST(ChartStructure, ArmsOfEveryLineCharacter) {
    // By glyph: U up, R right, D down, L left.
    const std::pair<const char*, const char*> glyphs[] = {
        {"│║∙", "UD"},  {"─═·", "RL"},  {"┌╔╒╓", "RD"}, {"┐╗╕╖", "DL"}, {"└╚╘╙", "UR"}, {"┘╝╛╜", "UL"},
        {"├╠╞╟", "URD"}, {"┤╣╡╢", "UDL"}, {"┬╦╤╥", "RDL"}, {"┴╩╧╨", "URL"}, {"┼╬╪╫", "URDL"},
    };
    // Codes that no glyph below sets stay 0, so the final loop also checks that text and blanks
    // have no arms.
    unsigned expected[256] = {};
    for (const auto& [chars, dirs] : glyphs) {
        unsigned arms = 0;
        // Builds the same bits as line_arms: "URD" gives 1 + 2 + 4 = 7. Any letter other than U, R
        // or D counts as left.
        for (const char* d = dirs; *d; ++d) arms |= *d == 'U' ? 1u : *d == 'R' ? 2u : *d == 'D' ? 4u : 8u;
        const cp437_picture codes = picture_from_utf8(chars);
        // Line codes lie above 127 and char may be signed, so without the cast the index could be
        // negative.
        for (char code : codes.rows.at(0)) expected[static_cast<unsigned char>(code)] = arms;
    }
    int line_codes = 0;
    for (unsigned code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(line_arms(static_cast<unsigned char>(code)), expected[code]);
        line_codes += expected[code] != 0;
    }
    // Checks the glyph table itself: two sets of 3 and nine of 4 make 42. Two glyphs landing on
    // one code, for instance both turned into '?', would lower the count.
    EXPECT_EQ(line_codes, 42);
}

// A full-size chart: the family picture tiled over 150 x 430 cells, and a
// grid of crossings, which holds many corner shapes but no box.
TEST(ChartStructure, FullSizeCharts) {
    const cp437_picture tile = picture_from_utf8(reading_cases[0].picture);
    // The picture is 7 rows by 21 columns; the extra blank row and column keep neighbouring tiles
    // apart, so each tile stays a network of its own.
    const int tile_rows = 8, tile_cols = 22;
    cp437_picture chart;
    chart.rows.assign(150, std::string(430, ' '));
    int tiles = 0;
    // Only whole tiles are placed: 18 down (144 of 150 rows) and 19 across (418 of 430 columns),
    // 342 in all. Each replace swaps equal lengths, so rows stay 430 wide.
    for (int r = 0; r + tile_rows <= 150; r += tile_rows)
        for (int c = 0; c + tile_cols <= 430; c += tile_cols, ++tiles)
            for (size_t y = 0; y < tile.rows.size(); ++y) chart.rows[r + y].replace(c, tile.rows[y].size(), tile.rows[y]);
    const chart_structure s = read_chart_structure(chart);
    // Later checks use box numbers, so a wrong count stops the test here. With 342 tiles, 1368
    // boxes are expected.
    ASSERT_EQ(s.boxes.size(), 4u * tiles);
    EXPECT_EQ(s.networks, tiles);
    EXPECT_EQ(s.loose_ends, cells{});
    for (size_t b = 0; b < s.boxes.size(); ++b) {
        const found_box& box = s.boxes[b];
        if (label_of(box) == "Boss") {
            EXPECT_TRUE(s.parents[b].empty());
            continue;
        }
        ASSERT_EQ(s.parents[b].size(), 1u) << label_of(box) << " at " << box.top << "," << box.left;
        const found_box& boss = s.boxes[s.parents[b][0]];
        EXPECT_EQ(label_of(boss), "Boss");
        // Together with the column check below, this proves the parent is the Boss of the same
        // tile and not of a neighbour. Boss starts at row 0 of its tile and the children at row 4.
        EXPECT_EQ(boss.top, box.top - 4);
        // Boss starts 8 columns into its tile, the children 0, 8 or 16. In tile column 2, Boss is
        // at 52 and C at 60: (52 - 8) / 22 and 60 / 22 both give 2.
        EXPECT_EQ((boss.left - 8) / tile_cols, box.left / tile_cols);
    }

    cp437_picture crossings;
    crossings.rows.assign(150, std::string(430, static_cast<char>(0xC5)));
    const chart_structure mesh = read_chart_structure(crossings);
    EXPECT_TRUE(mesh.boxes.empty());
    EXPECT_EQ(mesh.networks, 1);
    // Only arms pointing off the picture are unanswered: 430 each along the top and bottom, 150
    // each along the left and right. A corner cell counts twice, once for each edge.
    EXPECT_EQ(mesh.loose_ends.size(), 2u * (150 + 430));
}

}  // namespace
