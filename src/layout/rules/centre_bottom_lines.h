// Centring lines, second stage: a box with exactly one line on its bottom
// border gets that line at the middle of the border. A line below a box
// whose branches end loosely (labels, stubs) is not re-routed: the whole
// group hanging there moves instead, to where the branch position setting
// says.
#pragma once

struct layout_work;

// Goes through the box table once; 1, or 0 when a key stopped it.
int center_bottom_lines(layout_work& w);

// Moves the group hanging below the box {top, left, bottom, right} so that
// its line leaves the bottom border where the branch position setting says.
void align_hanging_group(layout_work& w, int top, int left, int bottom, int right);
