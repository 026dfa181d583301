// Chart files built byte by byte for the reader tests, and a check that a
// load touched nothing outside the area it was allowed to fill.
#pragma once
#include <string>

#include "chart/grid.h"

// Identification line, 45 values (the start settings with the given area and
// version 310; fewer when value_count says so) and five title lines.
std::string chart_header(int top, int left, int bottom, int right, int value_count = 45,
                         const char* title1 = "", const char* date = "March 7, 1988");
std::string row_record(long first, long last, const std::string& cells);
std::string with_end_mark(const std::string& bytes);

// Fills the chart's whole block, row 0 and column 0 included, with '#' except the
// rectangle, which is left blank (spaces).
void fence_grid(chart& c, int top, int left, int bottom, int right);
// "" when every '#' is still there and every marked span lies in the
// rectangle with first <= last; otherwise what went wrong.
std::string fence_damage(const chart& c, int top, int left, int bottom, int right);
// The rows the row span table marks, as "row:first-last " for each.
std::string marked_rows(const chart& c);
