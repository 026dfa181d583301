// What the layout stages share: their working state (layout_work.h), the
// Make Pretty settings, and cell reading that is safe at the edges of the
// chart.
#pragma once
#include <cstdint>

#include "chart/grid.h"
#include "layout/layout_work.h"


// The Make Pretty entries of the settings table.
enum make_pretty_setting {
    SET_MP_SPACING = 11,
    SET_MP_BOX_GAP = 12,
    SET_MP_GAP_REACH = 13,
    SET_MP_LINE_LENGTH = 14,
    SET_MP_JUSTIFY_TEXT = 15,
    SET_MP_JUSTIFICATION = 16,
    SET_MP_CENTER_LINES = 17,
    SET_MP_CENTER_CHILDREN = 18,
    SET_MP_BRANCH_POSITION = 19,
};

// A settings value held inside its entry's range, so that no value can make
// a stage erase the lines it measures.
int layout_setting(int entry);
inline int mp_spacing() { return layout_setting(SET_MP_SPACING); }
inline int mp_box_gap() { return layout_setting(SET_MP_BOX_GAP); }
inline int mp_gap_reach() { return layout_setting(SET_MP_GAP_REACH); }
inline int mp_line_length() { return layout_setting(SET_MP_LINE_LENGTH); }
inline int mp_justify_text() { return layout_setting(SET_MP_JUSTIFY_TEXT); }
inline int mp_justification() { return layout_setting(SET_MP_JUSTIFICATION); }
inline int mp_center_lines() { return layout_setting(SET_MP_CENTER_LINES); }
inline int mp_center_children() { return layout_setting(SET_MP_CENTER_CHILDREN); }
inline int mp_branch_position() { return layout_setting(SET_MP_BRANCH_POSITION); }

constexpr int HORIZONTAL_ARMS = ARM_LEFT | ARM_RIGHT;  // 0x0AAA
constexpr int VERTICAL_ARMS = ARM_UP | ARM_DOWN;     // 0x0555
constexpr int TEXT_OR_VERTICAL = CC_TEXT | VERTICAL_ARMS;      // 0x8555
constexpr int TEXT_OR_HORIZONTAL = CC_TEXT | HORIZONTAL_ARMS;  // 0x8AAA

// The class word of a chart cell; 0 (no arms, neither text nor blank)
// outside the chart's rows and columns.
inline int layout_class(int row, int col) {
    if (row < 1 || row > the_chart->rows || col < 1 || col > the_chart->cols) return 0;
    return char_class[*grid_cell(*the_chart, row, col)];
}

// The straight line piece through a cell that carries these arms (a
// vertical piece for up or down arms, a horizontal one for left or right
// arms), written into the grid at (row, col). 1 written, 0 when no
// character has those arms or the cell is outside the chart.
int put_straight_piece(int row, int col, int arms);
