// What the layout stages share: their run (layout_work.h), the Make Pretty
// entries of the settings, and cell reading that is safe at the edges of
// the chart.
#pragma once
#include <cstdint>

#include "chart/grid.h"
#include "layout/engine/layout_work.h"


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

// A settings value of the chart held inside its entry's range.
int layout_setting(const chart& doc, int entry);

constexpr int HORIZONTAL_ARMS = ARM_LEFT | ARM_RIGHT;  // 0x0AAA
constexpr int VERTICAL_ARMS = ARM_UP | ARM_DOWN;     // 0x0555
constexpr int TEXT_OR_VERTICAL = CC_TEXT | VERTICAL_ARMS;      // 0x8555
constexpr int TEXT_OR_HORIZONTAL = CC_TEXT | HORIZONTAL_ARMS;  // 0x8AAA

// The class word of a chart cell; 0 (no arms, neither text nor blank)
// outside the chart's rows and columns.
inline int layout_class(const chart& doc, int row, int col) {
    if (row < 1 || row > doc.rows || col < 1 || col > doc.cols) return 0;
    return char_class[*doc.cell(row, col)];
}

// ---- writing the run's chart: every cell written is noted for the run's
// readers (cell_changes.h), through these or note_written.

inline void note_written(layout_work& w, int row, int left, int right) { w.changes.note(row, left, right); }
inline void put_cell(layout_work& w, int row, int col, uint8_t code) {
    *w.doc.cell(row, col) = code;
    w.changes.note(row, col, col);
}

// The straight line piece through a cell that carries these arms (a
// vertical piece for up or down arms, a horizontal one for left or right
// arms), written into the grid at (row, col). 1 written, 0 when no
// character has those arms or the cell is outside the chart.
int put_straight_piece(layout_work& w, int row, int col, int arms);
// join_cell (chart/joins.h) on the run's chart.
int join_layout_cell(layout_work& w, int row, int col, int extend);
// move_group and move_marked (chart/moves.h) on the run's chart: the cells
// the region left and those it went to are noted.
int move_layout_group(layout_work& w, int row, int col, int count, int direction);
int move_layout_marked(layout_work& w, int count, int direction);
