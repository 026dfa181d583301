// Centring lines, third stage: a box with exactly one line on its left or
// right side gets that line at the middle of the side.
#pragma once

struct layout_work;

// Goes through the box table once; 1, or 0 when a key stopped it.
int center_side_lines(layout_work& w);
