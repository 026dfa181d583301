// Text in the chart: runs of text within a row, blocks of runs over several
// rows, and justifying the lines of a text area to the left, centre or right.
#pragma once

#include "chart/grid.h"

// The run through (row, col), which should be a text cell: stores its first
// and last column in rect->left and rect->right and returns its length, 0
// when the cell is not in a run.
int text_run(const chart& doc, int row, int col, box_spec* rect);
// The block of text at (row, col) (up to three columns either side): its
// rectangle into the record. 1 found, 0 no text there.
int find_text_block(const chart& doc, int row, int col, box_spec* block);
// Moves the first run of every row of the text area to the left, centre or
// right of the area, by the record's justification bits.
void justify_text(chart& doc, const box_spec* area);
