// What the layout must never change: the boxes (closed borders, size and
// words), which boxes each line network joins and on which side, the text
// outside boxes, and (never more of them) the loose line ends. Read from the
// grid alone, so that a layout step can be checked without trusting the
// tables the step itself used.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct chart_shape {
    std::vector<std::string> boxes;         // one key per box: size and words, sorted
    std::vector<std::string> networks;      // per network the boxes and sides it joins, sorted
    std::array<uint32_t, 256> free_text{};  // text codes outside boxes, by code
    int loose_ends = 0;                     // arms that meet no arm in return
};

// The shape of the grid's chart rows and columns.
chart_shape read_chart_shape();

// 1 when `after` keeps everything of `before` and has no more loose ends.
int shape_kept(const chart_shape& before, const chart_shape& after);

// A hash of the chart cells, every kind of blank the same, to see when the
// layout has come back to a chart it had before.
uint64_t chart_hash();
