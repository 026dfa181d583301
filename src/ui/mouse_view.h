// The mouse over the chart window: the chart cell under a screen cell, a
// click that puts the cursor there, and the wheel that scrolls the view.
#pragma once
#include "platform/mouse_event.h"

// The chart window's row and column under a screen cell; 0 when the cell is
// outside the chart window.
int chart_window_cell(int screen_row, int screen_col, int* row, int* col);
// The cursor onto the chart cell under the click. 0 when the click was
// outside the chart window (nothing moves).
int click_to_cursor(const mouse_event& click);
// Five rows up or down (sixteen columns left or right with Shift), as far as
// the chart goes; the cursor stays on its cell while that is in view, else
// it comes to the window's edge. 1 when the cursor's cell changed.
int wheel_scroll(const mouse_event& wheel);
