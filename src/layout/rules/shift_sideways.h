// Shifting a box sideways with everything that has to go with it: its
// subtree, whatever stands to its right, and the part of the chart above it
// that hangs from the same line. A boundary column is marked for every row
// and the rest of each marked row moves; horizontal lines that cross the
// boundary are stretched or shortened so that they stay connected.
#pragma once

struct layout_work;

// Mark the boundary of box `slot`, then shift right (or left) by n.
// 1 shifted (the run's change flag is set), 0 refused with nothing moved.
int push_box_right(layout_work& w, int n, int slot);
int pull_box_left(layout_work& w, int n, int slot);

// spans[r].first := the boundary column of row r (0: the row stays);
// cell (r, 0) := the fill character that a right shift writes at the
// boundary (0x00, or the horizontal piece of a line the boundary cuts).
void mark_box_boundary(layout_work& w, int slot);

// Every marked row moves right by n from its boundary to its last non-blank
// cell, the opened cells getting the row's fill character. Refused (0) when
// any row of the chart has fewer than n free columns at its right end.
int shift_right(layout_work& w, int n);
// Every marked row from row 1 to the first unmarked one moves left by n
// from its boundary, overwriting the n cells before it. Refused (0) when a
// boundary is at column n or less, or those cells hold text or a vertical
// line piece.
int shift_left(layout_work& w, int n);
