// The layout's reading of the chart: filling the table of recognised boxes
// (the_layout.boxes), the count of box tops per row kept in column 0 of the
// grid, and the loose-end test for horizontal lines.
#pragma once
#include <cstdint>

#include "layout/layout_work.h"

// find_boxes, count_box_tops, then the bottom and right limits raised to the
// lowest bottom and rightmost right of the boxes. 1, or 0 when a key stopped it.
int scan_boxes(int rows, int columns, int* bottom_limit, int* right_limit, int clear_done);
// Empties the table (and with clear_done the done marks) and enters every box
// met in rows 1 to rows, columns 1 to columns. 1, or 0 when a key stopped it.
int find_boxes(int rows, int columns, int clear_done);
// The slot of the box around (row, col), entering it when it is new: 1-700,
// or 0 when there is no box there or the table is full.
int enter_box(int row, int col);
// The lowest slot whose box contains the cell (row, col), or 0.
int box_containing(int row, int col);
// Cell (r, 0) := the number of boxes whose top is row r (8 bits), row 0
// cleared. Returns the number of slots in use.
int count_box_tops();
// 1 when the horizontal line through the junction at (row, col) runs into
// text or a blank before reaching a cell with an up or down arm, else 0.
int line_has_loose_end(int row, int col);
