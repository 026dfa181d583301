// The chart value: see chart.h.
#include "chart.h"

// Titles and row spans keep their zero defaults; the stride counts the scratch column too.
chart chart::blank(int rows, int cols) {
    chart c;
    c.rows = rows;
    c.cols = cols;
    c.stride = cols + 1;
    c.cells.assign(static_cast<size_t>(rows + 1) * static_cast<size_t>(cols + 1), 0);
    reset_settings(c.settings);
    return c;
}
