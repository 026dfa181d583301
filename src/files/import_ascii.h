// A text picture into the chart: a plain text file becomes the chart, one
// printable byte per cell at its line and column; pages separated by form
// feeds are laid side by side. Settings and title lines are not touched.
#pragma once
#include <cstdio>

// The bytes of an open file into the grid, which the caller has cleared.
void import_text(FILE* file);
