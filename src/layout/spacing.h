// Evening out the distances of the chart: every vertical connector between a
// box and the horizontal line (or box) above or below it gets the same
// length, and side-by-side boxes get the same number of blank columns
// between them.
#pragma once

struct layout_work;

// Two passes over rows first_row..last_row; boxes are found within columns
// 1..column_extent. 1, or 0 when a key stopped it.
int even_line_lengths(layout_work& w, int first_row, int last_row, int column_extent);

// Lengthens (DIR_DOWN) or shortens (DIR_UP) by n the vertical connector
// below the pivot cell, moving what hangs from it. After a lengthening the
// rows from the pivot to the next horizontal line (> 0, the change flag set);
// otherwise 0.
int stretch_connector(layout_work& w, int direction, int n, int pivot_row, int pivot_col);

// Boxes from the last slot to the first get the run's box gap in blank
// columns to their nearest neighbour on the left, unless the gap is wider
// than the reach. The limits are those of the box scans and only grow. 1, or 0 when
// a key stopped it.
int even_box_gaps(layout_work& w, int* bottom_limit, int* right_limit);
