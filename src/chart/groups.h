// Group selection: the box around a cell with everything hanging below it,
// or the group below the vertical line at the cell, marked in the row span
// table for erasing and for saving part of a chart.
#pragma once

#include "chart/chart.h"

// Marks the group; returns its number of rows as traced, 0 when there is none.
// The grid, row 0 apart (left blank), is as before.
int select_group(chart& doc, int row, int col);
