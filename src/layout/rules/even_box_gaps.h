// Spacing, second stage: side-by-side boxes get the same number of blank
// columns between them, the run's box gap.
#pragma once

struct layout_work;

// Boxes from the last slot to the first get the run's box gap in blank
// columns to their nearest neighbour on the left, unless the gap is wider
// than the reach. The limits are those of the box scans and only grow. 1, or 0 when
// a key stopped it.
int even_box_gaps(layout_work& w, int* bottom_limit, int* right_limit);
