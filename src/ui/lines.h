// Lines drawn and erased with the cursor on the chart window: one piece per
// step merged with what the cell holds, and shooting or unshooting a straight
// line in one go. Positions are the window's; every piece goes into the grid
// and onto the screen together.
#pragma once

struct text_window;

// The straight piece of a line type: vertical (0xB3, 0xBA, 0xF9) or horizontal.
int straight_piece(int type, int vertical);

// Lays one piece in the cell under the cursor, coming from `from` (-1 at the
// start of a line) with from_type, going in direction with type, and
// moves on. 0 failed (nothing drawn, cursor not moved), 1 drew on a blank
// cell, 2 drew over a line character.
int draw_line_step(int from, int from_type, int direction, int type, text_window* window);
// Removes the piece in the next cell in direction and rebuilds the cell left
// behind. 1 done, 0 failed (text, chart edge).
int erase_line_step(int direction, text_window* window);
// Takes one cell of a shoot (mode 1: blank or the straight piece becomes the
// piece) or an unshoot (mode 0: the straight piece becomes a space).
// 1 taken, 0 the cell stops the run.
int shoot_cell(int row, int col, int straight, int mode, text_window* window);
// Runs from the window cursor in direction to the window edge or the first
// cell that stops it, then joins that cell (unshoot first blanks it and the
// cell before the run). 1 at the window edge, otherwise the join's result;
// the window cursor is left on the last cell visited.
int shoot_line(int type, int direction, int mode, text_window* window);
// Shoot (draw-line mode) and unshoot (erase-line mode) from the cursor cell;
// the cursor ends back on that cell. Shoot: 0 when its first step cannot be
// drawn. Unshoot: 0 on text, at the chart edge, or when the start cell could
// not be rebuilt.
int shoot_from_cursor(int direction, text_window* window);
int unshoot_from_cursor(int direction, text_window* window);
