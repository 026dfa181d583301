// The layout's shared flag, settings and cell helpers: see layout_state.h.
#include "layout_state.h"

#include "chart/view.h"
#include "ui/cursor.h"
#include "ui/settings.h"

int16_t layout_changed = 0;

int layout_setting(int entry) {
    const setting_entry& e = settings_table[entry];
    int value = e.value;
    if (e.minimum <= e.maximum) {
        if (value < e.minimum) value = e.minimum;
        if (value > e.maximum) value = e.maximum;
    }
    return value;
}

int put_straight_piece(int row, int col, int arms) {
    if (row < 1 || row > chart_rows || col < 1 || col > chart_cols || !(arms & ARMS_MASK)) return 0;
    int keep_row = cursor_row, keep_col = cursor_col;
    cursor_row = row;
    cursor_col = col;
    int done = put_arms_char(arms, 1, 1, nullptr, 1);
    cursor_row = keep_row;
    cursor_col = keep_col;
    return done;
}

void redraw_chart() { refresh_view(); }
