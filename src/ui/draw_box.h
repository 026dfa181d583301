// Draw box (F2) at the chart cursor: the outline around the text block there
// (or an empty box of the fixed size), the text justified if asked, and the
// cursor moved on for the next box.
#pragma once

#include "chart/grid.h"

// On return the record holds the text area. 1 drawn, 0 not.
int draw_box(box_spec* box, int justify);
