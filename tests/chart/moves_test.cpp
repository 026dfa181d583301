// Sliding marked regions, boxes, text blocks and groups, and the F5 move loop.
#include "chart/moves.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "chart/grid.h"
#include "chart/settings.h"
#include "platform/key_codes.h"
#include "support/chart_fixture.h"
#include "support/harness.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/status.h"
#include "ui/view.h"
#include "ui/windows.h"

namespace {

// Checks how far a marked region can slide, that sliding carries its cells along, and how F5 uses
// this for boxes, text blocks and groups. MovesFixture lets a test mark a region by hand and read
// the grid without its blank bottom rows. The region tests set the chart's spans themselves and
// call move_room or shift_region, which take the region from those spans. The F5 tests queue keys,
// run loop() and compare the picture, the cursor and the tones.
template <class Base>
class MovesFixture : public Base {
protected:
    // Takes one span per row from `top` downwards, with both end columns included. Old marks are
    // cleared first, row 0 included, so that the region is exactly the rows given. Each marked
    // cell is filled with '#', which makes the region's own cells non-blank.
    void mark(std::initializer_list<row_span> rows, int top) {
        ::chart& d = this->doc();  // the class has a chart() of its own
        for (int r = 0; r <= d.rows; ++r) d.spans[r] = {0, 0};
        int r = top;
        for (const row_span& s : rows) {
            d.spans[r] = s;
            for (int c = s.first; c <= s.last; ++c) *grid_cell(d, r, c) = '#';
            ++r;
        }
    }
    // The grid, without the blank rows at the bottom.
    std::string grid_text(int top, int left, int bottom, int right) {
        // The trimming lets an expected text stop at its last row with content, whatever height
        // was asked for.
        std::string picture = this->grid_picture(top, left, bottom, right);
        while (!picture.empty() && picture.back() == '\n') picture.pop_back();
        return picture;
    }
    // The chart in the grid.
    std::string chart(int top, int left, int bottom, int right) { return grid_text(top, left, bottom, right); }
};
// Region moves on a chart value, with no program started, and F5 through
// the program's keys.
using RegionMoves = MovesFixture<ChartValueFixture>;
using MovesTest = MovesFixture<ChartTest>;

// In the key lists scan codes are negative, while characters such as 'x' stay positive.
const int F5 = -SC_F5, UP = -SC_UP, RT = -SC_RIGHT, DN = -SC_DOWN, LT = -SC_LEFT;

// A region whose third row is wider than the second but within the first:
// rows 10 {10, 20}, 11 {14, 16}, 12 {12, 18}.
TEST_F(RegionMoves, MoveRoomTestsEveryCellTheRegionMovesOnto) {
    // In the first case the cell at row 12, column 12 would land on the X at row 11, column 12,
    // which the narrow row does not cover, so the room is 0. With the X at row 12, column 22, the
    // bottom row can go from 18 to 21, so the room is 3. With no obstacle the top row goes from 10
    // to 1, which gives 9 of the 20 requested.
    const struct {
        int direction, obstacle_row, obstacle_col, request, room;
        const char* what;
    } cases[] = {
        {DIR_UP, 11, 12, 3, 0, "a cell beside the narrow row, ahead of the wide one"},
        {DIR_UP, 8, 15, 3, 1, "two rows above the top"},
        {DIR_UP, 0, 0, 20, 9, "up to row 1"},
        {DIR_DOWN, 11, 19, 3, 0, "below the wide top row, beside the narrow one"},
        {DIR_DOWN, 15, 12, 5, 2, "three rows below the bottom"},
        {DIR_RIGHT, 11, 17, 3, 0, "just right of the narrow row"},
        {DIR_RIGHT, 12, 22, 9, 3, "four columns right of the bottom row"},
        {DIR_LEFT, 12, 9, 9, 2, "three columns left of the bottom row"},
        {DIR_LEFT, 0, 0, 20, 9, "up to column 1"},
        {4, 0, 0, 3, 0, "no such direction"},
        {DIR_UP, 0, 0, 0, 0, "nothing requested"},
    };
    for (const auto& c : cases) {
        // Removes the '#' cells and the X of the case before, which would otherwise stand in the
        // way.
        clear_rect(doc(), 1, 1, doc().rows, doc().cols);
        mark({{10, 20}, {14, 16}, {12, 18}}, 10);
        // A row of 0 means the case has no obstacle. The X goes in after mark(), which may fill
        // cells near it.
        if (c.obstacle_row) *grid_cell(doc(), c.obstacle_row, c.obstacle_col) = 'X';
        EXPECT_EQ(move_room(doc(), c.request, c.direction), c.room) << c.what;
    }
}

TEST_F(RegionMoves, MoveRoomStopsAtTheChartEdges) {
    mark({{1, 3}, {1, 3}}, 1);
    EXPECT_EQ(move_room(doc(), 5, DIR_UP), 0);
    EXPECT_EQ(move_room(doc(), 5, DIR_LEFT), 0);
    const int16_t last = static_cast<int16_t>(doc().cols);
    // A single row just above the last one, ending in the last column: nothing is free to the
    // right and one row is free below.
    mark({{static_cast<int16_t>(last - 2), last}}, doc().rows - 1);
    EXPECT_EQ(move_room(doc(), 5, DIR_RIGHT), 0);
    EXPECT_EQ(move_room(doc(), 5, DIR_DOWN), 1);
    // The '#' cells stay in the grid, so the 0 that follows comes from the missing spans alone.
    for (int r = 0; r <= doc().rows; ++r) doc().spans[r] = {0, 0};
    EXPECT_EQ(move_room(doc(), 5, DIR_DOWN), 0);  // nothing marked
}

TEST_F(RegionMoves, ShiftRegionMovesEveryCellAndLeavesSpacesBehind) {
    const struct {
        int direction, count;
        const char* after;  // rows 2 to 7, columns 2 to 9
    } cases[] = {
        {DIR_DOWN, 1, "\n\nab\ncd\nef"},
        {DIR_DOWN, 3, "\n\n\n\nab\ncd\nef"},
        {DIR_UP, 1, "ab\ncd\nef"},
        {DIR_RIGHT, 2, "\n    ab\n    cd\n    ef"},
        {DIR_LEFT, 1, "\nab\ncd\nef"},
    };
    for (const auto& c : cases) {
        clear_rect(doc(), 1, 1, doc().rows, doc().cols);
        for (int r = 0; r <= doc().rows; ++r) doc().spans[r] = {0, 0};
        put_picture(3, 4, "ab\ncd\nef");
        // Marks exactly the three rows of two letters just drawn at columns 4 and 5.
        for (int r = 3; r <= 5; ++r) doc().spans[r] = {4, 5};
        ASSERT_EQ(shift_region(doc(), c.count, c.direction), 1);
        // The first column compared depends on the direction. A move left by 1 puts the text at
        // column 3, so reading starts there. A move right by 2 puts it at column 6, and reading
        // from column 2 shows four blanks before it. Rows are read down to 8 because a move down
        // by 3 takes the last row from 5 to 8.
        int left = c.direction == DIR_LEFT ? 3 : c.direction == DIR_RIGHT ? 2 : 4;
        EXPECT_EQ(grid_text(2, left, 8, 9), c.after) << c.direction << " " << c.count;
    }
}

// A count of 0, an unknown direction and a move past row 1 or column 1 all return 0, and the text
// stays where it was.
TEST_F(RegionMoves, ShiftRegionRefusesWhatItCannotDo) {
    put_picture(1, 1, "ab");
    for (int r = 0; r <= doc().rows; ++r) doc().spans[r] = {0, 0};
    doc().spans[1] = {1, 2};
    EXPECT_EQ(shift_region(doc(), 0, DIR_DOWN), 0);
    EXPECT_EQ(shift_region(doc(), 1, 7), 0);
    EXPECT_EQ(shift_region(doc(), 1, DIR_UP), 0);  // past the chart edge
    EXPECT_EQ(shift_region(doc(), 1, DIR_LEFT), 0);
    EXPECT_EQ(grid_text(1, 1, 1, 5), "ab");
}

TEST_F(MovesTest, MoveGroupMovesTheGroupBelowTheCellAndLeavesTheCursor) {
    put_picture(3, 5,
                "  │\n"
                "┌─┴─┐\n"
                "│ X │\n"
                "└───┘");
    at(1, 1);
    // The stem cell at row 3, column 7 picks the group, and the result is the number of rows
    // moved.
    EXPECT_EQ(move_group(doc(), 3, 7, 2, DIR_DOWN), 2);
    EXPECT_EQ(ed.cursor_row, 1);
    EXPECT_EQ(ed.cursor_col, 1);
    EXPECT_EQ(grid_text(3, 5, 8, 9), "\n\n  │\n┌─┴─┐\n│ X │\n└───┘");
    EXPECT_EQ(move_group(doc(), 10, 20, 1, DIR_DOWN), -1);
    // These two calls depend on the move above: the X has come down from row 5 to row 7, and the
    // stem has left row 3.
    EXPECT_EQ(move_group(doc(), 7, 7, 1, DIR_DOWN), -1);  // text, not a line
    EXPECT_EQ(move_group(doc(), 3, 7, 1, DIR_DOWN), -1);  // the blank the stem left
}

struct f5_case {
    const char* name;
    const char* before;  // at row 3, column 6
    int row, col;        // cursor before F5
    std::initializer_list<int> codes;
    // Reading starts one column left of where the picture was drawn, so text that has not moved
    // shows one leading blank.
    const char* after;  // rows 3 to 8, columns 5 to 20
    // In the first case the box moves once and takes the cursor from 8 to 9. The second arrow is
    // refused with the tone and ends the move, so the third only moves the cursor, to 10. In the
    // Tab case columns 11 to 13 are free before the X, so the cursor goes from 8 to 11.
    int end_row, end_col;
    int tones;
};

TEST_F(MovesTest, F5MovesTheBoxTextBlockOrGroupAtTheCursor) {
    const f5_case cases[] = {
        {"one blank column to a neighbour box: one step, then the hint", "┌───┐ ┌───┐\n│ a │ │ b │\n└───┘ └───┘", 4, 8,
         {F5, RT, RT, RT}, "  ┌───┐┌───┐\n  │ a ││ b │\n  └───┘└───┘", 4, 10, 1},
        {"Tab moves as far as it is free", "┌───┐   X\n│ a │\n└───┘", 4, 8, {F5, KEY_TAB, KEY_ENTER},
         "    ┌───┐X\n    │ a │\n    └───┘", 4, 11, 0},
        {"left by one leaves the line above unjoined", "   │\n┌──┴──┐\n│ box │\n└─────┘", 5, 8,
         {F5, LT, KEY_ENTER}, "    │\n┌──┴──┐\n│ box │\n└─────┘", 5, 7, 0},
        {"text within three columns of a line moves, not the group", "│  txt\n│\n┴", 3, 6, {F5, RT, KEY_ENTER},
         " │   txt\n │\n ┴", 3, 7, 0},
        {"a group moves with its cursor", "  │\n┌─┴─┐\n│ X │\n└───┘", 3, 8, {F5, RT, RT, KEY_ENTER},
         "     │\n   ┌─┴─┐\n   │ X │\n   └───┘", 3, 10, 0},
        {"nothing at the cursor: the hint at the first arrow", "  X", 6, 12, {F5, DN, RT}, "   X", 6, 13, 1},
        {"F5 then Enter does nothing", "┌─┐\n└─┘", 3, 6, {F5, KEY_ENTER}, " ┌─┐\n └─┘", 3, 6, 0},
        {"other keys sound the tone and the loop goes on", "┌─┐\n└─┘", 3, 6, {F5, 'x', DN, KEY_ENTER},
         "\n ┌─┐\n └─┘", 4, 6, 1},
    };
    for (const f5_case& c : cases) {
        // Each case gets a freshly started program, so no mode, mark or drawing carries over. The
        // setting and the picture go into the chart after start().
        restart();
        ASSERT_TRUE(start());
        novice_mode(doc()) = 0;
        put_picture(3, 6, c.before);
        at(c.row, c.col);
        keys(c.codes);
        // Drops tones from the setup, so that only those sounded inside loop() are counted.
        clear_tones();
        loop();
        EXPECT_EQ(chart(3, 5, 8, 20), c.after) << c.name;
        EXPECT_EQ(ed.cursor_row, c.end_row) << c.name;
        EXPECT_EQ(ed.cursor_col, c.end_col) << c.name;
        EXPECT_EQ(error_tones(), c.tones) << c.name;
        // Both slots must be 0 again however the move ended: by Enter or by a refused arrow.
        EXPECT_EQ(ed.status_slots[2], 0) << c.name;
        EXPECT_EQ(ed.status_slots[5], 0) << c.name;
    }
}

TEST_F(MovesTest, F5ShowsItsStatusTextsWhileMoving) {
    put_picture(3, 5, "┌─┐\n└─┘");
    at(3, 5);
    // There is no Enter, so the move is still going on when the keys run out and its texts are
    // still on the screen.
    keys({F5, DN});
    loop();
    EXPECT_EQ(screen_row(0, 45, 65, screen_at_end()), " Move w/cursor keys  ");
    EXPECT_EQ(screen_row(1, 45, 65, screen_at_end()), " Press ENTER if done ");
    EXPECT_EQ(tones_at(2000), 0);  // expert mode: no tone at the start
}

}  // namespace
