// Centring lines, first stage: a box with exactly one line on its top
// border gets that line at the middle of the border.
#pragma once

struct layout_work;

// Goes through the box table once; 1, or 0 when a key stopped it.
int center_top_lines(layout_work& w);
