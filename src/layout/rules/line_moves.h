// Re-routing one straight line segment to another column (or row) while
// everything it connects stays in place: the cells at both ends are
// repaired so that the lines it meets are lengthened or cut back to it.
#pragma once
#include <cstdint>

struct layout_work;

// A segment. Vertical: f1 upper end row, f2 column of the line, f3 lower end
// row, f4 target column. Horizontal: f1 row of the line, f2 column of the box
// side, f3 target row, f4 column of the far end.
struct segment_record {
    int16_t f1, f2, f3, f4;
};

// Moves the vertical segment rows f1..f3 from column f2 to f4 (or back, when
// the lower end is already in f4). 1 moved (the run's change flag set), 0 refused:
// no line at the lower end, nothing to move, or text or another vertical
// line in the way.
int move_vertical_line(layout_work& w, segment_record seg);
// Moves the horizontal segment of row f1, from the box side f2 to the far
// end f4, to row f3. 1 moved (the run's change flag set), 0 refused.
int move_horizontal_line(layout_work& w, segment_record seg);
// Joins the four cells where the old and the new segment meet the chart:
// (f1, f2), (f1, f4), (f3, f4), (f3, f2).
void join_segment_ends(layout_work& w, segment_record seg);
