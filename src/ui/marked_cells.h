// The rectangle being marked, shown in the chart window: its cells in the
// marked colour, the cursor at one corner, where the marking began at the
// opposite one.
#pragma once

#include "chart/rectangles.h"

// From the cell where the marking began to the cursor's cell.
cell_rect marked_rect();
// Marking begins (again) at this chart cell; the cursor is the other corner.
void start_marking(int row, int col);
void stop_marking();
// The marked cells in view take the marked colour (nothing while nothing
// is being marked); the cursor's cell is left as it is.
void show_marked_cells();
// The attribute of a chart window cell when the cursor is not on it.
int chart_cell_attr(int window_row, int window_col);
