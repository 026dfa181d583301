// Joining lines: rebuilding one cell from the line arms its neighbours point
// at it, so lines that touch become corners, T-junctions and crossings; and
// un-joining, which blanks the cell under the cursor.
#pragma once

struct text_window;

// Joins the cell under the window cursor (from_grid 0) or the grid cell
// (cursor_row, cursor_col) (from_grid 1). With extend set, a cell with one
// neighbour becomes the straight piece through it. 1 written, 0 not.
int join_lines(int extend, text_window* window, int from_grid);
// Writes a space under the window cursor, whatever the cell holds.
void unjoin_cell(text_window* window);
