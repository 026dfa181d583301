// The view: which part of the grid the chart window shows, the cursor, and
// drawing the window from the grid. The chart window fills the screen under
// the two top lines: 80 x 23 on the PC's screen, more in a larger terminal.
#pragma once
#include <cstdint>

struct text_window;

enum { VIEW_ROWS = 23, VIEW_COLS = 80, SCROLL_ROWS = 5, SCROLL_COLS = 16 };

// The chart window's rows and columns now.
int view_rows();
int view_cols();
// How far PgUp and PgDn, Ctrl-Left and Ctrl-Right page: the window's size
// less two rows, less four columns.
int page_rows();
int page_cols();

int draw_view(const uint8_t* origin, text_window* window);
int scroll_room(int amount, int direction);
int scroll_view(int direction, text_window* window);
void page_view(int direction, int amount, text_window* window);
void home_view(int reset_status);
int in_window(int row, int col, const text_window* window);
// After the screen's size changed: the chart window takes the new size, the
// view moves as little as keeps the cursor's cell in it, and the screen is
// drawn again. A window open over the chart (a menu, a dialog) keeps its
// place; the chart is shown around it, and whole once it has closed.
void screen_resized();
// The chart window's size and the view after a change of the screen's size, nothing drawn.
void fit_chart_window();
// The top lines right of the status and position windows, in their colour.
void fill_top_lines();
// What the main loop shows before its next key when the chart was not
// wholly drawn at a resize.
void redraw_after_resize();
int step_in_window(int count, int direction, text_window* window);
// The cursor onto a chart cell: where the cell is out of view, the view
// moves to show it in its middle (as near as the chart's edges let it).
void cursor_to_cell(int row, int col);
