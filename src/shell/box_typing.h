// Text that fits its box: typing, Backspace and Justify text widen or narrow
// the box around the cursor's text (layout/tree/box_fit.h) instead of
// writing over its right border.
#pragma once

#include "chart/grid.h"

// Before a character is typed at the chart cell (row, col): where that cell
// is in a box's text but in its right margin or on its right border (the
// cell after the one this run typed last), the box widens until the cell is
// in its text area. 1 the character may go on as typing does, 0 the box
// cannot widen: nothing changed, *message names why.
int widen_for_typing(int row, int col, int* message);
// A character was typed at (row, col).
void typed_at(int row, int col);
// Backspace blanked (row, col): the box this run widened narrows again as
// far as its text leaves the columns free, never below its width before the
// run.
void narrow_after_backspace(int row, int col);
// Justify text's box (its outline): widened until the longest line of its
// text fits between the margins, and every line that stands out of the text
// area moved into it. 1 done, 0 no room: the chart is as it was, *message
// names why.
int fit_box_to_text(box_spec* outline, int* message);
