// The chart the HTML page's tests look at, and what an independent reading
// of its picture says the page must show: a drawn outline whose labels hold
// a name in several cases and the characters HTML must escape, moved away
// from the chart's top-left corner so that the page's picture has to cut
// the blank rows and columns off as every export does.
#pragma once
#include <string>
#include <vector>

#include "chart/chart.h"

// The chart's picture as UTF-8 text, three blank rows and six blank
// columns before its first non-blank cells.
std::string html_test_picture();

// That picture as the chart a file of it reads into.
chart html_test_chart();

// A box as the page must show it, in cells of the exported picture: its
// left column and top row counted from the first shown (the titles, when
// asked for, are rows_above rows), its size, its label (non-empty rows
// joined by '/') and the index of its parent among these boxes (-1: none).
struct expected_box {
    int col = 0, row = 0, cols = 0, rows = 0;
    std::string label;
    std::vector<std::string> words;  // its non-empty rows
    int parent = -1;
};

// Read with tests/support/chart_structure.h, which shares nothing with the
// program's reading of boxes; boxes in that reader's order.
std::vector<expected_box> expected_boxes(const std::string& picture, int rows_above);

// Whether a box's rows joined by one space hold what, in any case (ASCII).
bool holds_in_any_case(const expected_box& box, const std::string& what);
