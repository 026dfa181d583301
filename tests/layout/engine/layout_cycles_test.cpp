// The layout cycles: generated untidy hierarchies keep every box and
// settle, a second run finds nothing left to do, and stages that undo each
// other's moves do not keep the cycles going.
#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "support/chart_maker.h"
#include "layout/engine/make_pretty.h"
#include "layout/rules/centre_bottom_lines.h"
#include "layout/rules/centre_side_lines.h"
#include "layout/rules/centre_top_lines.h"
#include "layout/rules/centre_under_parents.h"
#include "layout/rules/even_box_gaps.h"
#include "layout/rules/even_line_lengths.h"
#include "layout/rules/justify_boxes.h"
#include "layout/layout_fixture.h"
#include "platform/devices.h"
#include "platform/headless.h"
#include "ui/work_observer.h"

namespace {

// A minute passes at every reading of the time of day, so that a layout
// that never settled would end at the time limit instead of hanging.
struct minute_clock : headless_clock {
    long seconds = 8 * 3600L;
    void now(int* h, int* m, int* s) override {
        seconds += 60;
        *h = static_cast<int>(seconds / 3600 % 24);
        *m = static_cast<int>(seconds / 60 % 60);
        *s = static_cast<int>(seconds % 60);
    }
};

class LayoutCycles : public LayoutTest {
protected:
    void TearDown() override {
        platform.clock = &platform.headless.time;
        LayoutTest::TearDown();
    }
};

TEST_F(LayoutCycles, GeneratedChartsKeepEveryBoxAndSettle) {
    minute_clock clock;
    platform.clock = &clock;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        clear_rect(value, 1, 1, value.rows, value.cols);
        chart_maker maker(value, seed);
        maker.forest(60, 200, 2);
        scan();
        const int boxes = count_box_tops(work);
        ASSERT_EQ(boxes, maker.boxes);
        const std::string untidy = grid_picture(1, 1, value.rows, value.cols);

        ASSERT_EQ(layout_chart(work), 1);
        EXPECT_LE(work.cycles, 12);
        scan();
        EXPECT_EQ(count_box_tops(work), boxes);
        const std::string tidied = grid_picture(1, 1, value.rows, value.cols);
        EXPECT_NE(tidied, untidy);

        ASSERT_EQ(layout_chart(work), 1);
        EXPECT_LE(work.cycles, 2);
        EXPECT_EQ(grid_picture(1, 1, value.rows, value.cols), tidied);
    }
}

TEST_F(LayoutCycles, MovesThatUndoEachOtherEndTheCycles) {
    // P is six columns from K and is pulled left; that brings its child L
    // against I, and L's push takes P back: every cycle ends as it began.
    const char* tug =
        "┌───┐      ┌───┐\n"
        "│ K │      │ P │\n"
        "└───┘      └─┬─┘\n"
        "             │\n"
        "         ┌───┴───┐\n"
        "         │       │\n"
        "┌──┐   ┌─┴─┐   ┌─┴─┐\n"
        "│I │   │ L │   │ R │\n"
        "└──┘   └───┘   └───┘";
    put_picture(1, 1, tug);
    minute_clock clock;
    platform.clock = &clock;
    ASSERT_EQ(layout_chart(work), 1);
    EXPECT_EQ(work.cycles, 1);
    EXPECT_EQ(chart(1, 9), tug);
}

TEST_F(LayoutCycles, EveryStageStopsAtAKeyBeforeItChangesAnything) {
    struct stage {
        const char* what;
        int (*run)(layout_work& w, int* bottom, int* right);
    };
    const stage stages[] = {
        {"even_line_lengths",
         [](layout_work& w, int*, int*) { return even_line_lengths(w, 1, w.doc.rows, w.doc.cols); }},
        {"even_box_gaps", [](layout_work& w, int* b, int* r) { return even_box_gaps(w, b, r); }},
        {"center_top_lines", [](layout_work& w, int*, int*) { return center_top_lines(w); }},
        {"center_bottom_lines", [](layout_work& w, int*, int*) { return center_bottom_lines(w); }},
        {"center_side_lines", [](layout_work& w, int*, int*) { return center_side_lines(w); }},
        {"center_under_parents", [](layout_work& w, int* b, int* r) { return center_under_parents(w, b, r); }},
        {"justify_all_boxes", [](layout_work& w, int*, int*) { return justify_all_boxes(w); }},
        {"layout_chart", [](layout_work& w, int*, int*) { return layout_chart(w); }},
    };
    work.watch.observer = editor_observer();  // the editor's: a key waiting stops
    for (const stage& s : stages) {
        SCOPED_TRACE(s.what);
        clear_rect(value, 1, 1, value.rows, value.cols);
        chart_maker maker(value, 3);
        maker.forest(60, 200, 2);
        scan();
        const std::string untidy = grid_picture(1, 1, value.rows, value.cols);
        headless_push_ahead('q');
        EXPECT_EQ(s.run(work, &bottom_limit, &right_limit), 0);
        EXPECT_EQ(platform.headless.keys.next, platform.headless.keys.count);  // the key was taken
        EXPECT_EQ(grid_picture(1, 1, value.rows, value.cols), untidy);
    }
}

}  // namespace
