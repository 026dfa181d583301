// Hashes of a chart's cells: see chart_hash.h.
#include "layout/engine/chart_hash.h"

#include <algorithm>

#include "chart/grid.h"

namespace {

const uint64_t FNV_START = 1469598103934665603ull;

// One row into an FNV-1a hash, every blank code counted as a space.
uint64_t hash_row(uint64_t h, const uint8_t* row, int cols) {
    for (int c = 0; c < cols; ++c) {
        uint8_t code = is_blank_code(row[c]) ? 0x20 : row[c];
        h = (h ^ code) * 1099511628211ull;
    }
    return h;
}

uint8_t* row_of(std::vector<uint8_t>& cells, int cols, int r) {
    return cells.data() + static_cast<size_t>(r - 1) * static_cast<size_t>(cols);
}

}  // namespace

uint64_t chart_hash(const chart& doc) { return chart_hash_cache().hash(doc); }

bool same_hashed_cells(const chart& a, const chart& b) {
    if (a.rows != b.rows || a.cols != b.cols) return false;
    for (int r = 1; r <= a.rows; ++r) {
        const uint8_t* x = a.cell(r, 1);
        const uint8_t* y = b.cell(r, 1);
        if (std::equal(x, x + a.cols, y)) continue;
        for (int c = 0; c < a.cols; ++c)
            if (x[c] != y[c] && !(is_blank_code(x[c]) && is_blank_code(y[c]))) return false;
    }
    return true;
}

uint64_t chart_key(const chart& doc) { return chart_hash_cache().key(doc); }

uint64_t chart_hash_cache::hash(const chart& doc) {
    hashed_cells& h = hashed_;
    int first = 1;
    if (h.rows != doc.rows || h.cols != doc.cols) {
        h.rows = doc.rows;
        h.cols = doc.cols;
        h.cells.assign(static_cast<size_t>(h.rows) * static_cast<size_t>(h.cols), 0);
        h.start.assign(static_cast<size_t>(h.rows) + 1, FNV_START);
    } else {
        while (first <= h.rows &&
               std::equal(doc.cell(first, 1), doc.cell(first, 1) + h.cols, row_of(h.cells, h.cols, first)))
            ++first;
        if (first > h.rows) return h.start.back();
    }
    for (int r = first; r <= h.rows; ++r) {
        uint8_t* row = row_of(h.cells, h.cols, r);
        std::copy(doc.cell(r, 1), doc.cell(r, 1) + h.cols, row);
        h.start[static_cast<size_t>(r)] = hash_row(h.start[static_cast<size_t>(r - 1)], row, h.cols);
    }
    return h.start.back();
}

uint64_t chart_hash_cache::key(const chart& doc) {
    keyed_rows& k = keyed_;
    const bool fresh = k.rows != doc.rows || k.cols != doc.cols;
    if (fresh) {
        k.rows = doc.rows;
        k.cols = doc.cols;
        k.cells.assign(static_cast<size_t>(k.rows) * static_cast<size_t>(k.cols), 0);
        k.row_hash.assign(static_cast<size_t>(k.rows), 0);
    }
    for (int r = 1; r <= k.rows; ++r) {
        uint8_t* row = row_of(k.cells, k.cols, r);
        if (!fresh && std::equal(doc.cell(r, 1), doc.cell(r, 1) + k.cols, row)) continue;
        std::copy(doc.cell(r, 1), doc.cell(r, 1) + k.cols, row);
        k.row_hash[static_cast<size_t>(r - 1)] = hash_row(FNV_START, row, k.cols);
    }
    uint64_t key = FNV_START;
    for (uint64_t h : k.row_hash) key = (key ^ h) * 1099511628211ull;
    return key;
}
