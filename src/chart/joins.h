// Joining lines: rebuilding one cell from the line arms its neighbours point
// at it, so lines that touch become corners, T-junctions and crossings.
#pragma once

#include "chart/chart.h"

// Joins the chart cell at (row, col) with the lines around it. With extend
// set, a cell with one neighbour becomes the straight piece through it.
// 1 written, 0 not (text, outside the chart, no character for the arms).
int join_cell(chart& doc, int row, int col, int extend);
