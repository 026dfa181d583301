// The group tracer: everything that hangs below a vertical line cell (lines,
// boxes, the lines below those boxes, and labels touching the lines sideways)
// marked row by row in the row span table.
#pragma once

#include "chart/chart.h"

// Traces the group below the vertical line piece at (row, col) with a
// left-hand wall follower that never climbs above that row. Returns the
// number of rows from the start row to the lowest row reached, or 0 when the
// start cell lacks an up or a down arm (the row spans then untouched). With
// closed_start_row set the walker also may not step into the start row
// anywhere but at the start cell, so lines that the group's top joins in
// that row (a bus its top box hangs from) stay outside.
int trace_group_from(chart& doc, int row, int col, int closed_start_row);
