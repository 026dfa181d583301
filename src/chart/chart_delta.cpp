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

void put_runs(chart& c, const std::vector<row_change>& rows, const std::vector<uint8_t>& cells) {
    size_t at = 0;
    for (const row_change& r : rows) {
        const size_t n = static_cast<size_t>(r.last - r.first + 1);
        std::memcpy(c.cell(r.row, r.first), cells.data() + at, n);
        at += n;
    }
}

}  // namespace

size_t chart_delta::bytes() const {
    size_t n = sizeof *this + rows.capacity() * sizeof(row_change) + before.capacity() + after.capacity();
    return n;
}

chart_delta chart_difference(const chart& before, const chart& after) {
    chart_delta d;
    const int rows = before.rows < after.rows ? before.rows : after.rows;
    const int cols = before.cols < after.cols ? before.cols : after.cols;
    for (int r = 1; r <= rows; ++r) {
        const uint8_t* a = before.cell(r, 0);
        const uint8_t* b = after.cell(r, 0);
        if (std::memcmp(a + 1, b + 1, static_cast<size_t>(cols)) == 0) continue;
        int first = 1, last = cols;
        while (first <= cols && same_cell(a[first], b[first])) ++first;
        if (first > cols) continue;  // only blanks of another code
        while (same_cell(a[last], b[last])) --last;
        d.rows.push_back({static_cast<int16_t>(r), static_cast<int16_t>(first), static_cast<int16_t>(last)});
        d.before.insert(d.before.end(), a + first, a + last + 1);
        d.after.insert(d.after.end(), b + first, b + last + 1);
    }
    if (!same_settings(before.settings, after.settings)) {
        d.settings_changed = true;
        std::memcpy(d.settings_before, before.settings, sizeof d.settings_before);
        std::memcpy(d.settings_after, after.settings, sizeof d.settings_after);
    }
    if (std::memcmp(before.titles, after.titles, sizeof before.titles) != 0) {
        d.titles_changed = true;
        std::memcpy(d.titles_before, before.titles, sizeof d.titles_before);
        std::memcpy(d.titles_after, after.titles, sizeof d.titles_after);
    }
    d.rows.shrink_to_fit();
    d.before.shrink_to_fit();
    d.after.shrink_to_fit();
    return d;
}

void apply_forward(chart& c, const chart_delta& d) {
    put_runs(c, d.rows, d.after);
    if (d.settings_changed) std::memcpy(c.settings, d.settings_after, sizeof(setting_entry) * STATE_SETTINGS);
    if (d.titles_changed) std::memcpy(c.titles, d.titles_after, sizeof c.titles);
}

void apply_backward(chart& c, const chart_delta& d) {
    put_runs(c, d.rows, d.before);
    if (d.settings_changed) std::memcpy(c.settings, d.settings_before, sizeof(setting_entry) * STATE_SETTINGS);
    if (d.titles_changed) std::memcpy(c.titles, d.titles_before, sizeof c.titles);
}
