// The cells an export shows: see export_sheet.h.
#include "print/export_sheet.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "chart/grid.h"
#include "chart/titles.h"

namespace {

// The rows and columns of the chart that hold anything; empty when none do.
struct cell_area {
    // These starting values make empty() true, so an area that no cell has touched counts as no
    // rows.
    int top = 0, left = 0, bottom = -1, right = -1;
    bool empty() const { return bottom < top; }
};

cell_area used_area(const chart& c) {
    cell_area area;
    if (!c.has_cells()) return area;
    // Starts past the last column so that std::min takes the first column found; right starts at
    // -1 to the same end for std::max.
    area.left = c.cols + 1;
    for (int r = 1; r <= c.rows; ++r) {
        const uint8_t* row = c.cell(r, 0);
        for (int col = 1; col <= c.cols; ++col) {
            if (is_blank_code(row[col])) continue;
            // True only at the first cell found, as bottom is never above top from then on; top
            // thus stays the first row in use.
            if (area.bottom < area.top) area.top = r;
            area.bottom = r;
            area.left = std::min(area.left, col);
            area.right = std::max(area.right, col);
        }
    }
    return area;
}

// The title lines that hold anything, without their trailing blanks.
std::vector<std::string> title_lines(const chart& c) {
    std::vector<std::string> lines;
    for (const char* title : c.titles) {
        // The length is bounded by TITLE_LINE_LEN, so a title with no ending zero within it is not
        // read further.
        std::string line(title, strnlen(title, TITLE_LINE_LEN));
        while (!line.empty() && is_blank_code(static_cast<uint8_t>(line.back()))) line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace

export_sheet make_export_sheet(const chart& c, bool titles) {
    const cell_area area = used_area(c);
    const std::vector<std::string> lines = titles ? title_lines(c) : std::vector<std::string>{};
    const int chart_rows = area.empty() ? 0 : area.bottom - area.top + 1;
    // The blank row stands only between titles and a chart that are both there. Two title lines
    // and chart rows 5 to 9 give 2 + 1 + 5 = 8 sheet rows, with first_chart_row 3.
    const int gap = !lines.empty() && chart_rows > 0 ? 1 : 0;
    export_sheet sheet;
    sheet.rows = static_cast<int>(lines.size()) + gap + chart_rows;
    sheet.cols = area.empty() ? 0 : area.right - area.left + 1;
    for (const std::string& line : lines) sheet.cols = std::max(sheet.cols, static_cast<int>(line.size()));
    sheet.codes.assign(static_cast<size_t>(sheet.rows) * sheet.cols, ' ');
    sheet.chart_top = area.top;
    sheet.chart_left = area.left;
    sheet.first_chart_row = static_cast<int>(lines.size()) + gap;
    int row = 0;
    for (const std::string& line : lines)
        std::memcpy(&sheet.codes[static_cast<size_t>(row++) * sheet.cols], line.data(), line.size());
    row += gap;
    for (int r = 0; r < chart_rows; ++r, ++row) {
        const uint8_t* from = c.cell(area.top + r, 0);
        // Titles can make the sheet wider than the chart; the second test stops at the chart's
        // right edge and leaves the spaces set above in the rest of the row.
        for (int col = 0; col < sheet.cols && area.left + col <= area.right; ++col) {
            const uint8_t code = from[area.left + col];
            sheet.codes[static_cast<size_t>(row) * sheet.cols + col] = is_blank_code(code) ? ' ' : code;
        }
    }
    return sheet;
}
