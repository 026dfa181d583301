// The box table, the box-top counts in column 0 and the loose-end test.
#include "layout/engine/structure.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/grid.h"
#include "chart/settings.h"
#include "layout/engine/layout_work.h"
#include "platform/devices.h"
#include "platform/headless.h"
#include "support/chart_fixture.h"
#include "support/picture.h"
#include "ui/editor.h"
#include "ui/view.h"
#include "ui/work_observer.h"

namespace {

class StructureTest : public ChartValueFixture {
protected:
    // The run whose box table the scans fill.
    layout_work work{value};

    std::string slot_text(int i) const {
        const box_slot& s = work.boxes[i];
        return std::to_string(s.top) + "," + std::to_string(s.left) + "," + std::to_string(s.bottom) + "," +
               std::to_string(s.right);
    }
    int used_slots() const {
        int n = 0;
        for (int i = 1; i <= BOX_TABLE_SLOTS; ++i) n += work.boxes[i].top >= 1;
        return n;
    }
};

// Two boxes standing against each other, a third whose left border is the
// last column the scan looks at (column 20), and a loose line.
const char* const boxes_picture =
    "┌──┐┌───┐          ┌──┐\n"
    "│a ││ b │          │c │\n"
    "└──┘└───┘          └──┘\n"
    "\n"
    "   ┌──────┐\n"
    "   │ wide │\n"
    "   └──────┘";

TEST_F(StructureTest, AnEmptyChartHasNoBoxesAndZeroCounts) {
    int bottom = 1, right = 1;
    work.boxes[5] = {4, 4, 8, 8, 1};  // left over from an earlier run
    EXPECT_EQ(scan_boxes(work, value.rows, value.cols, &bottom, &right, 1), 1);
    EXPECT_EQ(used_slots(), 0);
    EXPECT_EQ(work.boxes[5].done, 0);
    EXPECT_EQ(bottom, 1);
    EXPECT_EQ(right, 1);
    for (int r = 0; r <= value.rows; ++r) ASSERT_EQ(*grid_cell(value, r, 0), 0) << "row " << r;
    EXPECT_EQ(count_box_tops(work), 0);
}

TEST_F(StructureTest, ScanFindsBoxesSideBySideAndPastTheScannedWidth) {
    put_picture(1, 1, boxes_picture);
    int bottom = 1, right = 1;
    ASSERT_EQ(scan_boxes(work, 7, 20, &bottom, &right, 1), 1);
    EXPECT_EQ(used_slots(), 4);
    // Row by row from the top, left to right.
    EXPECT_EQ(slot_text(1), "1,1,3,4");
    EXPECT_EQ(slot_text(2), "1,5,3,9");
    EXPECT_EQ(slot_text(3), "1,20,3,23");
    EXPECT_EQ(slot_text(4), "5,4,7,11");
    // The third box reaches past the 20 columns scanned.
    EXPECT_EQ(bottom, 7);
    EXPECT_EQ(right, 23);
    EXPECT_EQ(*grid_cell(value, 1, 0), 3);
    EXPECT_EQ(*grid_cell(value, 5, 0), 1);
    EXPECT_EQ(*grid_cell(value, 2, 0), 0);
    // The scan leaves the cursor where it was.
    EXPECT_EQ(ed.cursor_row, 9);
    EXPECT_EQ(ed.cursor_col, 39);
}

TEST_F(StructureTest, DoneMarksStayWithTheirSlotsUnlessCleared) {
    put_picture(1, 1, boxes_picture);
    ASSERT_EQ(find_boxes(work, 7, 20, 1), 1);
    work.boxes[2].done = 1;
    ASSERT_EQ(find_boxes(work, 7, 20, 0), 1);
    EXPECT_EQ(work.boxes[2].done, 1);
    ASSERT_EQ(find_boxes(work, 7, 20, 1), 1);
    EXPECT_EQ(work.boxes[2].done, 0);
}

TEST_F(StructureTest, EnterBoxAndTheBoxContainingTheCursor) {
    put_picture(1, 1, boxes_picture);
    ASSERT_EQ(find_boxes(work, 7, 30, 1), 1);
    const struct {
        int row, col, containing, entered;
    } cases[] = {
        {2, 2, 1, 1},   // inside the first box
        {3, 4, 1, 1},   // its bottom-right corner
        {2, 7, 2, 2},   // the second box
        {2, 15, 0, 0},  // between boxes: nothing
        {9, 9, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box_containing(work, c.row, c.col), c.containing) << c.row << "," << c.col;
        EXPECT_EQ(enter_box(work, c.row, c.col), c.entered) << c.row << "," << c.col;
    }
    EXPECT_EQ(used_slots(), 4);
}

TEST_F(StructureTest, TheSevenHundredAndFirstBoxIsLeftOut) {
    // 8 bands of 100 small boxes (2 x 2 with a blank column and row between).
    for (int band = 0; band < 8; ++band)
        for (int i = 0; i < 100; ++i) {
            int r = 1 + 3 * band, c = 1 + 3 * i;
            *grid_cell(value, r, c) = 0xDA;
            *grid_cell(value, r, c + 1) = 0xBF;
            *grid_cell(value, r + 1, c) = 0xC0;
            *grid_cell(value, r + 1, c + 1) = 0xD9;
        }
    int bottom = 1, right = 1;
    ASSERT_EQ(scan_boxes(work, value.rows, value.cols, &bottom, &right, 1), 1);
    EXPECT_EQ(count_box_tops(work), 700);
    EXPECT_EQ(slot_text(700), "19,298,20,299");  // the last box of the seventh band
    EXPECT_EQ(*grid_cell(value, 19, 0), 100);
    EXPECT_EQ(*grid_cell(value, 22, 0), 0);
    EXPECT_EQ(bottom, 20);
    EXPECT_EQ(enter_box(work, 22, 1), 0);  // the table is full
}

TEST_F(StructureTest, ScanStopsAtAKey) {
    put_picture(1, 1, boxes_picture);
    work.watch.observer = editor_observer();  // the editor's: a key waiting stops
    headless_push_ahead('x');
    int bottom = 1, right = 1;
    EXPECT_EQ(scan_boxes(work, 7, 20, &bottom, &right, 1), 0);
    EXPECT_EQ(used_slots(), 0);
    EXPECT_EQ(bottom, 1);
    EXPECT_FALSE(platform.headless.keys.next < platform.headless.keys.count && platform.headless.keys.keys[platform.headless.keys.next].key == 'x');
}

TEST_F(StructureTest, LooseEndsOfHorizontalLines) {
    put_picture(1, 1,
                "┌───┬───┐\n"
                "│   │   │\n"
                "\n"
                "├── label\n"
                "\n"
                "──┬──   \n"
                "\n"
                "┌─┴──┐\n"
                "│    X");
    // A line reaching the last chart column without a stop is not loose.
    for (int c = value.cols - 4; c <= value.cols; ++c) *grid_cell(value, 12, c) = 0xC4;
    *grid_cell(value, 12, value.cols - 4) = 0xC3;  // ├: no arm to the left
    *grid_cell(value, 13, value.cols - 4) = 0xB3;
    const struct {
        int row, col, loose;
        const char* what;
    } cases[] = {
        {1, 5, 0, "ends in corners both ways"},
        {4, 1, 1, "branch ends one blank before a label"},
        {6, 3, 1, "runs into a blank"},
        {6, 4, 1, "a plain line piece whose line runs into a blank"},
        {6, 1, 0, "a line piece between the chart edge and a junction"},
        {8, 3, 0, "ends in corners going down"},
        {12, value.cols - 4, 0, "runs to the chart edge"},
        {0, 5, 0, "outside the chart"},
    };
    for (const auto& c : cases) EXPECT_EQ(line_has_loose_end(value, c.row, c.col), c.loose) << c.what;
}

}  // namespace
