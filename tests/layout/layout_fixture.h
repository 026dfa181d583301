// The shared fixture of the layout tests: a chart value and a layout run on
// it, charts put in as text pictures, and the run's box table scanned. No
// program is started: the layout works on a chart alone.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "chart/grid.h"
#include "chart/settings.h"
#include "layout/engine/layout_state.h"
#include "layout/engine/structure.h"
#include "support/chart_fixture.h"
#include "support/picture.h"

class LayoutTest : public ChartValueFixture {
protected:
    // The run the stages work in, its change flag clear.
    layout_work work{value};

    // The box table of the whole chart, done marks cleared; the limits it found.
    void scan() {
        bottom_limit = right_limit = 1;
        ASSERT_EQ(scan_boxes(work, value.rows, value.cols, &bottom_limit, &right_limit, 1), 1);
    }
    // The slot of the box through (row, col) after scan(), 0 when none.
    int slot_at(int row, int col) const {
        for (int i = 1; i <= BOX_TABLE_SLOTS; ++i) {
            const box_slot& b = work.boxes[i];
            if (b.top >= 1 && b.top <= row && row <= b.bottom && b.left <= col && col <= b.right) return i;
        }
        return 0;
    }
    // A setting of the chart, and the run reading the settings again as a
    // new run would.
    void set(int entry, int v) {
        value.settings[entry].value = static_cast<int16_t>(v);
        work.settings = read_make_pretty_settings(value);
    }
    std::string chart(int top, int left, int bottom, int right) const {
        return chart_picture(top, left, bottom, right);
    }
    // The grid's rows top..bottom from column 1, trailing blank lines dropped.
    std::string chart(int top, int bottom, int right = 79) const {
        std::string picture = grid_picture(top, 1, bottom, right);
        while (!picture.empty() && picture.back() == '\n') picture.pop_back();
        return picture;
    }
    int bottom_limit = 1, right_limit = 1;
};
