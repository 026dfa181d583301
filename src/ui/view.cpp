// The view onto the grid: see view.h.
#include "view.h"

#include <cstring>

#include "chart/grid.h"
#include "platform/text_screen.h"
#include "platform/window_kit.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/status.h"
#include "ui/windows.h"

static int video_supported() {
    int mode = bios_video_mode();
    return mode == 2 || mode == 3 || mode == 7;
}

int draw_view(const uint8_t* origin, text_window* window) {
    if (!video_supported()) return 0;
    uint8_t attr = wk_attr_value(window->attr);
    int width = window->right - window->left + 1;
    for (int r = 0; r <= window->bottom - window->top; ++r) {
        const uint8_t* src = origin + r * the_chart->stride;
        screen_cell* dst = &text_screen.cells[window->top + r][window->left];
        for (int c = 0; c < width; ++c) dst[c] = {src[c], attr};
    }
    return 1;
}

int scroll_room(int amount, int direction) {
    if (amount < 0) amount = -amount;
    int room;
    switch (direction) {
        case DIR_UP: room = ed.view_row - 1; break;
        case DIR_DOWN: room = the_chart->rows - 22 - ed.view_row; break;
        case DIR_LEFT: room = ed.view_col - 1; break;
        case DIR_RIGHT: room = the_chart->cols - 79 - ed.view_col; break;
        default: return -1;
    }
    return amount < room ? amount : room;
}

// Moves the view origin n cells in a direction.
static void shift_origin(int direction, int n) {
    switch (direction) {
        case DIR_UP: ed.view_row -= n; break;
        case DIR_DOWN: ed.view_row += n; break;
        case DIR_LEFT: ed.view_col -= n; break;
        default: ed.view_col += n; break;
    }
}

int scroll_view(int direction, text_window* window) {
    int step = (direction == DIR_UP || direction == DIR_DOWN) ? SCROLL_ROWS : SCROLL_COLS;
    int n = scroll_room(step, direction);
    if (n <= 0) return n;
    shift_origin(direction, n);
    switch (direction) {
        case DIR_UP: window->row += n; break;
        case DIR_DOWN: window->row -= n; break;
        case DIR_LEFT: window->col += n; break;
        default: window->col -= n; break;
    }
    refresh_view();
    return n;
}

void page_view(int direction, int amount, text_window* window) {
    (void)window;
    int n = scroll_room(amount, direction);
    if (n <= 0) return;
    shift_origin(direction, n);
    switch (direction) {
        case DIR_UP: ed.cursor_row -= n; break;
        case DIR_DOWN: ed.cursor_row += n; break;
        case DIR_LEFT: ed.cursor_col -= n; break;
        default: ed.cursor_col += n; break;
    }
    refresh_view();
    show_position();
}

void home_view(int reset_status) {
    ed.view_row = ed.view_col = 1;
    ed.cursor_row = ed.cursor_col = 2;
    place_cursor(1, 1, 1, &ed.chart_window);
    refresh_view();
    if (reset_status) show_status(0);
    show_position();
}

int in_window(int row, int col, const text_window* window) {
    return row >= 0 && row <= window->bottom - window->top && col >= 0 && col <= window->right - window->left;
}

int step_in_window(int count, int direction, text_window* window) {
    int row = window->row, col = window->col;
    switch (direction) {
        case DIR_UP: row -= count; break;
        case DIR_RIGHT: col += count; break;
        case DIR_DOWN: row += count; break;
        case DIR_LEFT: col -= count; break;
        default: return 0;
    }
    if (!in_window(row, col, window)) return 0;
    wk_goto(window, row, col, 0);
    return 1;
}
