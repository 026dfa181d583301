// Text runs, text blocks and justification.
#include "chart/text_block.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "support/chart_fixture.h"
#include "support/picture.h"
#include "ui/view.h"

namespace {

// Checks how text on a chart is found and aligned, working on a chart value alone. A run is text
// in one row that may contain single blanks; a block is a stack of rows whose text overlaps in
// columns. Each test goes through a table: it clears the area, draws the case's picture, calls the
// function and compares the box_spec or the grid. Clearing comes first because all cases of a test
// share one chart.
class TextBlockTest : public ChartValueFixture {};

struct run_case {
    const char* name;
    const char* row;  // written at row 5 from column `at`
    int at;
    int scan;  // column of the scan position
    // Both ends count, so length is right - left + 1: "A B" from column 10 gives 10 to 12 and 3.
    // With a length of 0 the columns are not compared.
    int length, left, right;
};

// In "ONE TWO  X" the scan at column 15 is inside TWO. It crosses the single blank at 13 to take
// in ONE and stops at the two blanks in 17 and 18, which gives 10 to 16.
TEST_F(TextBlockTest, TextRuns) {
    const run_case cases[] = {
        {"one blank joins two letters", "A B", 10, 10, 3, 10, 12},
        {"two blanks part them", "A  B", 10, 13, 1, 13, 13},
        {"scanning from the middle", "ONE TWO  X", 10, 15, 7, 10, 16},
        {"a run stops before a box edge", "│AB│", 10, 12, 2, 11, 12},
        {"and one blank before the edge", "│ AB │", 10, 13, 2, 12, 13},
        {"a run starting in column 1", "AB CD", 1, 4, 5, 1, 5},
        {"a blank in column 1 is no part of it", " AB", 1, 3, 2, 2, 3},
        {"a run ending in the last column", "XY", 429, 429, 2, 429, 430},
        {"not on text", "A B", 10, 11, 0, 0, 0},
        {"on a line character", "─AB", 10, 10, 0, 0, 0},
    };
    for (const run_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole width is cleared, because the cases write anywhere from column 1 to column
        // 430.
        clear_rect(doc(), 5, 1, 5, doc().cols);
        put_picture(5, c.at, c.row);
        box_spec run = {};
        EXPECT_EQ(text_run(doc(), 5, c.scan, &run), c.length);
        if (c.length) {
            EXPECT_EQ(run.left, c.left);
            EXPECT_EQ(run.right, c.right);
        }
    }
}

struct block_case {
    const char* name;
    const char* picture;  // at row 5, column 20
    int row, col;         // where the block is looked for
    // When this is 0 the four bounds below are not compared.
    int found;
    int top, left, bottom, right;
};

// WORD covers columns 20 to 23, so 26 and 17 are both three columns away and 27 is one too many.
// In the widening case A covers only column 20, but the row of B stretches the range to 25, and
// that lets the C at 25 join. DD starts at 24, beyond the range 20 to 22 of AAA, and stays out.
TEST_F(TextBlockTest, TextBlocks) {
    const block_case cases[] = {
        {"three columns right of a word", "WORD", 5, 26, 1, 5, 20, 5, 23},
        {"three columns left of a word", "WORD", 5, 17, 1, 5, 20, 5, 23},
        {"four columns away finds nothing", "WORD", 5, 27, 0, 0, 0, 0, 0},
        {"rows above and below join", "AAA\nBBBBB\nCC", 6, 20, 1, 5, 20, 7, 24},
        {"a lower row widens the range for the next", "A\nBBBBBB\n     C", 5, 20, 1, 5, 20, 7, 25},
        {"a row outside the range ends the block", "AAA\n\n    D", 5, 20, 1, 5, 20, 5, 22},
        {"a row beside the range ends it too", "AAA\n    DD", 5, 20, 1, 5, 20, 5, 22},
    };
    for (const block_case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_rect(doc(), 1, 1, 20, 60);
        put_picture(5, 20, c.picture);
        box_spec block = {};
        EXPECT_EQ(find_text_block(doc(), c.row, c.col, &block), c.found);
        if (c.found) {
            EXPECT_EQ(block.top, c.top);
            EXPECT_EQ(block.left, c.left);
            EXPECT_EQ(block.bottom, c.bottom);
            EXPECT_EQ(block.right, c.right);
        }
    }
}

// A block touching row 1 or the last row has no further row to look at on that side, and its
// bounds must stop at the edge.
TEST_F(TextBlockTest, BlockAtTheTopAndBottomRows) {
    put_picture(1, 5, "TOP\nNEXT");
    box_spec block = {};
    EXPECT_EQ(find_text_block(doc(), 2, 5, &block), 1);
    EXPECT_EQ(block.top, 1);
    put_picture(doc().rows - 1, 5, "LOW\nEND");
    EXPECT_EQ(find_text_block(doc(), doc().rows - 1, 5, &block), 1);
    EXPECT_EQ(block.bottom, doc().rows);
}

struct justify_case {
    const char* name;
    int how;              // 0 left, 1 centre, 2 right, 3 treated as centre
    const char* before;   // at row 5, column 10 between edges; the area is columns 11 to 17
    const char* after;
};

// Centring ABCD in columns 11 to 17 leaves 3 blanks. The smaller half goes in front, so the text
// starts at column 12 with one blank before it and two after.
TEST_F(TextBlockTest, JustifyMovesTheFirstRunOfEachRow) {
    const justify_case cases[] = {
        {"centre a run of 4 in 7 columns", 1, "│ABCD   │", "│ ABCD  │"},
        {"right", 2, "│ABCD   │", "│   ABCD│"},
        {"left", 0, "│  ABCD │", "│ABCD   │"},
        {"value 3 is centre", 3, "│ABCD   │", "│ ABCD  │"},
        {"a run as wide as the area stays", 1, "│ABCDEFG│", "│ABCDEFG│"},
        {"a run one narrower is moved", 2, "│ABCDEF │", "│ ABCDEF│"},
        {"several rows each on its own", 2, "│AB     │\n│   CDE │\n│       │", "│     AB│\n│    CDE│\n│       │"},
        {"only the first run moves, over the second", 2, "│AB   C │", "│     AB│"},
    };
    for (const justify_case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_rect(doc(), 1, 1, 20, 60);
        put_picture(5, 10, c.before);
        // The alignment sits in bits 2 and 3 of the last field: 2 for right adds 8 and makes
        // 0x0709. The area is always three rows high, so one-row cases also cover two blank rows.
        box_spec area = {5, 11, 7, 17, static_cast<int16_t>(0x0701 | (c.how << 2))};
        justify_text(doc(), &area);
        // Columns 10 and 18 are read as well, to show that the edges beside the area are
        // untouched.
        std::string got = grid_picture(5, 10, 7, 18);
        while (!got.empty() && got.back() == '\n') got.pop_back();
        EXPECT_EQ(got, c.after);
    }
    // Row 0 is not used for the copy.
    EXPECT_EQ(grid_picture(0, 1, 0, 20), "");
}

}  // namespace
