// Centring what hangs from a parent under the parent's line: a box hanging
// straight from its parent's bottom border, or the horizontal line a single
// line from above feeds, moves sideways with everything below it until its
// middle lies under that line. The parent and its line stay put.
#pragma once

struct layout_work;

// Walks the box table from the last slot to the first, starting again after
// every move. The limits are those of the box scans and only grow. 1, or 0
// when a key stopped it.
int center_under_parents(layout_work& w, int* bottom_limit, int* right_limit);
