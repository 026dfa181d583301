// The layout's reading of the chart: filling the run's table of recognised
// boxes (layout_work.h), the count of box tops per row kept in column 0 of
// the grid, and the loose-end test for horizontal lines.
#pragma once
#include <cstdint>
#include <memory>

#include "chart/chart.h"

struct layout_work;

// What the box scans of a run keep from one scan to the next, so that a
// scan of a chart that changed in a few places searches only there again.
struct box_scan_memo {
    box_scan_memo();
    ~box_scan_memo();
    box_scan_memo(const box_scan_memo&) = delete;
    box_scan_memo& operator=(const box_scan_memo&) = delete;
    struct state;
    std::unique_ptr<state> s;
};

// find_boxes, count_box_tops, then the bottom and right limits raised to the
// lowest bottom and rightmost right of the boxes. 1, or 0 when a key stopped it.
int scan_boxes(layout_work& w, int rows, int columns, int* bottom_limit, int* right_limit, int clear_done);
// Empties the table (and with clear_done the done marks) and enters every box
// met in rows 1 to rows, columns 1 to columns. 1, or 0 when a key stopped it.
int find_boxes(layout_work& w, int rows, int columns, int clear_done);
// The slot of the box around (row, col), entering it when it is new: 1-700,
// or 0 when there is no box there or the table is full.
int enter_box(layout_work& w, int row, int col);
// The lowest slot whose box contains the cell (row, col), or 0.
int box_containing(const layout_work& w, int row, int col);
// Cell (r, 0) := the number of boxes whose top is row r (8 bits), row 0
// cleared. Returns the number of slots in use.
int count_box_tops(layout_work& w);
// 1 when the horizontal line through the junction at (row, col) runs into
// text or a blank before reaching a cell with an up or down arm, else 0.
// (The layout's own test of a line it may move, walked along the line; the
// loose ends the layout must not add are the shape reading's,
// chart_shape.h: arms that no neighbour answers.)
int line_has_loose_end(const chart& doc, int row, int col);
