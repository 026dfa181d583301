// The cells of the active chart (chart.h): the character classes with their
// line arms, giving the chart its grid, and the cell-level routines the
// editing commands share.
#pragma once
#include <cstddef>
#include <cstdint>

#include "chart/chart.h"

struct text_window;

enum char_class_bits : uint16_t {
    CC_TEXT = 0x8000,
    CC_BLANK = 0x4000,
    CC_CORNER = 0x2000,
    CC_LINE = 0x1000,
    ARMS_MASK = 0x0FFF,
    ARM_UP = 0x0111,
    ARM_RIGHT = 0x0222,
    ARM_DOWN = 0x0444,
    ARM_LEFT = 0x0888,
    ARMS_SINGLE = 0x000F,
    ARMS_DOUBLE = 0x00F0,
    ARMS_DASHED = 0x0F00,
};

enum direction { DIR_UP = 0, DIR_RIGHT = 1, DIR_DOWN = 2, DIR_LEFT = 3 };
enum line_kind { LINE_SINGLE = 0, LINE_DOUBLE = 1, LINE_DASHED = 2 };

// Arm bit of direction d and line type t.
constexpr uint16_t arm_bit(int d, int t) { return static_cast<uint16_t>(1u << (d + 4 * t)); }

extern const uint16_t char_class[256];

// Give the active chart its cells, shrinking from 150 x 430 by one row and
// five columns at a time down to 124 x 300 while the allocator refuses a
// block of that size. 1 done, 0 no memory.
typedef void* (*grid_allocator)(size_t bytes);
int grid_alloc(grid_allocator allocate);
// Give the cells back (only for putting the program back to its start).
void grid_release();

inline uint8_t* grid_cell(int row, int col) { return the_chart->cell(row, col); }
inline int is_blank_code(int code) { return code == 0x00 || code == 0x20 || code == 0xFF; }

// A rectangle with its box flags: top row, left column, bottom row, right column, flags.
struct box_spec {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
    int16_t flags;
};

// The code of a chart cell: by chart position (from_grid), or by its place
// in the window; -1 outside the chart or the window. Both read the grid.
int cell_at(int row, int col, text_window* window, int from_grid);
// Writes the chart cell under the window cursor, in the grid and on screen.
void put_window_cell(text_window* window, uint8_t code);
int neighbour_arms(text_window* window, int from_grid);
int char_for_arms(int arms);  // code, or -1 when no character has these arms
int put_arms_char(int arms, int count, int extend, text_window* window, int to_grid);
unsigned clear_rect(int top, int left, int bottom, int right);
void put_blank(text_window* window);
int cursor_not_text();
int row_has_text(const box_spec* rect);
int rect_is_blank(int top, int left, int bottom, int right);
int measure_chart();
void blank_spans();
