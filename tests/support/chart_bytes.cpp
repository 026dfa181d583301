// Chart file bytes and the fence around a load.
#include "support/chart_bytes.h"

#include <cstdio>

#include "chart/chart.h"

// Builds chart file bytes piece by piece for reader tests, and checks a chart's grid after a load.
// A file is chart_header, then row_record pieces, then with_end_mark around the whole. fence_grid
// must run before the load and fence_damage after it with the same rectangle, since the second
// looks for the '#' cells the first laid down.
static const int start_values[45] = {0, 0, 15, 3, 1, 1, 3, 1, 0, 0, 0, 1, 3, 10, 1, 1, 1, 1, 1, 1, 0, 0, 0,
                                     2, 6, 6, 4, 0, 5, 5, 3, 3, 1, 0, 2, 0, 0, 0, 0, 0, 1, 1, 1, 1, 310};

std::string chart_header(int top, int left, int bottom, int right, int value_count, const char* title1,
                         const char* date) {
    std::string s = "MARVELUX! Chart\r\n";
    for (int i = 0; i < value_count && i < 45; ++i) {
        int v = start_values[i];
        // Values 40 to 43 are the area; a value_count of 40 or less leaves the area out
        // altogether.
        if (i == 40) v = top;
        if (i == 41) v = left;
        if (i == 42) v = bottom;
        if (i == 43) v = right;
        s += std::to_string(v) + "\r\n";
    }
    // A shortened header stops after its last value, with no title lines.
    if (value_count < 45) return s;
    s += std::string(title1) + "\r\n\r\n\r\n\r\n" + date + "\r\n";
    return s;
}

std::string row_record(long first, long last, const std::string& cells) {
    return std::to_string(first) + "\r\n" + std::to_string(last) + "\r\n" + cells;
}

std::string with_end_mark(const std::string& bytes) { return bytes + '\x1A'; }

void fence_grid(chart& doc, int top, int left, int bottom, int right) {
    for (int r = 0; r <= doc.rows; ++r)
        for (int c = 0; c <= doc.cols; ++c)
            *grid_cell(doc, r, c) = (r >= top && r <= bottom && c >= left && c <= right) ? ' ' : '#';
}

std::string fence_damage(const chart& doc, int top, int left, int bottom, int right) {
    char text[120];
    // Starts at row 0 and column 0, so a write one cell too far up or left shows too. The first
    // damage found is the one reported.
    for (int r = 0; r <= doc.rows; ++r)
        for (int c = 0; c <= doc.cols; ++c)
            if (!(r >= top && r <= bottom && c >= left && c <= right) && *grid_cell(doc, r, c) != '#') {
                std::snprintf(text, sizeof text, "cell %d,%d outside the area changed to 0x%02X", r, c,
                              *grid_cell(doc, r, c));
                return text;
            }
    for (int r = 1; r <= doc.rows; ++r) {
        const row_span& s = doc.spans[r];
        // A first column of 0 means the row is not marked.
        if (s.first == 0) continue;
        if (r < top || r > bottom || s.first < left || s.last > right || s.first > s.last) {
            std::snprintf(text, sizeof text, "row %d marked {%d, %d} outside rows %d-%d, columns %d-%d", r, s.first,
                          s.last, top, bottom, left, right);
            return text;
        }
    }
    return "";
}

std::string marked_rows(const chart& doc) {
    std::string s;
    for (int r = 1; r <= doc.rows; ++r)
        if (doc.spans[r].first)
            s += std::to_string(r) + ":" + std::to_string(doc.spans[r].first) + "-" +
                 std::to_string(doc.spans[r].last) + " ";
    return s;
}
