// Hashes of a chart's cells: see chart_hash.h.
#include "layout/engine/chart_hash.h"

#include <algorithm>
#include <array>

#include "chart/grid.h"
#include "layout/engine/row_ends.h"

namespace {

// Hashes the cells of a chart in two ways, with every blank code counted as a space: as one
// running hash through all rows, and as a key folded from separate row hashes. The cache keeps its
// own copy of the cells for each way; take brings in the rows that changed and marks them stale,
// and kept_hash or kept_key then works out again only what those rows affect. A keep_for_ call
// must therefore come before its kept_ call for the result to match the chart.
const uint64_t FNV_START = 1469598103934665603ull;
const uint64_t FNV_PRIME = 1099511628211ull;

// A run of blanks hashed at once. One blank takes h to (h ^ 0x20) * P. The
// exclusive or adds or takes away 0x20 by bit 5 of h, and the low six bits
// of a product depend only on the low six bits of its factors, so k blanks
// take h to P^k * h + add[k][h mod 64]: the low six bits of h decide every
// sign on the way. The jumps are worked out once for up to 64 blanks.
struct blank_jumps {
    enum { MOST = 64 };
    std::array<uint64_t, MOST + 1> times{};
    std::array<std::array<uint64_t, 64>, MOST + 1> add{};
    // Entry k is stored before the next blank is worked in, so entry 0 is factor 1 and sum 0 and
    // leaves h as it is.
    blank_jumps() {
        for (int low = 0; low < 64; ++low) {
            uint64_t factor = 1, sum = 0;  // k blanks: factor * h + sum
            uint64_t h = static_cast<uint64_t>(low);  // the low six bits of h as the blanks go by
            for (int k = 0; k <= MOST; ++k) {
                times[static_cast<size_t>(k)] = factor;
                add[static_cast<size_t>(k)][static_cast<size_t>(low)] = sum;
                // When bit 5 is set the exclusive or takes 0x20 away, written as a wrapped
                // unsigned number. This needs h as it was before the blank, so h advances last.
                const uint64_t sign_add = (h & 0x20) ? uint64_t(0) - 0x20 : uint64_t(0x20);
                factor *= FNV_PRIME;
                sum = (sum + sign_add) * FNV_PRIME;
                h = ((h ^ 0x20) * FNV_PRIME) & 63;
            }
        }
    }
    // 150 blanks go as two jumps of 64 and one of 22. The count must not be negative, as it
    // indexes the tables.
    uint64_t over(uint64_t h, int blanks) const {
        for (; blanks >= MOST; blanks -= MOST) h = times[MOST] * h + add[MOST][h & 63];
        return times[static_cast<size_t>(blanks)] * h + add[static_cast<size_t>(blanks)][h & 63];
    }
};

const blank_jumps& jumps() {
    static const blank_jumps made;
    return made;
}

// One row into an FNV-1a hash, every blank code counted as a space; the
// row's cells outside first..last (from 0) are blank.
uint64_t hash_row(uint64_t h, const uint8_t* row, int cols, int first, int last) {
    if (first > last) return jumps().over(h, cols);
    h = jumps().over(h, first);
    for (int c = first; c <= last; ++c) {
        uint8_t code = is_blank_code(row[c]) ? 0x20 : row[c];
        h = (h ^ code) * FNV_PRIME;
    }
    return jumps().over(h, cols - 1 - last);
}

// The kept cells lie row after row without a gap, so with 80 columns row 3 starts at offset 160.
uint8_t* row_of(std::vector<uint8_t>& cells, int cols, int r) {
    return cells.data() + static_cast<size_t>(r - 1) * static_cast<size_t>(cols);
}

// The first and last cell (from 0) of a row that are not blank; first >
// last for a blank row.
std::pair<int16_t, int16_t> filled_of(const uint8_t* row, int cols) {
    int first, last;
    filled_part(row, cols, &first, &last);
    return {static_cast<int16_t>(first), static_cast<int16_t>(last)};
}

}  // namespace

uint64_t chart_hash(const chart& doc) { return chart_hash_cache().hash(doc); }

// Cells match when they are equal or both blank, the hash's own rule, so two charts that match
// here also hash alike.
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

// Returns the first row it copied, or rows + 1 when none differed. Codes are compared raw, so one
// blank code in place of another marks the row stale too, though its hash comes out the same.
int chart_hash_cache::kept_rows::take(const chart& doc, const written_rows* written) {
    const bool fresh = rows != doc.rows || cols != doc.cols;
    if (fresh) {
        rows = doc.rows;
        cols = doc.cols;
        cells.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), 0);
        filled.assign(static_cast<size_t>(rows) + 1, {0, -1});
        // After a change of size each row is put on the stale list here, so take_row then only
        // copies.
        stale.assign(static_cast<size_t>(rows) + 1, 1);
        stale_rows.clear();
        for (int r = 1; r <= rows; ++r) stale_rows.push_back(r);
        first_stale = 1;
    }
    int first = rows + 1;
    auto take_row = [&](int r) {
        std::copy(doc.cell(r, 1), doc.cell(r, 1) + cols, row_of(cells, cols, r));
        // Several takes may come before a hash; the flag keeps a row from being listed twice.
        if (!stale[static_cast<size_t>(r)]) {
            stale[static_cast<size_t>(r)] = 1;
            stale_rows.push_back(r);
        }
        first = std::min(first, r);
    };
    if (fresh) {
        for (int r = 1; r <= rows; ++r) take_row(r);
    } else if (!written || written->everything()) {
        for (int r = 1; r <= rows; ++r)
            if (!std::equal(doc.cell(r, 1), doc.cell(r, 1) + cols, row_of(cells, cols, r))) take_row(r);
    } else {
        for (int i = 0; i < written->count(); ++i) {
            const int r = written->row(i);
            if (r > rows) continue;
            const int left = std::max(written->first(r), 1), right = std::min(written->last(r), cols);
            if (left <= right &&
                !std::equal(doc.cell(r, left), doc.cell(r, right) + 1, row_of(cells, cols, r) + left - 1))
                take_row(r);
        }
    }
    // Only lowered here, as rows of an earlier take may still wait for their hash.
    first_stale = std::min(first_stale, first);
    return first;
}

// Unlike take, treats all blank codes as alike and changes nothing. Rows without a note are
// assumed unchanged, so written must hold each write since the copy was made.
int chart_hash_cache::kept_rows::same_as(const chart& doc, const written_rows* written) const {
    if (rows != doc.rows || cols != doc.cols) return 0;
    auto same_row = [&](int r, int left, int right) {
        const uint8_t* kept = row_of(const_cast<std::vector<uint8_t>&>(cells), cols, r);
        for (int c = left; c <= right; ++c) {
            const uint8_t x = kept[c - 1], y = *doc.cell(r, c);
            if (x != y && !(is_blank_code(x) && is_blank_code(y))) return false;
        }
        return true;
    };
    if (!written || written->everything()) {
        for (int r = 1; r <= rows; ++r)
            if (!same_row(r, 1, cols)) return 0;
        return 1;
    }
    for (int i = 0; i < written->count(); ++i) {
        const int r = written->row(i);
        if (r <= rows && !same_row(r, std::max(written->first(r), 1), std::min(written->last(r), cols))) return 0;
    }
    return 1;
}

void chart_hash_cache::kept_rows::fill_stale() {
    for (int r : stale_rows) {
        filled[static_cast<size_t>(r)] = filled_of(row_of(cells, cols, r), cols);
        stale[static_cast<size_t>(r)] = 0;
    }
}

uint64_t chart_hash_cache::hash(const chart& doc, const written_rows* written) {
    keep_for_hash(doc, written);
    return kept_hash();
}

void chart_hash_cache::keep_for_hash(const chart& doc, const written_rows* written) { hashed_.take(doc, written); }

int chart_hash_cache::same_as_kept_for_hash(const chart& doc, const written_rows* written) const {
    return hashed_.same_as(doc, written);
}

// start[r] is the hash through row r, and start[0] the bare start value. When row 40 is the first
// stale one, hashing goes on from start[39]; the rows after it follow even if unchanged, as each
// builds on the hash before it.
uint64_t chart_hash_cache::kept_hash() {
    hashed_cells& h = hashed_;
    if (h.rows < 0) return FNV_START;
    // A change of width alone does not show here, but take has then set first_stale to 1 itself.
    if (h.start.size() != static_cast<size_t>(h.rows) + 1) {
        h.start.assign(static_cast<size_t>(h.rows) + 1, FNV_START);
        h.first_stale = 1;
    }
    const int first = h.first_stale;
    h.fill_stale();
    h.stale_rows.clear();
    h.first_stale = h.rows + 1;
    for (int r = first; r <= h.rows; ++r) {
        const auto [left, right] = h.filled[static_cast<size_t>(r)];
        h.start[static_cast<size_t>(r)] =
            hash_row(h.start[static_cast<size_t>(r - 1)], row_of(h.cells, h.cols, r), h.cols, left, right);
    }
    return h.start.back();
}

uint64_t chart_hash_cache::key(const chart& doc, const written_rows* written) {
    keep_for_key(doc, written);
    return kept_key();
}

void chart_hash_cache::keep_for_key(const chart& doc, const written_rows* written) { keyed_.take(doc, written); }

// Each row is hashed from the same start value, so a changed row costs its own hash and the
// folding, not a new hash of the rows after it.
uint64_t chart_hash_cache::kept_key() {
    keyed_rows& k = keyed_;
    if (k.rows < 0) return FNV_START;
    // The zeros are soon replaced: a new row count made take mark every row stale, so the loop
    // below fills them all.
    if (k.row_hash.size() != static_cast<size_t>(k.rows)) k.row_hash.assign(static_cast<size_t>(k.rows), 0);
    for (int r : k.stale_rows) {
        k.filled[static_cast<size_t>(r)] = filled_of(row_of(k.cells, k.cols, r), k.cols);
        k.stale[static_cast<size_t>(r)] = 0;
        const auto [left, right] = k.filled[static_cast<size_t>(r)];
        k.row_hash[static_cast<size_t>(r - 1)] = hash_row(FNV_START, row_of(k.cells, k.cols, r), k.cols, left, right);
    }
    k.stale_rows.clear();
    k.first_stale = k.rows + 1;
    uint64_t key = FNV_START;
    // Folding in row order makes the place of a row count, not only its content.
    for (uint64_t h : k.row_hash) key = (key ^ h) * FNV_PRIME;
    return key;
}
