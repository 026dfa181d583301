// The cells of a chart (chart.h): the character classes with their line
// arms, giving the chart its grid, and the cell-level routines the editing
// commands share. Each routine takes the chart it works on first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "chart/chart.h"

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

// Only codes from 0x80 up have arms: text below that and the blanks 0x00 and
// 0x20 have none (grid.cpp checks it on the class table). A scan for line
// cells may pass over eight cells at once when none of them has its high bit.
inline bool any_high_code(const uint8_t* eight_cells) {
    uint64_t word;
    std::memcpy(&word, eight_cells, sizeof word);
    return (word & 0x8080808080808080ull) != 0;
}

// Give the chart its cells, shrinking from 150 x 430 by one row and
// five columns at a time down to 124 x 300 while the allocator refuses a
// block of that size. 1 done, 0 no memory.
typedef void* (*grid_allocator)(size_t bytes);
int grid_alloc(chart& doc, grid_allocator allocate);
// Give the cells back (only for putting the program back to its start).
void grid_release(chart& doc);

inline uint8_t* grid_cell(chart& doc, int row, int col) { return doc.cell(row, col); }
inline const uint8_t* grid_cell(const chart& doc, int row, int col) { return doc.cell(row, col); }
inline int is_blank_code(int code) { return code == 0x00 || code == 0x20 || code == 0xFF; }

// A rectangle with its box flags: top row, left column, bottom row, right column, flags.
struct box_spec {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
    int16_t flags;
};

// The code of a chart cell; -1 outside rows 1..rows and columns 1..cols.
int grid_code(const chart& doc, int row, int col);
// The arms that neighbour codes (up, right, down, left; -1 for none) point
// at the cell between them with, and in bits 12-15 how many of them point.
int arms_pointing_in(const int codes[4]);
// The same for the neighbours of a chart cell.
int arms_around(const chart& doc, int row, int col);
int char_for_arms(int arms);  // code, or -1 when no character has these arms
// The character that joins these arms from count neighbours: with one
// neighbour only when extend is set (then the straight piece through it);
// dashed arms that do not make a straight dashed piece join as single
// lines. -1 when there is none.
int arms_code(int arms, int count, int extend);
// That character written into the chart cell. 1 written, 0 none.
int put_arms_at(chart& doc, int row, int col, int arms, int count, int extend);
unsigned clear_rect(chart& doc, int top, int left, int bottom, int right);
// The first column from left to right of a row that holds text, 0 none.
int first_text_col(const chart& doc, int row, int left, int right);
int rect_is_blank(const chart& doc, int top, int left, int bottom, int right);
int measure_chart(chart& doc);
void blank_spans(chart& doc);
