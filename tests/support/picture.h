// Charts and screens as text pictures: UTF-8 text drawn with the Unicode
// box characters, one line per row.
#pragma once
#include <string>

#include "chart/chart.h"
#include "platform/devices.h"
#include "platform/text_screen.h"

// Write a picture into the chart's grid with its top-left cell at (row,
// col). A '.' in the picture is a cell left untouched.
void put_picture(chart& c, int row, int col, const std::string& picture);
// The same into the editor's chart, the chart window redrawn from its grid
// afterwards.
void put_editor_picture(int row, int col, const std::string& picture);
// The chart's grid region as a picture; blank cells (0x00, 0x20, 0xFF) are
// spaces, trailing spaces of each line are dropped.
std::string grid_picture(const chart& c, int top, int left, int bottom, int right);
// Screen rows as a picture, trailing spaces dropped.
std::string screen_picture(int top, int left, int bottom, int right, const text_screen_state& screen = platform.screen);
// One screen row as UTF-8, trailing spaces kept.
std::string screen_row(int row, int left = 0, int right = 79, const text_screen_state& screen = platform.screen);
// The whole screen as UTF-8 text, for failure messages.
std::string screen_dump(const text_screen_state& screen = platform.screen);
// The screen when the program waited for a key past the end of the script.
const text_screen_state& screen_at_end();
