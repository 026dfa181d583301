// Seeded untidy org charts for the layout's property tests: forests of boxes
// with two-line labels, joined by buses and side lines of all three line
// types, drawn as a picture of code-page-437 bytes. It uses none of the
// program's chart or layout code, so a fault there cannot hide a fault here.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct generated_box {
    std::string line1, line2;      // the label; line1 is unique in the chart
    int top, left, bottom, right;  // the border, in chart rows and columns (from 1)
    int parent;                    // index into boxes, -1 for a root
};

struct generated_chart {
    int rows = 0, cols = 0;            // size of the picture
    std::vector<std::string> cells;    // rows × cols bytes, 0x20 blank; cells[r - 1][c - 1] is chart row r, column c
    std::vector<generated_box> boxes;  // each tree in preorder, so parents come before their children
};

struct generator_options {
    int max_boxes = 160;  // the largest target size
    int rows = 148;       // the picture must fit in this many rows
    int cols = 428;       // and columns
};

// The chart of this seed: the same seed always gives the same chart. The seed
// picks the target size (see generator_target_size); a tree that does not fit
// the picture loses subtrees, so a chart may hold fewer boxes than its target.
generated_chart generate_org_chart(unsigned seed, const generator_options& options = {});

// The number of boxes the seed asks for, 5 to max_boxes. Any max_boxes - 4
// consecutive seeds ask for every size in that range once, in scattered order.
int generator_target_size(unsigned seed, const generator_options& options = {});

// The code at chart row `row`, column `col` (both from 1).
inline uint8_t chart_cell(const generated_chart& chart, int row, int col) {
    return static_cast<uint8_t>(chart.cells[row - 1][col - 1]);
}

// The picture as UTF-8 text, one line per row, trailing blanks dropped.
std::string to_utf8(const generated_chart& chart);
