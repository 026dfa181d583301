// The chart value: see chart.h.
#include "chart.h"

// Until a program makes a chart of its own active (the editor its own, a tool
// or a test a chart value), the cell routines work on this empty one.
static chart no_chart_yet;
chart* the_chart = &no_chart_yet;

chart chart::blank(int rows, int cols) {
    chart c;
    c.rows = rows;
    c.cols = cols;
    c.stride = cols + 1;
    c.cells.assign(static_cast<size_t>(rows + 1) * static_cast<size_t>(cols + 1), 0);
    reset_settings(c.settings);
    return c;
}
