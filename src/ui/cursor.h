// The highlighted chart cursor, its movement with scrolling, redrawing the
// chart window, and the text cursor and display mode switches.
#pragma once

struct text_window;

void place_cursor(int show, int row, int col, text_window* window);
int move_cursor(int show, int count, int direction, text_window* window);
// The chart window drawn again from the grid, with the cursor shown.
void refresh_view();
void cursor_visible(int show);
void display_mode(int set);
