// The shared fixture of the layout tests: a chart value with the change flag
// clear, charts put in as text pictures, and the box table scanned. No
// program is started: the layout works on a chart alone.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "chart/grid.h"
#include "chart/settings.h"
#include "layout/layout_state.h"
#include "layout/structure.h"
#include "support/chart_fixture.h"
#include "support/picture.h"

class LayoutTest : public ChartValueFixture {
protected:
    void SetUp() override { the_layout.changed = 0; }
    // The box table of the whole chart, done marks cleared; the limits it found.
    void scan() {
        bottom_limit = right_limit = 1;
        ASSERT_EQ(scan_boxes(the_chart->rows, the_chart->cols, &bottom_limit, &right_limit, 1), 1);
    }
    // The slot of the box through (row, col) after scan(), 0 when none.
    static int slot_at(int row, int col) {
        for (int i = 1; i <= BOX_TABLE_SLOTS; ++i) {
            const box_slot& b = the_layout.boxes[i];
            if (b.top >= 1 && b.top <= row && row <= b.bottom && b.left <= col && col <= b.right) return i;
        }
        return 0;
    }
    static void set(int entry, int value) { the_chart->settings[entry].value = static_cast<int16_t>(value); }
    static std::string chart(int top, int left, int bottom, int right) {
        return chart_picture(top, left, bottom, right);
    }
    // The grid's rows top..bottom from column 1, trailing blank lines dropped.
    static std::string chart(int top, int bottom, int right = 79) {
        std::string picture = grid_picture(top, 1, bottom, right);
        while (!picture.empty() && picture.back() == '\n') picture.pop_back();
        return picture;
    }
    int bottom_limit = 1, right_limit = 1;
};
