// Box recognition, outlines and Erase box (Draw box, F2, in ui/draw_box_test.cpp).
#include "chart/boxes.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "chart/settings.h"
#include "support/chart_fixture.h"

namespace {

// The flags F2 builds: single, centred, fixed or variable size.
box_spec spec(int variable, int type = 0) {
    // Starting from zeroes leaves all four corners at 0, so a test has to set them before drawing.
    // Row 0 and column 0 are refused by draw_box_outline.
    box_spec b = {};
    // The type goes in from bit 6 up, the justification in bits 2-3 and the size choice in bit 1.
    // spec(0) gives 0x0705 and spec(0, 2) gives 0x0700 + 128 + 5 = 0x0785.
    b.flags = static_cast<int16_t>(0x0700 + 64 * type + 4 * 1 + 2 * variable + 1);
    return b;
}

// The box routines on a chart value, with no program started.
class BoxShapes : public ChartValueFixture {};

// Seven columns by four rows: put at row 5, column 10 it reaches row 8, column 16, and its A
// stands at row 6, column 12.
const char* const plain_box =
    "┌─────┐\n"
    "│ AB  │\n"
    "│     │\n"
    "└─────┘";

// The row and column are cells of the chart, not offsets into the picture.
struct find_case {
    const char* where;
    int row, col;
    int found;
};

// A box is found from its inside, its top and left edges and its top-left corner. The right and
// bottom edges and the other three corners count as outside, so the cells that find this box are
// rows 5-7, columns 10-15.
TEST_F(BoxShapes, FindBoxFromEachEdgeAndCorner) {
    put_picture(5, 10, plain_box);
    const find_case cases[] = {
        {"on text inside", 6, 12, 1},   {"on a blank inside", 7, 13, 1}, {"top edge", 5, 13, 1},
        {"top-left corner", 5, 10, 1},  {"left edge", 7, 10, 1},         {"top-right corner", 5, 16, 0},
        {"right edge", 7, 16, 0},       {"bottom edge", 8, 13, 0},       {"bottom-left corner", 8, 10, 0},
        {"bottom-right corner", 8, 16, 0}, {"above the box", 4, 13, 0},  {"below the box", 10, 13, 0},
        {"beside the box", 6, 18, 0},
    };
    for (const find_case& c : cases) {
        SCOPED_TRACE(c.where);
        // The corners start as junk, so the zeroes expected after a failed search prove that
        // find_box clears them rather than leaving what the caller had there.
        box_spec box = {1, 2, 3, 4, 0x0705};
        EXPECT_EQ(find_box(doc(), c.row, c.col, &box), c.found);
        if (c.found) {
            EXPECT_EQ(box.top, 5);
            EXPECT_EQ(box.left, 10);
            EXPECT_EQ(box.bottom, 8);
            EXPECT_EQ(box.right, 16);
        } else {
            EXPECT_EQ(box.top, 0);
            EXPECT_EQ(box.right, 0);
        }
        EXPECT_EQ(box.flags, 0x0705);  // untouched
    }
}

// When found is 0 the bottom and right values are not looked at, so those cases carry zeroes.
struct shape_case {
    const char* name;
    const char* picture;  // at row 5, column 10
    int row, col;
    int found;
    int bottom, right;  // of the outline when found (top 5, left 10)
};

// What decides is an unbroken outline with four true corners: junctions along an edge are
// accepted, a junction in place of a corner is not. The start cell matters too. With a divider
// from side to side, row 8 lies on the divider and the whole box down to row 9 is found, while
// starting below a short inner line finds nothing.
TEST_F(BoxShapes, BoxShapesThatAreAndAreNotRecognised) {
    const shape_case cases[] = {
        {"lines joined to every edge", "┌──┴──┐\n┤ AB  ├\n│     │\n└──┬──┘", 7, 12, 1, 8, 16},
        {"a divider that meets the right edge", "┌─────┐\n│ A   │\n├─────┤\n│ B   │\n└─────┘", 8, 12, 1, 9, 16},
        {"a line inside that ends short of the edge", "┌─────┐\n│ ─── │\n│ B   │\n└─────┘", 7, 12, 0, 0, 0},
        {"a double box", "╔═════╗\n║ AB  ║\n╚═════╝", 6, 12, 1, 7, 16},
        {"single sides, double top and bottom", "╒═════╕\n│ AB  │\n╘═════╛", 6, 12, 1, 7, 16},
        {"double sides, single top and bottom", "╓─────╖\n║ AB  ║\n╙─────╜", 6, 12, 1, 7, 16},
        {"a dashed box", "┌·····┐\n∙ AB  ∙\n└·····┘", 6, 12, 1, 7, 16},
        {"a corner turned into a junction", "      │\n┌─────┤\n│ AB  │\n└─────┘", 7, 12, 0, 0, 0},
        {"another corner in a side", "┌─────┐\n└ AB  │\n│     │\n└─────┘", 7, 12, 0, 0, 0},
        {"an open box", "┌─────┐\n│ AB  │\n│      \n└─────┘", 6, 12, 0, 0, 0},
        {"text in the outline", "┌─────┐\n│ AB  │\nX     │\n└─────┘", 6, 12, 0, 0, 0},
    };
    for (const shape_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case draws over the same cells of one chart, so what a taller picture left behind
        // could join the next one. Rows 1-20 and columns 1-40 cover the largest picture, which
        // ends at row 9, column 16.
        clear_rect(doc(), 1, 1, 20, 40);
        put_picture(5, 10, c.picture);
        box_spec box = {};
        int found = find_box(doc(), c.row, c.col, &box);
        EXPECT_EQ(found, c.found);
        if (found) {
            EXPECT_EQ(box.top, 5);
            EXPECT_EQ(box.left, 10);
            EXPECT_EQ(box.bottom, c.bottom);
            EXPECT_EQ(box.right, c.right);
        }
    }
}

// The first box touches row 1 and column 1, so the search has to accept corners there, and in the
// later cases it has to give up at the border of the chart instead of reading past it.
TEST_F(BoxShapes, FindBoxAtTheChartEdges) {
    put_picture(1, 1, "┌──┐\n│  │\n└──┘");
    box_spec box = {};
    EXPECT_EQ(find_box(doc(), 2, 2, &box), 1);
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.left, 1);
    // An open top edge that runs off the right side of the chart.
    put_picture(10, doc().cols - 3, "────\n    \n");
    EXPECT_EQ(find_box(doc(), 11, doc().cols - 1, &box), 0);
    // Nothing above the cell at all.
    EXPECT_EQ(find_box(doc(), 30, 200, &box), 0);
    // Charts count rows from 1, so a start in row 0 finds nothing.
    EXPECT_EQ(find_box(doc(), 0, 200, &box), 0);
}

// Type 2 is drawn dashed but with single corners, type 1 double throughout. Both boxes stay on the
// chart for the refusals below, the last of which needs the double one at rows 3-5, columns 10-14.
TEST_F(BoxShapes, OutlineOfEachTypeAndItsRefusals) {
    box_spec b = spec(0, 2);
    b.top = 3;
    b.left = 3;
    b.bottom = 5;
    b.right = 7;
    EXPECT_EQ(draw_box_outline(doc(), &b, 0), 1);
    EXPECT_EQ(grid_picture(3, 3, 5, 7), "┌···┐\n∙   ∙\n└···┘");
    b = spec(0, 1);
    b.top = 3;
    b.left = 10;
    b.bottom = 5;
    b.right = 14;
    EXPECT_EQ(draw_box_outline(doc(), &b, 0), 1);
    EXPECT_EQ(grid_picture(3, 10, 5, 14), "╔═══╗\n║   ║\n╚═══╝");

    // The fields are plain int so that sums with doc().rows and doc().cols fit without casts.
    // 0x07C5 is 0x0700 + 64 * 3 + 5, one type past the last; 0x070D puts 3 in the justification
    // bits, as 4 * 3 + 1.
    struct refusal {
        const char* name;
        int top, left, bottom, right, flags;
    } refusals[] = {
        {"row 0", 0, 20, 3, 25, 0x0705},
        {"past the last row", doc().rows - 1, 20, doc().rows + 1, 25, 0x0705},
        {"column 0", 3, 0, 5, 5, 0x0705},
        {"past the last column", 3, doc().cols - 2, 5, doc().cols + 1, 0x0705},
        {"box type 3", 3, 20, 5, 25, 0x07C5},
        {"bits 4-5 set", 3, 20, 5, 25, 0x0715},
        {"justification 3", 3, 20, 5, 25, 0x070D},
        {"upside down", 5, 20, 3, 25, 0x0705},
        {"one row only", 3, 20, 3, 25, 0x0705},
        {"over the double box", 4, 12, 6, 20, 0x0705},
    };
    for (const refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // The casts are required: narrowing an int to int16_t inside braces does not compile.
        box_spec bad = {static_cast<int16_t>(r.top), static_cast<int16_t>(r.left), static_cast<int16_t>(r.bottom),
                        static_cast<int16_t>(r.right), static_cast<int16_t>(r.flags)};
        EXPECT_EQ(draw_box_outline(doc(), &bad, 0), 0);
    }
    // Nothing of the refused box over the double box was written.
    EXPECT_EQ(grid_picture(3, 10, 7, 20), "╔═══╗\n║   ║\n╚═══╝\n\n");
}

// With the last argument 0, cells already in use make the outline fail. With 1 the rectangle is
// blanked before drawing, so the x's inside the box go as well as those under its edges.
TEST_F(BoxShapes, OutlineWithClearEmptiesTheRectangleFirst) {
    put_picture(3, 3, "xxxxx\nxxxxx\nxxxxx");
    box_spec b = spec(0);
    b.top = 3;
    b.left = 3;
    b.bottom = 5;
    b.right = 7;
    EXPECT_EQ(draw_box_outline(doc(), &b, 0), 0);
    EXPECT_EQ(draw_box_outline(doc(), &b, 1), 1);
    EXPECT_EQ(grid_picture(3, 3, 5, 7), "┌───┐\n│   │\n└───┘");
}

TEST_F(BoxShapes, EraseOutlineKeepsTheTextAndEraseWithTextClearsAll) {
    put_picture(5, 10, plain_box);
    put_picture(5, 20, plain_box);
    EXPECT_EQ(erase_box(doc(), 6, 12, 0), 1);
    // The text keeps its columns: A was at column 12 and still has two blanks before it.
    // grid_picture leaves off blanks at the end of a row, so an erased row reads as an empty line.
    EXPECT_EQ(grid_picture(5, 10, 8, 16), "\n  AB\n\n");
    EXPECT_EQ(erase_box(doc(), 6, 22, 1), 1);
    EXPECT_EQ(grid_picture(5, 20, 8, 26), "\n\n\n");
    // Nothing left to find.
    EXPECT_EQ(erase_box(doc(), 6, 22, 1), 0);
}

// The box covers rows 4-6, and the stems stand in column 13 of rows 3 and 7. The junctions belong
// to the outline and are erased with it; the stems are left with loose ends.
TEST_F(BoxShapes, EraseTakesJunctionsOnTheEdgesAndLeavesTheLinesOutside) {
    put_picture(3, 10, "   │\n┌──┴──┐\n│ AB  │\n└──┬──┘\n   │");
    EXPECT_EQ(erase_box(doc(), 5, 12, 1), 1);
    EXPECT_EQ(grid_picture(3, 10, 7, 16), "   │\n\n\n\n   │");
}

TEST_F(BoxShapes, DoubleBoxIsErasedLikeASingleOne) {
    put_picture(5, 10, "╔═════╗\n║ AB  ║\n╚═════╝");
    // Column 11 is the blank just inside the left edge, so the start need not be on text.
    EXPECT_EQ(erase_box(doc(), 6, 11, 0), 1);
    EXPECT_EQ(grid_picture(5, 10, 7, 16), "\n  AB\n");
}

}  // namespace
