// The layout's settings and cell helpers: see layout_state.h.
#include "layout/engine/layout_state.h"

#include "chart/chart.h"
#include "chart/settings.h"

int layout_setting(const chart& doc, int entry) {
    const setting_entry& e = doc.settings[entry];
    int value = e.value;
    if (e.minimum <= e.maximum) {
        if (value < e.minimum) value = e.minimum;
        if (value > e.maximum) value = e.maximum;
    }
    return value;
}

make_pretty_settings read_make_pretty_settings(const chart& doc) {
    make_pretty_settings s;
    s.spacing = layout_setting(doc, SET_MP_SPACING);
    s.box_gap = layout_setting(doc, SET_MP_BOX_GAP);
    s.gap_reach = layout_setting(doc, SET_MP_GAP_REACH);
    s.line_length = layout_setting(doc, SET_MP_LINE_LENGTH);
    s.justify_text = layout_setting(doc, SET_MP_JUSTIFY_TEXT);
    s.justification = layout_setting(doc, SET_MP_JUSTIFICATION);
    s.center_lines = layout_setting(doc, SET_MP_CENTER_LINES);
    s.center_children = layout_setting(doc, SET_MP_CENTER_CHILDREN);
    s.branch_position = layout_setting(doc, SET_MP_BRANCH_POSITION);
    s.box_margin = layout_setting(doc, SET_BOX_MARGIN);
    return s;
}

int put_straight_piece(chart& doc, int row, int col, int arms) {
    if (row < 1 || row > doc.rows || col < 1 || col > doc.cols || !(arms & ARMS_MASK)) return 0;
    return put_arms_at(doc, row, col, arms, 1, 1);
}
