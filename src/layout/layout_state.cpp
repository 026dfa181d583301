// The layout's shared flag, settings and cell helpers: see layout_state.h.
#include "layout_state.h"

#include "chart/chart.h"
#include "chart/settings.h"
#include "chart/view.h"
#include "ui/cursor.h"

int16_t layout_changed = 0;

int layout_setting(int entry) {
    const setting_entry& e = the_chart->settings[entry];
    int value = e.value;
    if (e.minimum <= e.maximum) {
        if (value < e.minimum) value = e.minimum;
        if (value > e.maximum) value = e.maximum;
    }
    return value;
}

int put_straight_piece(int row, int col, int arms) {
    if (row < 1 || row > the_chart->rows || col < 1 || col > the_chart->cols || !(arms & ARMS_MASK)) return 0;
    int keep_row = cursor_row, keep_col = cursor_col;
    cursor_row = row;
    cursor_col = col;
    int done = put_arms_char(arms, 1, 1, nullptr, 1);
    cursor_row = keep_row;
    cursor_col = keep_col;
    return done;
}

void redraw_chart() { refresh_view(); }
