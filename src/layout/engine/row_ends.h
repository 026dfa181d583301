// The first and last cell of each chart row that is not blank, kept from
// one look to the next: only a row written since (cell_changes.h) is read
// again. The sideways shifts ask for them in every row of the chart.
#pragma once
#include <cstdint>
#include <cstring>

#include "chart/chart.h"
#include "chart/grid.h"
#include "layout/engine/cell_changes.h"

// Whether eight cells are all blank (0x00, 0x20 or 0xFF), at once.
inline bool eight_blank(const uint8_t* eight_cells) {
    uint64_t v;
    std::memcpy(&v, eight_cells, sizeof v);
    if (v == 0x2020202020202020ull || v == 0) return true;  // the usual blanks, at once
    const uint64_t low7 = 0x7F7F7F7F7F7F7F7Full, high = 0x8080808080808080ull;
    // A byte's high bit in zero_bytes(x) when the byte of x is zero.
    auto zero_bytes = [&](uint64_t x) { return ~(((x & low7) + low7) | x) & high; };
    return (zero_bytes(v) | zero_bytes(v ^ 0x2020202020202020ull) | zero_bytes(~v)) == high;
}

// The first and last of cells 0..count-1 that are not blank; first >
// last when all are.
inline void filled_part(const uint8_t* cells, int count, int* first, int* last) {
    int f = 0;
    while (f + 8 <= count && eight_blank(cells + f)) f += 8;
    while (f < count && is_blank_code(cells[f])) ++f;
    int l = count - 1;
    while (l - 7 >= f && eight_blank(cells + l - 7)) l -= 8;
    while (l >= f && is_blank_code(cells[l])) --l;
    *first = f;
    *last = l;
}

class row_ends {
public:
    // The row's first and last column that are not blank: 0 and 0 for a
    // blank row.
    int first(const chart& doc, cell_changes& changes, int row) {
        follow(doc, changes, row);
        return first_[row];
    }
    int last(const chart& doc, cell_changes& changes, int row) {
        follow(doc, changes, row);
        return last_[row];
    }

private:
    void read_row(const chart& doc, int row) {
        int f, l;
        filled_part(doc.cell(row, 1), doc.cols, &f, &l);
        first_[row] = static_cast<int16_t>(f <= l ? f + 1 : 0);
        last_[row] = static_cast<int16_t>(f <= l ? l + 1 : 0);
    }
    // Outside a run the row asked for is read; in one, the rows written.
    void follow(const chart& doc, cell_changes& changes, int row) {
        if (!changes.in_run()) {
            rows_ = -1;
            read_row(doc, row);
            return;
        }
        if (changes.everything(change_reader::row_ends) || rows_ != doc.rows || cols_ != doc.cols) {
            rows_ = doc.rows;
            cols_ = doc.cols;
            for (int r = 1; r <= rows_; ++r) read_row(doc, r);
        } else {
            const written_rows& written = changes.since(change_reader::row_ends);
            for (int i = 0; i < written.count(); ++i)
                if (written.row(i) <= rows_) read_row(doc, written.row(i));
        }
        changes.looked(change_reader::row_ends);
    }

    int rows_ = -1, cols_ = -1;
    int16_t first_[GRID_MAX_ROWS + 1] = {};
    int16_t last_[GRID_MAX_ROWS + 1] = {};
};
