// Group moves that found no room: see failed_moves.h.
#include "layout/engine/failed_moves.h"

#include <algorithm>

#include "chart/grid.h"

void failed_moves::forget_written(cell_changes& changes) {
    if (changes.everything(change_reader::failed_moves)) {
        failures_.clear();
    } else {
        const written_rows& written = changes.since(change_reader::failed_moves);
        for (int i = 0; i < written.count() && !failures_.empty(); ++i) {
            const int r = written.row(i), first = written.first(r), last = written.last(r);
            std::erase_if(failures_, [&](const failure& f) {
                return f.top <= r && r <= f.bottom && f.left <= last && first <= f.right;
            });
        }
    }
    changes.looked(change_reader::failed_moves);
}

int failed_moves::known(chart& doc, cell_changes& changes, int row, int col, int count, int direction) {
    if (!changes.in_run()) return 0;
    forget_written(changes);
    for (const failure& f : failures_) {
        if (f.row != row || f.col != col || f.count != count || f.direction != direction) continue;
        for (int r = 0; r <= doc.rows; ++r) doc.spans[r] = {0, 0};
        std::copy(f.spans.begin(), f.spans.end(), doc.spans + f.first_row);
        return 1;
    }
    return 0;
}

void failed_moves::add(const chart& doc, cell_changes& changes, int row, int col, int count, int direction) {
    if (!changes.in_run()) return;
    forget_written(changes);
    failure f = {row, col, count, direction, 0, 0, doc.cols + 1, 0, 0, {}};
    int first = 0, last = -1;
    for (int r = 0; r <= doc.rows; ++r) {
        if (!doc.spans[r].first && !doc.spans[r].last) continue;
        if (!first && last < 0) first = r;
        last = r;
    }
    if (last < 0) return;
    f.first_row = first;
    f.spans.assign(doc.spans + first, doc.spans + last + 1);
    for (int r = first; r <= last; ++r) {
        const row_span& s = doc.spans[r];
        if (!s.first) continue;
        f.left = std::min<int>(f.left, s.first);
        f.right = std::max<int>(f.right, s.last);
    }
    // The trace looks from the start row down to one row below the lowest
    // it marked, and two columns beside what it marked (a label one blank
    // away); the room test as far as the count beyond each row's span.
    const int reach = 2 + (direction == DIR_LEFT || direction == DIR_RIGHT ? count : 0);
    f.top = row;
    f.bottom = last + 1 + (direction == DIR_DOWN ? count : 0);
    if (direction == DIR_UP) f.top = row - count;
    f.left -= reach;
    f.right += reach;
    failures_.push_back(std::move(f));
}
