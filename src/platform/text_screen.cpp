// The emulated text screen and the video BIOS functions the program uses.
#include "text_screen.h"

#include <cstring>

#include "devices.h"

// Works on the one shared platform.screen: its cells, size, mode and cursor. Writes to the cells
// pass through fill_cells or the copy in bios_scroll_up, while cursor moves are held inside the
// current size, so a read at the cursor needs no check of its own. The display flag is read only
// when a mode is set, so it must be chosen before text_screen_reset or bios_set_video_mode to have
// an effect.
static bool colour_display = true;

static int mode_on_display(int mode) { return mode == 3 && !colour_display ? 2 : mode; }

// Both ends are inclusive and nothing is clipped here: callers pass a rectangle that lies inside
// the cells array.
static void fill_cells(int top, int left, int bottom, int right, uint8_t attr) {
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) platform.screen.cells[r][c] = {0x20, attr};
}

void text_screen_reset(int mode) {
    // Zeroing also puts the cursor at 0,0 and leaves the cells outside 80 x 25 as zeros;
    // text_screen_resize blanks those before they come into use.
    std::memset(&platform.screen, 0, sizeof platform.screen);
    platform.screen.video_mode = mode_on_display(mode);
    platform.screen.cursor_start = 6;
    platform.screen.cursor_end = 7;
    platform.screen.rows = SCREEN_ROWS;
    platform.screen.cols = SCREEN_COLS;
    fill_cells(0, 0, SCREEN_ROWS - 1, SCREEN_COLS - 1, 0x07);
}

static int held(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

int text_screen_resize(int rows, int cols) {
    rows = held(rows, SCREEN_ROWS, SCREEN_MAX_ROWS);
    cols = held(cols, SCREEN_COLS, SCREEN_MAX_COLS);
    if (rows == platform.screen.rows && cols == platform.screen.cols) return 0;
    // What comes into use is blank; what goes out of use is forgotten.
    if (cols > platform.screen.cols) fill_cells(0, platform.screen.cols, SCREEN_MAX_ROWS - 1, cols - 1, 0x07);
    // Uses the new cols, so the corner is covered too. From 25 x 80 to 30 x 100, the step above
    // blanks columns 80-99 and this one rows 25-29, columns 0-99.
    if (rows > platform.screen.rows) fill_cells(platform.screen.rows, 0, rows - 1, cols - 1, 0x07);
    platform.screen.rows = rows;
    platform.screen.cols = cols;
    if (platform.screen.cursor_row >= rows) platform.screen.cursor_row = rows - 1;
    if (platform.screen.cursor_col >= cols) platform.screen.cursor_col = cols - 1;
    // Called last, so the redraw finds the new size and a cursor already inside it.
    if (platform.screen_resized) platform.screen_resized();
    return 1;
}

int bios_video_mode() { return platform.screen.video_mode; }

void text_screen_set_colour_display(bool colour) { colour_display = colour; }

// The size and the cursor shape stay as they were.
void bios_set_video_mode(int mode) {
    platform.screen.video_mode = mode_on_display(mode);
    fill_cells(0, 0, platform.screen.rows - 1, platform.screen.cols - 1, 0x07);
    platform.screen.cursor_row = 0;
    platform.screen.cursor_col = 0;
}

int bios_screen_columns() { return platform.screen.cols; }

void bios_get_cursor_shape(uint8_t* start, uint8_t* end) {
    *start = platform.screen.cursor_start;
    *end = platform.screen.cursor_end;
}

void bios_set_cursor_shape(uint8_t start, uint8_t end) {
    platform.screen.cursor_start = start;
    platform.screen.cursor_end = end;
}

int bios_cursor_hidden() { return (platform.screen.cursor_start & 0x20) != 0; }

void bios_set_cursor_pos(int row, int col) {
    if (row < 0) row = 0;
    if (row >= platform.screen.rows) row = platform.screen.rows - 1;
    if (col < 0) col = 0;
    if (col >= platform.screen.cols) col = platform.screen.cols - 1;
    platform.screen.cursor_row = row;
    platform.screen.cursor_col = col;
}

uint8_t bios_read_char_at_cursor() {
    return platform.screen.cells[platform.screen.cursor_row][platform.screen.cursor_col].ch;
}

void bios_scroll_up(int lines, uint8_t attr, int top, int left, int bottom, int right) {
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    if (bottom >= platform.screen.rows) bottom = platform.screen.rows - 1;
    if (right >= platform.screen.cols) right = platform.screen.cols - 1;
    if (top > bottom || left > right) return;
    int height = bottom - top + 1;
    if (lines <= 0 || lines >= height) {
        fill_cells(top, left, bottom, right, attr);
        return;
    }
    for (int r = top; r + lines <= bottom; ++r)
        for (int c = left; c <= right; ++c) platform.screen.cells[r][c] = platform.screen.cells[r + lines][c];
    fill_cells(bottom - lines + 1, left, bottom, right, attr);
}
