// What the layout must never change: the boxes (closed borders, size and
// words), which boxes each line network joins and on which side, the text
// outside boxes, and (never more of them) the loose line ends. Read from the
// grid alone, so that a layout step can be checked without trusting the
// tables the step itself used.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart.h"

struct chart_shape {
    std::vector<std::string> boxes;         // one key per box: size and words, sorted
    std::vector<std::string> networks;      // per network the boxes and sides it joins, sorted
    std::array<uint32_t, 256> free_text{};  // text codes outside boxes, by code
    int loose_ends = 0;                     // arms that meet no arm in return
    bool operator==(const chart_shape&) const = default;
};

// The room a reading works in: per cell of the region that holds anything
// its arms and the box whose border holds it, the cells with arms, and the
// union-find over line cells. A reader that reads again and again (the
// layout's step check) keeps one, so that it is not made anew each time.
struct shape_scratch {
    std::vector<uint16_t> arms;
    std::vector<int16_t> owner;  // -1: no box
    std::vector<int> armed;      // in reading order
    std::vector<int> parent;
};

// A block of chart cells laid out as the chart's: rows 1..rows and columns
// 1..cols of a (rows + 1) x stride block.
struct cell_block {
    const uint8_t* cells;
    int rows, cols, stride;
    const uint8_t* at(int row, int col) const { return cells + static_cast<ptrdiff_t>(row) * stride + col; }
};
cell_block chart_cells(const chart& doc);

// The shape of the chart's rows and columns.
chart_shape read_chart_shape(const chart& doc);
chart_shape read_chart_shape(const chart& doc, shape_scratch& room);
// The shape of a block of cells, as read_chart_shape reads the chart's.
chart_shape read_shape_of(const cell_block& cells, shape_scratch& room);

// The same reading with places instead of keys, for readers of a chart's
// structure: boxes as read_chart_shape finds them, and per network (a pair
// of boxes joined border to border counts as one) the boxes and sides it
// joins, 't', 'r', 'b' or 'l'.
struct shape_box {
    int top, left, bottom, right;
};
struct shape_join {
    int box;  // index into the boxes
    char side;
};
struct chart_links {
    std::vector<shape_box> boxes;  // by top-left corner, row by row
    std::vector<std::vector<shape_join>> networks;
    // Per network its line cells (row, column), row by row; none for two
    // boxes joined border to border.
    std::vector<std::vector<std::pair<int, int>>> cells;
};
chart_links read_chart_links(const chart& doc);

// 1 when `after` keeps everything of `before` and has no more loose ends.
int shape_kept(const chart_shape& before, const chart_shape& after);
