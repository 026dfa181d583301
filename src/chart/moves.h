// Moving marked regions of the chart: a box, a text block or a group is
// marked row by row in the row span table and then slid as a whole, never
// onto a cell outside it that is not blank.
#pragma once

#include "chart/grid.h"

// The largest count up to the request by which the marked region can slide
// in direction, staying inside the chart and moving only onto blank cells
// or cells of the region itself. 0 when it cannot move (or direction is invalid).
int move_room(const chart& doc, int count, int direction);
// Moves the marked region count cells in direction, leaving spaces behind.
// 1 moved; 0 when count < 1, the direction is invalid, nothing is marked or
// the region would leave the chart (nothing changed).
int shift_region(chart& doc, int count, int direction);
// Moves the box around (row, col), or else the text block there, by up to
// count cells; box gets the rectangle it had. -1 nothing there, 0 no room,
// otherwise the number of cells it moved.
int move_box(chart& doc, int row, int col, int count, int direction, box_spec* box);
// Moves the group hanging from the vertical line at (row, col) by up to
// count cells. -1 no group, 0 no room, otherwise the number of cells moved.
int move_group(chart& doc, int row, int col, int count, int direction);
// The same for a group already traced (trace_group.h) and still marked in
// the row span table, with the cells as the trace found them: 0 no room,
// otherwise the number of cells moved.
int move_marked(chart& doc, int count, int direction);
