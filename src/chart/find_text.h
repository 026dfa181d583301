// Finding words in a chart: the boxes and the pieces of free text, each
// read as its lines one after another, and the next of them that holds a
// text in any case.
#pragma once
#include <string>

#include "chart/chart.h"

struct text_found {
    int row = 0, col = 0;                       // the cell of the first character found
    int top = 0, left = 0, bottom = 0, right = 0;  // the box's inside, or the free text's rectangle
    int holders = 0;                            // how many boxes and pieces of free text hold it
};

// The first box or piece of free text whose text holds `wanted` (ASCII
// letters in any case; blanks, line breaks included, match any run of
// blanks) at a cell after (row, col) in reading order (row by row, left to
// right), else the first in the chart. Each box or piece counts once, at
// its first place that holds the text. 1 found, 0 nowhere (or nothing but
// blanks wanted).
int find_text_after(const chart& doc, int row, int col, const std::string& wanted, text_found* found);
