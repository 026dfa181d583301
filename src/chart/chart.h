// The chart as one value: its cells, the row span table the commands mark
// rows in, the settings saved with it and its title lines. This is the only
// copy of the chart; the screen is drawn from it.
//
// The cell routines of chart/ and layout/ take the chart they work on; the
// editor's chart is its own member (ui/editor.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/grid_size.h"
#include "chart/settings.h"
#include "chart/titles.h"

struct row_span {
    int16_t first;
    int16_t last;
};

struct chart {
    // (rows + 1) x (cols + 1) code-page-437 codes, row by row; row 0 and
    // column 0 are scratch. Empty until the chart is given its size.
    std::vector<uint8_t> cells;
    int rows = GRID_MAX_ROWS;  // chart rows 1..rows
    int cols = GRID_MAX_COLS;  // chart columns 1..cols
    int32_t stride = GRID_MAX_COLS + 1;
    // Per row, the first and last column a command works on (0: not marked).
    row_span spans[GRID_MAX_ROWS + 1] = {};
    setting_entry settings[SETTINGS_COUNT] = {};
    char titles[TITLE_LINES][TITLE_LINE_LEN + 1] = {};

    // A blank chart of rows x cols cells (spaces for nothing: zero codes),
    // with the settings every new chart starts with and no titles.
    static chart blank(int rows = GRID_MAX_ROWS, int cols = GRID_MAX_COLS);

    uint8_t* cell(int row, int col) { return cells.data() + row * stride + col; }
    const uint8_t* cell(int row, int col) const { return cells.data() + row * stride + col; }
    bool has_cells() const { return !cells.empty(); }
    size_t cell_count() const { return cells.size(); }
};
