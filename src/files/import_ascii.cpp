// Reading a text picture into the grid: see import_ascii.h.
#include "import_ascii.h"

#include "chart/grid.h"

// Text at or beyond these is dropped, whatever the size of the grid.
enum { IMPORT_ROW_LIMIT = 150, IMPORT_COL_LIMIT = 430, ROW_CEILING = 30000 };

void import_text(FILE* file) {
    // The counters stay far from overflow: page_left only grows by what was
    // stored, and row stops counting once it is past the chart.
    int row = 1, col = 1, page_left = 1, line_len = 0, page_width = 0;
    for (int c = std::getc(file); c != EOF && c != 0x1A; c = std::getc(file)) {
        switch (c) {
            case 0x0D: break;
            case 0x0A:
                if (line_len > page_width) page_width = line_len;
                if (row < ROW_CEILING) ++row;
                col = page_left;
                line_len = 0;
                break;
            case 0x0C:
                page_left += page_width;
                page_width = 0;
                row = 1;
                col = page_left;
                // Pages only ever move right: once they are past the last
                // column nothing more of the file can land in the grid, and
                // a huge file need not be read to its end.
                if (page_left >= IMPORT_COL_LIMIT || page_left > the_chart->cols) return;
                break;
            default:
                if (col < IMPORT_COL_LIMIT && row < IMPORT_ROW_LIMIT && c >= 0x20 && row >= 1 && col >= 1 &&
                    row <= the_chart->rows && col <= the_chart->cols) {
                    *grid_cell(row, col) = static_cast<uint8_t>(c);
                    ++col;
                    ++line_len;
                }
                break;
        }
    }
}
