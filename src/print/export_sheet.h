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
    // The chart's cell at row chart_top, column chart_left is the sheet's
    // cell at row first_chart_row (below the titles), column 0.
    int chart_top = 0, chart_left = 0, first_chart_row = 0;

    uint8_t at(int row, int col) const { return codes[static_cast<size_t>(row) * cols + col]; }
    // The sheet row and column that show a chart cell.
    int row_of(int chart_row) const { return first_chart_row + chart_row - chart_top; }
    int col_of(int chart_col) const { return chart_col - chart_left; }
};

export_sheet make_export_sheet(const chart& c, bool titles);
