// Hashes of a chart's cells, every kind of blank the same, to see when the
// layout has come back to a chart it had before. The layout asks again and
// again of a chart no step has changed since, or changed only in some rows:
// a run keeps the cells it last hashed and the hash of each row, and works
// out again only what changed.
#pragma once
#include <cstdint>
#include <vector>

#include "chart/chart.h"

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
// again costs only the rows that changed since.
class chart_hash_cache {
public:
    uint64_t hash(const chart& doc);
    uint64_t key(const chart& doc);

private:
    // The cells last hashed and the hash before each row: the hash runs row
    // after row, so it is worked out again from the first row that changed.
    struct hashed_cells {
        std::vector<uint8_t> cells;   // rows 1.. of the chart, columns 1.. only
        std::vector<uint64_t> start;  // the hash before row r at r - 1; the whole hash last
        int rows = -1, cols = -1;
    };
    // The cells last keyed and each row's own hash.
    struct keyed_rows {
        std::vector<uint8_t> cells;  // rows 1.. of the chart, columns 1.. only
        std::vector<uint64_t> row_hash;
        int rows = -1, cols = -1;
    };
    hashed_cells hashed_;
    keyed_rows keyed_;
};
