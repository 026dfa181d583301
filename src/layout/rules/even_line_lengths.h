// Spacing, first stage: every vertical connector between a box and the
// horizontal line (or box) above or below it gets the same length, the
// run's line length.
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
