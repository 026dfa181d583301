// The emulated text screen and the video BIOS functions the program uses.
#include "text_screen.h"

#include <cstring>

#include "devices.h"

text_screen_state text_screen;
static bool colour_display = true;

static int mode_on_display(int mode) { return mode == 3 && !colour_display ? 2 : mode; }

static void fill_cells(int top, int left, int bottom, int right, uint8_t attr) {
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) text_screen.cells[r][c] = {0x20, attr};
}

void text_screen_reset(int mode) {
    std::memset(&text_screen, 0, sizeof text_screen);
    text_screen.video_mode = mode_on_display(mode);
    text_screen.cursor_start = 6;
    text_screen.cursor_end = 7;
    text_screen.rows = SCREEN_ROWS;
    text_screen.cols = SCREEN_COLS;
    fill_cells(0, 0, SCREEN_ROWS - 1, SCREEN_COLS - 1, 0x07);
}

static int held(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

int text_screen_resize(int rows, int cols) {
    rows = held(rows, SCREEN_ROWS, SCREEN_MAX_ROWS);
    cols = held(cols, SCREEN_COLS, SCREEN_MAX_COLS);
    if (rows == text_screen.rows && cols == text_screen.cols) return 0;
    // What comes into use is blank; what goes out of use is forgotten.
    if (cols > text_screen.cols) fill_cells(0, text_screen.cols, SCREEN_MAX_ROWS - 1, cols - 1, 0x07);
    if (rows > text_screen.rows) fill_cells(text_screen.rows, 0, rows - 1, cols - 1, 0x07);
    text_screen.rows = rows;
    text_screen.cols = cols;
    if (text_screen.cursor_row >= rows) text_screen.cursor_row = rows - 1;
    if (text_screen.cursor_col >= cols) text_screen.cursor_col = cols - 1;
    if (platform.screen_resized) platform.screen_resized();
    return 1;
}

int bios_video_mode() { return text_screen.video_mode; }

void text_screen_set_colour_display(bool colour) { colour_display = colour; }

void bios_set_video_mode(int mode) {
    text_screen.video_mode = mode_on_display(mode);
    fill_cells(0, 0, text_screen.rows - 1, text_screen.cols - 1, 0x07);
    text_screen.cursor_row = 0;
    text_screen.cursor_col = 0;
}

int bios_screen_columns() { return text_screen.cols; }

void bios_get_cursor_shape(uint8_t* start, uint8_t* end) {
    *start = text_screen.cursor_start;
    *end = text_screen.cursor_end;
}

void bios_set_cursor_shape(uint8_t start, uint8_t end) {
    text_screen.cursor_start = start;
    text_screen.cursor_end = end;
}

int bios_cursor_hidden() { return (text_screen.cursor_start & 0x20) != 0; }

void bios_set_cursor_pos(int row, int col) {
    if (row < 0) row = 0;
    if (row >= text_screen.rows) row = text_screen.rows - 1;
    if (col < 0) col = 0;
    if (col >= text_screen.cols) col = text_screen.cols - 1;
    text_screen.cursor_row = row;
    text_screen.cursor_col = col;
}

uint8_t bios_read_char_at_cursor() {
    return text_screen.cells[text_screen.cursor_row][text_screen.cursor_col].ch;
}

void bios_scroll_up(int lines, uint8_t attr, int top, int left, int bottom, int right) {
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    if (bottom >= text_screen.rows) bottom = text_screen.rows - 1;
    if (right >= text_screen.cols) right = text_screen.cols - 1;
    if (top > bottom || left > right) return;
    int height = bottom - top + 1;
    if (lines <= 0 || lines >= height) {
        fill_cells(top, left, bottom, right, attr);
        return;
    }
    for (int r = top; r + lines <= bottom; ++r)
        for (int c = left; c <= right; ++c) text_screen.cells[r][c] = text_screen.cells[r + lines][c];
    fill_cells(bottom - lines + 1, left, bottom, right, attr);
}
