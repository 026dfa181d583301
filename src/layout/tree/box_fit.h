// A box that fits its text: its right border moved one column out or in,
// every line joined to it kept joined, and the chart's trees reading the
// same afterwards. Typing, Backspace and Justify text use it so that text
// never runs over a box's border.
#pragma once

#include "chart/grid.h"

enum box_fit_result {
    BOX_FIT_DONE,     // the border moved one column
    BOX_FIT_NO_ROOM,  // a cell the border needs is taken, or the chart ends there
    BOX_FIT_CANNOT,   // the lines or the trees would not read the same
};

// The box whose text the cell (row, col) is in: a row between its top and
// bottom borders, a column between its side borders. 1 found (its outline
// into *box), 0 none.
int box_around_text(const chart& doc, int row, int col, box_spec* box);

// The box with this outline one column wider: its right border moves one
// cell right. The cells right of the border must be blank, except where a
// line leaves the border to the right: that line gives up its first cell
// (a straight piece) to the border and is one cell shorter. Lines on the
// top and bottom borders stay where they are. A refusal changes nothing;
// on success *box is the new outline.
box_fit_result widen_box(chart& doc, box_spec* box);

// The reverse: the right border one cell left, where the column inside it
// is blank on every row of text and the top and bottom borders there are
// plain (no line meets them at that column). A line leaving the border to
// the right gains a straight piece where the border was.
box_fit_result narrow_box(chart& doc, box_spec* box);
