// Moving marked regions of the chart: a box, a text block or a group is
// marked row by row in the row span table and then slid as a whole, never
// onto a cell outside it that is not blank.
#pragma once

// The largest count up to the request by which the marked region can slide
// in direction, staying inside the chart and moving only onto blank cells
// or cells of the region itself. 0 when it cannot move (or direction is invalid).
int move_room(int count, int direction);
// Moves the marked region count cells in direction, leaving spaces behind.
// 1 moved; 0 when count < 1, the direction is invalid, nothing is marked or
// the region would leave the chart (nothing changed).
int shift_region(int count, int direction);
// Moves the box at the cursor, or else the text block at the cursor, by up
// to count cells. With interactive set the window is redrawn and the cursor
// moves with the box. -1 nothing there, 0 no room, 1 moved.
int move_box(int count, int direction, int interactive);
// Moves the group hanging from the vertical line at the cursor by up to
// count cells; with interactive set the window is redrawn afterwards and the
// cursor moves along. -1 no group, 0 no room, 1 moved.
int move_group(int count, int direction, int interactive);
