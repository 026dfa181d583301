// What changed between two states of a chart, kept small: for each row
// whose cells differ, the run of columns from its first to its last
// differing cell, before and after; the settings and the title lines when
// they differ. Blank codes (0x00, 0x20, 0xFF) count as the same blank, as
// the screen and the chart file show them. The area entries of the
// settings (the stored rectangle and the version, rewritten by every save
// and read) are no part of a chart's state here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/chart.h"

struct row_change {
    int16_t row, first, last;  // cells first..last of the row
};

struct chart_delta {
    std::vector<row_change> rows;
    // The runs' cells, one run after another, packed: a byte n below 128 is
    // followed by n + 1 cells as they are, a byte n from 128 stands for
    // n - 125 copies of the cell after it (charts are mostly runs of blanks
    // and of line pieces).
    std::vector<uint8_t> before, after;
    // The settings and the title lines before and after, held only when
    // they changed, so that a typed letter costs little more than its cell.
    struct header {
        setting_entry settings[SETTINGS_COUNT];
        char titles[TITLE_LINES][TITLE_LINE_LEN + 1];
    };
    bool settings_changed = false;
    bool titles_changed = false;
    std::vector<header> headers;  // empty, or before and after

    bool empty() const { return rows.empty() && !settings_changed && !titles_changed; }
    // The memory the change holds.
    size_t bytes() const;
};

// The change from one state of a chart to another of the same size.
chart_delta chart_difference(const chart& before, const chart& after);
// c, in the state the change starts from, brought to the state it ends in;
// and back again.
void apply_forward(chart& c, const chart_delta& d);
void apply_backward(chart& c, const chart_delta& d);
