// How large a chart's grid may be: the full size, and the smallest the
// program still starts with when memory is short.
#pragma once

enum {
    GRID_MAX_ROWS = 150,
    GRID_MAX_COLS = 430,
    GRID_MIN_ROWS = 124,
    GRID_MIN_COLS = 300,
};
