// Group moves (chart/moves.h) that found no room, kept while none of the
// cells they read is written (cell_changes.h): the same move asked for
// again is known to fail without tracing the group and testing its room
// again, and leaves the row spans as its trace marked them. The centring
// under the parents asks again and again for moves that cannot be made,
// each time it starts its walk again after another move.
#pragma once
#include <cstdint>
#include <vector>

#include "chart/chart.h"
#include "layout/engine/cell_changes.h"

class failed_moves {
public:
    // The move of the group traced from (row, col) by count in direction
    // failed for want of room, with the chart as it is now: 1 and the row
    // spans as its trace marked them, or 0 (nothing changed).
    int known(chart& doc, cell_changes& changes, int row, int col, int count, int direction);
    // That move was just traced (its group marked in the row spans) and found
    // no room.
    void add(const chart& doc, cell_changes& changes, int row, int col, int count, int direction);

private:
    struct failure {
        int row, col, count, direction;
        int top, bottom, left, right;  // the cells the trace and the room test read
        int first_row;                 // the spans from this row on, the rest clear
        std::vector<row_span> spans;
    };
    // Drops the failures whose cells were written since the last look.
    void forget_written(cell_changes& changes);

    std::vector<failure> failures_;
};
