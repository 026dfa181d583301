// The cells an export shows, taken out of a chart value: the non-empty title
// lines when asked for, a blank row, then the chart cut to the rows and
// columns that hold anything. Every export format is made from this sheet.
#pragma once
#include <cstdint>
#include <vector>

#include "chart/chart.h"

struct export_sheet {
    int rows = 0;
    int cols = 0;
    std::vector<uint8_t> codes;  // rows x cols code-page-437 codes, row by row; blanks are spaces

    uint8_t at(int row, int col) const { return codes[static_cast<size_t>(row) * cols + col]; }
};

export_sheet make_export_sheet(const chart& c, bool titles);
