// The emulated PC text screen: cells of (code-page-437 code, attribute), the
// video mode, and the hardware cursor. Everything the program shows goes
// into these cells; a presenter (terminal or test) looks at them afterwards.
//
// The screen is the PC's 80 x 25 unless the terminal is larger: then it has
// the terminal's size, up to what a chart window can use (the chart's 150
// rows under the two top lines, its 430 columns).
#pragma once
#include <cstdint>

enum { SCREEN_ROWS = 25, SCREEN_COLS = 80, SCREEN_MAX_ROWS = 152, SCREEN_MAX_COLS = 430 };

struct screen_cell {
    uint8_t ch;
    uint8_t attr;
};

struct text_screen_state {
    screen_cell cells[SCREEN_MAX_ROWS][SCREEN_MAX_COLS];  // rows x cols of them in use
    int rows;                                             // SCREEN_ROWS .. SCREEN_MAX_ROWS
    int cols;                                             // SCREEN_COLS .. SCREEN_MAX_COLS
    int video_mode;        // 2, 3 or 7 on the machines we emulate
    int cursor_row;        // hardware cursor
    int cursor_col;
    uint8_t cursor_start;  // scan lines; bit 5 of the start line hides the cursor
    uint8_t cursor_end;
};

// The screen itself is platform.screen (devices.h), the screen device in use.

// Back to a power-on screen: 80 x 25, mode 3, all cells (space, 0x07),
// cursor at 0,0 shown.
void text_screen_reset(int mode = 3);
// A new size, held to SCREEN_ROWS..SCREEN_MAX_ROWS and SCREEN_COLS..
// SCREEN_MAX_COLS. Cells that come into use are blank (space, 0x07). When the
// size changed, platform.screen_resized (devices.h) redraws; returns 1 then.
int text_screen_resize(int rows, int cols);

// The display attached: on a black-and-white one (a terminal without colours)
// the colour text mode 3 comes up as mode 2, its black-and-white twin, as a
// PC with a monochrome monitor does, so the program picks its monochrome look.
void text_screen_set_colour_display(bool colour);

int bios_video_mode();
void bios_set_video_mode(int mode);  // clears the screen as the BIOS does
int bios_screen_columns();
void bios_get_cursor_shape(uint8_t* start, uint8_t* end);
void bios_set_cursor_shape(uint8_t start, uint8_t end);
int bios_cursor_hidden();
void bios_set_cursor_pos(int row, int col);
uint8_t bios_read_char_at_cursor();
// Video function 6: scroll the rectangle up by lines (0 = blank it) filling with attr.
void bios_scroll_up(int lines, uint8_t attr, int top, int left, int bottom, int right);
