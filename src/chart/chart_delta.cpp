// Changes between states of a chart: see chart_delta.h.
#include "chart_delta.h"

#include <cstring>

#include "chart/grid.h"

namespace {

// The settings entries that are a chart's state: all but the area (40-43)
// and the version (44).
constexpr int STATE_SETTINGS = SET_AREA_TOP;

bool same_cell(uint8_t a, uint8_t b) { return a == b || (is_blank_code(a) && is_blank_code(b)); }

bool same_settings(const setting_entry* a, const setting_entry* b) {
    return std::memcmp(a, b, sizeof(setting_entry) * STATE_SETTINGS) == 0;
}

// Writes the tokens put_runs reads back: 3 to 130 equal cells become two bytes, and the rest goes
// out as literals behind a length byte. Five cells of 0x20 followed by one 0x41 give 130, 0x20, 0,
// 0x41.
void pack(const uint8_t* cells, size_t n, std::vector<uint8_t>& out) {
    size_t i = 0;
    while (i < n) {
        size_t same = 1;
        while (i + same < n && same < 130 && cells[i + same] == cells[i]) ++same;
        // Two alike stay in a literal, as a run token would take two bytes as well. Adding 125
        // maps 3 to 128 and 130 to 255, so a run token never falls below 128.
        if (same >= 3) {
            out.push_back(static_cast<uint8_t>(same + 125));
            out.push_back(cells[i]);
            i += same;
            continue;
        }
        // Cells as they are, up to the next run of three alike.
        size_t end = i;
        // A literal stops at 128 cells because its length byte, the count minus one, must not pass
        // 127 or it would read as a run.
        while (end < n && end - i < 128 &&
               !(end + 2 < n && cells[end] == cells[end + 1] && cells[end] == cells[end + 2]))
            ++end;
        if (end == i) end = i + 1;
        out.push_back(static_cast<uint8_t>(end - i - 1));
        out.insert(out.end(), cells + i, cells + end);
        i = end;
    }
}

// Unpacks one side of a delta straight into the chart. The position in packed carries on from row
// to row, so rows and packed must come from the same delta, in the order chart_difference stored
// them.
void put_runs(chart& c, const std::vector<row_change>& rows, const std::vector<uint8_t>& packed) {
    size_t at = 0;
    for (const row_change& r : rows) {
        uint8_t* cell = c.cell(r.row, r.first);
        size_t left = static_cast<size_t>(r.last - r.first + 1);
        while (left > 0 && at < packed.size()) {
            const uint8_t n = packed[at++];
            if (n < 128) {
                const size_t count = n + 1u;
                std::memcpy(cell, packed.data() + at, count);
                at += count;
                cell += count;
                // Tokens end exactly where a row's run ends, which is what brings this unsigned
                // count to 0.
                left -= count;
            } else {
                const size_t count = n - 125u;
                std::memset(cell, packed[at++], count);
                cell += count;
                left -= count;
            }
        }
    }
}

}  // namespace

size_t chart_delta::bytes() const {
    return sizeof *this + rows.capacity() * sizeof(row_change) + before.capacity() + after.capacity() +
           headers.capacity() * sizeof(header);
}

chart_delta chart_difference(const chart& before, const chart& after) {
    chart_delta d;
    const int rows = before.rows < after.rows ? before.rows : after.rows;
    const int cols = before.cols < after.cols ? before.cols : after.cols;
    for (int r = 1; r <= rows; ++r) {
        const uint8_t* a = before.cell(r, 0);
        const uint8_t* b = after.cell(r, 0);
        if (std::memcmp(a + 1, b + 1, static_cast<size_t>(cols)) == 0) continue;
        // The search from the right needs no bound: once first has stopped at a differing cell,
        // last stops there at the latest.
        int first = 1, last = cols;
        while (first <= cols && same_cell(a[first], b[first])) ++first;
        if (first > cols) continue;  // only blanks of another code
        while (same_cell(a[last], b[last])) --last;
        d.rows.push_back({static_cast<int16_t>(r), static_cast<int16_t>(first), static_cast<int16_t>(last)});
        // Each run packed on its own, so that no token reaches into the next row.
        pack(a + first, static_cast<size_t>(last - first + 1), d.before);
        pack(b + first, static_cast<size_t>(last - first + 1), d.after);
    }
    d.settings_changed = !same_settings(before.settings, after.settings);
    d.titles_changed = std::memcmp(before.titles, after.titles, sizeof before.titles) != 0;
    if (d.settings_changed || d.titles_changed) {
        // Both sides are kept whole even when just the settings or just the titles changed; the
        // two flags decide what put_header copies back.
        d.headers.resize(2);
        for (int side = 0; side < 2; ++side) {
            const chart& c = side == 0 ? before : after;
            std::memcpy(d.headers[side].settings, c.settings, sizeof c.settings);
            std::memcpy(d.headers[side].titles, c.titles, sizeof c.titles);
        }
    }
    d.rows.shrink_to_fit();
    d.before.shrink_to_fit();
    d.after.shrink_to_fit();
    return d;
}

// The settings and title lines of one side of the change into c.
static void put_header(chart& c, const chart_delta& d, int side) {
    if (d.headers.empty()) return;
    // The copy ends before the area entries, so c keeps its own.
    if (d.settings_changed) std::memcpy(c.settings, d.headers[side].settings, sizeof(setting_entry) * STATE_SETTINGS);
    if (d.titles_changed) std::memcpy(c.titles, d.headers[side].titles, sizeof c.titles);
}

// Cells outside the runs are not touched, so a blank there that differed only in its code keeps
// the code c had.
void apply_forward(chart& c, const chart_delta& d) {
    put_runs(c, d.rows, d.after);
    put_header(c, d, 1);
}

void apply_backward(chart& c, const chart_delta& d) {
    put_runs(c, d.rows, d.before);
    put_header(c, d, 0);
}
