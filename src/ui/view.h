// The view: which part of the grid the chart window shows, the cursor, and
// drawing the window from the grid.
#pragma once
#include <cstdint>

struct text_window;

enum { VIEW_ROWS = 23, VIEW_COLS = 80, SCROLL_ROWS = 5, SCROLL_COLS = 16 };

int draw_view(const uint8_t* origin, text_window* window);
int scroll_room(int amount, int direction);
int scroll_view(int direction, text_window* window);
void page_view(int direction, int amount, text_window* window);
void home_view(int reset_status);
int in_window(int row, int col, const text_window* window);
int step_in_window(int count, int direction, text_window* window);
