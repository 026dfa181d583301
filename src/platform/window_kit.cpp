// The text-window kit: see window_kit.h.
#include "window_kit.h"

#include <cstring>

#include "devices.h"

// Draws windows straight into platform.screen.cells, translating interior positions to screen
// positions from the rectangle, border and margins at each call. wk_init comes first, since
// attribute indexes resolve through the table and column it stores; wk_define then fills a window
// without drawing, and wk_open shows it. The writing calls share the window cursor in row and col,
// which is separate from the hardware cursor. Cell accesses outside the current screen size are
// dropped, except for saving and restoring, which rely on the bounds wk_open checks.
static const uint8_t (*attributes)[2] = nullptr;
static int attribute_count = 0;
static int attribute_column = 1;

// The table is kept by pointer, so it must outlive the kit's use of it. The column is worked out
// only here: after a change of video mode, call this again.
int wk_init(const uint8_t (*attr_table)[2], int entries) {
    attributes = attr_table;
    attribute_count = entries;
    int mode = bios_video_mode();
    attribute_column = (mode == 0 || mode == 2 || mode == 7) ? 0 : 1;
    return attribute_column;
}

int wk_attr_column() { return attribute_column; }

// Without a table, or with an index outside it, the answer is plain light grey on black.
uint8_t wk_attr_value(int index) {
    if (!attributes || index < 0 || index >= attribute_count) return 0x07;
    return attributes[index][attribute_column];
}

static int frame(const text_window* w) { return w->border ? 1 : 0; }
int wk_height(const text_window* w) { return w->bottom - w->top + 1 - 2 * frame(w); }
// With left 10, right 29, a border and margins of 1 and 1, this is 20 - 2 - 2 = 16 columns.
int wk_width(const text_window* w) {
    return w->right - w->left + 1 - 2 * frame(w) - w->margin_left - w->margin_right;
}
int wk_screen_row(const text_window* w, int row) { return w->top + frame(w) + row; }
int wk_screen_col(const text_window* w, int col) { return w->left + frame(w) + w->margin_left + col; }

static int on_screen(int row, int col) {
    return row >= 0 && row < platform.screen.rows && col >= 0 && col < platform.screen.cols;
}

static void put(int row, int col, uint8_t ch, uint8_t attr) {
    if (on_screen(row, col)) platform.screen.cells[row][col] = {ch, attr};
}

// The title is cleared, so wk_set_title belongs after this call. Marking the window closed also
// means that a later wk_close restores nothing until it has been opened again.
void wk_define(text_window* w, int top, int left, int bottom, int right, int margin_left, int margin_right,
               const border_def* border, int attr, int attr2, int save_beneath) {
    w->top = top;
    w->left = left;
    w->bottom = bottom;
    w->right = right;
    w->margin_left = margin_left;
    w->margin_right = margin_right;
    w->border = border;
    w->attr = attr;
    w->attr2 = attr2;
    w->save_beneath = save_beneath;
    w->title = nullptr;
    w->row = w->col = 0;
    w->is_open = 0;
}

static void draw_border(text_window* w) {
    if (!w->border) return;
    uint8_t a = wk_attr_value(w->border->attr);
    const uint8_t* b = w->border->chars;
    for (int c = w->left + 1; c < w->right; ++c) {
        put(w->top, c, b[0], a);
        put(w->bottom, c, b[0], a);
    }
    for (int r = w->top + 1; r < w->bottom; ++r) {
        put(r, w->left, b[1], a);
        put(r, w->right, b[1], a);
    }
    // The corners follow clockwise from the top left, as in border_def.
    put(w->top, w->left, b[2], a);
    put(w->top, w->right, b[3], a);
    put(w->bottom, w->right, b[4], a);
    put(w->bottom, w->left, b[5], a);
    if (w->title) {
        // The title starts at the window's third column and keeps two columns free at the end.
        int len = static_cast<int>(std::strlen(w->title));
        // A 20-column window has room for 16 characters, in its columns 2 to 17. In a very narrow
        // window room is zero or negative and the loop below draws nothing.
        int room = w->right - w->left + 1 - 4;
        if (len > room) len = room;
        for (int i = 0; i < len; ++i) put(w->top, w->left + 2 + i, static_cast<uint8_t>(w->title[i]), a);
    }
}

int wk_open(text_window* w) {
    // The saved array holds only 25 x 80 cells, so a window that saves must fit in those even when
    // the screen is larger.
    const int rows = w->save_beneath ? SCREEN_ROWS : platform.screen.rows;
    const int cols = w->save_beneath ? SCREEN_COLS : platform.screen.cols;
    if (w->top < 0 || w->left < 0 || w->bottom >= rows || w->right >= cols || w->top > w->bottom ||
        w->left > w->right || wk_height(w) < 1 || wk_width(w) < 1)
        return 0;
    // Must come before the border and the clearing, which overwrite these cells.
    if (w->save_beneath)
        for (int r = w->top; r <= w->bottom; ++r)
            for (int c = w->left; c <= w->right; ++c) w->saved[r][c] = platform.screen.cells[r][c];
    w->is_open = 1;
    draw_border(w);
    wk_clear(w);
    return 1;
}

// A window opened without save_beneath leaves its cells on the screen; what was there is for the
// caller to redraw.
void wk_close(text_window* w) {
    if (w->is_open && w->save_beneath)
        for (int r = w->top; r <= w->bottom; ++r)
            for (int c = w->left; c <= w->right; ++c) platform.screen.cells[r][c] = w->saved[r][c];
    w->is_open = 0;
}

// Covers the margins as well as the interior columns, and sends the window cursor home.
void wk_clear(text_window* w) {
    int f = frame(w);
    uint8_t a = wk_attr_value(w->attr);
    for (int r = w->top + f; r <= w->bottom - f; ++r)
        for (int c = w->left + f; c <= w->right - f; ++c) put(r, c, ' ', a);
    w->row = w->col = 0;
}

// Writes one character at the cursor and advances it, wrapping at the right
// edge; nothing is written below the last row.
static void advance_write(text_window* w, uint8_t ch) {
    // Wrapping waits for the next character: after the last column is filled, col equals the width
    // until something more is written.
    if (w->col >= wk_width(w)) {
        w->col = 0;
        ++w->row;
    }
    if (w->row < 0 || w->row >= wk_height(w)) return;
    put(wk_screen_row(w, w->row), wk_screen_col(w, w->col), ch, wk_attr_value(w->attr));
    ++w->col;
}

void wk_write(text_window* w, const char* text) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p == '\n') {
            w->col = 0;
            ++w->row;
        } else {
            advance_write(w, *p);
        }
    }
    // A text that ends exactly at the right edge moves on to the next row, so with 16 columns, 16
    // characters leave the cursor at 1,0. On the last row it stays past the edge. wk_put_chars
    // does not do this.
    if (w->col >= wk_width(w) && w->row < wk_height(w) - 1) {
        w->col = 0;
        ++w->row;
    }
}

// Neither wraps nor moves the window cursor, and gives "\n" no special meaning. A negative col
// cuts off the start: at col -2, "abcd" shows "cd" from column 0.
void wk_write_fast(text_window* w, int row, int col, const char* text) {
    if (row < 0 || row >= wk_height(w)) return;
    uint8_t a = wk_attr_value(w->attr);
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p && col < wk_width(w); ++p, ++col)
        if (col >= 0) put(wk_screen_row(w, row), wk_screen_col(w, col), *p, a);
}

void wk_put_char(text_window* w, uint8_t ch) {
    if (w->row < 0 || w->row >= wk_height(w) || w->col < 0 || w->col >= wk_width(w)) return;
    put(wk_screen_row(w, w->row), wk_screen_col(w, w->col), ch, wk_attr_value(w->attr));
}

void wk_put_chars(text_window* w, uint8_t ch, int n) {
    for (int i = 0; i < n; ++i) advance_write(w, ch);
}

// The BIOS reads only at the hardware cursor, so that is moved there and put back. Off the screen
// the result is 0.
uint8_t wk_read_char(text_window* w) {
    int r = wk_screen_row(w, w->row), c = wk_screen_col(w, w->col);
    if (!on_screen(r, c)) return 0;
    int old_row = platform.screen.cursor_row, old_col = platform.screen.cursor_col;
    bios_set_cursor_pos(r, c);
    uint8_t ch = bios_read_char_at_cursor();
    bios_set_cursor_pos(old_row, old_col);
    return ch;
}

void wk_set_attr(text_window* w, int index) { w->attr = index; }

void wk_attr_cell(text_window* w, int index) {
    int r = wk_screen_row(w, w->row), c = wk_screen_col(w, w->col);
    if (on_screen(r, c) && w->col < wk_width(w)) platform.screen.cells[r][c].attr = wk_attr_value(index);
}

void wk_attr_rest_of_row(text_window* w, int index) {
    int r = wk_screen_row(w, w->row);
    for (int col = w->col; col < wk_width(w); ++col) {
        int c = wk_screen_col(w, col);
        if (on_screen(r, c)) platform.screen.cells[r][c].attr = wk_attr_value(index);
    }
}

// Margins keep their attributes, unlike in wk_clear; the characters stay.
void wk_attr_window(text_window* w, int index) {
    uint8_t a = wk_attr_value(index);
    for (int row = 0; row < wk_height(w); ++row)
        for (int col = 0; col < wk_width(w); ++col) {
            int r = wk_screen_row(w, row), c = wk_screen_col(w, col);
            if (on_screen(r, c)) platform.screen.cells[r][c].attr = a;
        }
}

// The position is stored unchecked; the writing calls test it when they use it.
void wk_goto(text_window* w, int row, int col, int move_hardware) {
    w->row = row;
    w->col = col;
    if (move_hardware) wk_place_hardware_cursor(w);
}

void wk_place_hardware_cursor(const text_window* w) {
    bios_set_cursor_pos(wk_screen_row(w, w->row), wk_screen_col(w, w->col));
}

// Going between null and a border moves the interior by one cell and changes its size, as both are
// computed from w->border each time.
void wk_set_border(text_window* w, const border_def* border) {
    w->border = border;
    if (w->is_open) draw_border(w);
}

// Only the pointer is kept, so the text must stay valid while the border can be redrawn. Redrawing
// lays the top line first, which wipes a longer old title. Without a border no title shows.
void wk_set_title(text_window* w, const char* title) {
    w->title = title;
    if (w->is_open) draw_border(w);
}
