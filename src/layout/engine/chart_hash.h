// Hashes of a chart's cells, every kind of blank the same, to see when the
// layout has come back to a chart it had before. The layout asks again and
// again of a chart no step has changed since, or changed only in some rows:
// a run keeps the cells it last hashed and the hash of each row, and works
// out again only what changed.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "chart/chart.h"
#include "layout/engine/cell_changes.h"

// The hash of the chart's rows 1..rows, columns 1..cols.
uint64_t chart_hash(const chart& doc);
// A key of the same cells, equal for the charts chart_hash finds equal, that
// follows a change of a few rows in the time of those rows: each row is
// hashed on its own. Its values are not chart_hash's, nor ordered like them.
uint64_t chart_key(const chart& doc);

// 1 when the charts' rows and columns from 1 hold the same cells, every kind
// of blank alike: their hashes and keys are then the same too.
bool same_hashed_cells(const chart& a, const chart& b);

// The same two, keeping the cells last hashed and keyed, so that asking
// again costs only the rows that changed since. Given the rows written
// since the same chart was last taken (cell_changes.h), only those are
// compared; without them, every row. A chart can be kept first and hashed
// only when its hash is asked for.
class chart_hash_cache {
public:
    uint64_t hash(const chart& doc, const written_rows* written = nullptr);
    uint64_t key(const chart& doc, const written_rows* written = nullptr);

    // The chart's cells kept for hash(), or for key(), not yet worked out.
    void keep_for_hash(const chart& doc, const written_rows* written = nullptr);
    void keep_for_key(const chart& doc, const written_rows* written = nullptr);
    // The hash and the key of the cells kept.
    uint64_t kept_hash();
    uint64_t kept_key();
    // 1 when the chart's cells are those kept for hash(), every kind of
    // blank alike (as same_hashed_cells), without keeping them.
    int same_as_kept_for_hash(const chart& doc, const written_rows* written = nullptr) const;

private:
    // A copy of the cells last taken (rows 1.., columns 1.. only), with
    // the part of each row between its first and last cell that is not
    // blank (from 0): a hash runs over the blanks around it at once. Rows
    // taken since their hash was last worked out are stale.
    struct kept_rows {
        std::vector<uint8_t> cells;
        std::vector<std::pair<int16_t, int16_t>> filled;  // by row, for the rows not stale
        std::vector<uint8_t> stale;                       // by row
        std::vector<int> stale_rows;
        int first_stale = 1;
        int rows = -1, cols = -1;
        // The chart's cells into the copy; the first row that changed
        // (rows + 1: none).
        int take(const chart& doc, const written_rows* written);
        int same_as(const chart& doc, const written_rows* written) const;
        // The filled parts of the stale rows, worked out.
        void fill_stale();
    };
    // The hash runs row after row, so it is worked out again from the first
    // row that changed: the hash before row r at r - 1, the whole hash last.
    struct hashed_cells : kept_rows {
        std::vector<uint64_t> start;
    };
    // Each row's own hash.
    struct keyed_rows : kept_rows {
        std::vector<uint64_t> row_hash;
    };
    hashed_cells hashed_;
    keyed_rows keyed_;
};
