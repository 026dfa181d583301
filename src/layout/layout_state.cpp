// The layout's shared flag, settings and cell helpers: see layout_state.h.
#include "layout_state.h"

#include "chart/chart.h"
#include "chart/settings.h"

// Both functions work through the_chart, which must point to a chart before either is called.
layout_work the_layout;

int layout_setting(int entry) {
    const setting_entry& e = the_chart->settings[entry];
    int value = e.value;
    // An entry whose minimum exceeds its maximum is left unbounded; with 1 to 5, a stored 9
    // returns 5 and stays 9 in the table.
    if (e.minimum <= e.maximum) {
        if (value < e.minimum) value = e.minimum;
        if (value > e.maximum) value = e.maximum;
    }
    return value;
}

int put_straight_piece(int row, int col, int arms) {
    // Arms with no bit in ARMS_MASK also give 0, before the grid is touched.
    if (row < 1 || row > the_chart->rows || col < 1 || col > the_chart->cols || !(arms & ARMS_MASK)) return 0;
    return put_arms_at(*the_chart, row, col, arms, 1, 1);
}
