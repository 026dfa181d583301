// The group tracer: everything that hangs below a vertical line cell (lines,
// boxes, the lines below those boxes, and labels touching the lines sideways)
// marked row by row in the row span table.
#pragma once

// Traces the group below the vertical line piece at the cursor with a
// left-hand wall follower that never climbs above the cursor's row. Returns
// the number of rows from the cursor's row to the lowest row reached, or 0
// when the cursor cell lacks an up or a down arm (the row spans then untouched).
// The cursor ends where it started.
int trace_group();
// The same from (row, col), where the cursor ends; with closed_start_row set the walker also may not
// step into the start row anywhere but at the start cell, so lines that the
// group's top joins in that row (a bus its top box hangs from) stay outside.
int trace_group_from(int row, int col, int closed_start_row);
