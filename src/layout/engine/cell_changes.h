// The cells a layout run has written, row by row, for the readers that
// follow the chart from one look to the next (the step check, the box
// scan, the hashes): each reader reads again only the rows written since
// it last looked, instead of comparing the whole grid. Every write of the
// layout into the chart's rows and columns is noted (layout_state.h has
// the writing helpers); row 0 and column 0 are scratch and never noted.
//
// The notes are trusted only while a run is open (layout_chart opens it):
// outside one, as when a test or the editor changes the chart between two
// calls, every reader takes everything for changed and compares it all.
#pragma once
#include <cstdint>

#include "chart/grid_size.h"

enum class change_reader { step_check, box_scan, cycle_hash, walk_key, row_ends, failed_moves };
enum { CHANGE_READERS = 6 };

// One reader's written rows: per row the first and last column (first 0:
// none), and the rows in the order they were first written.
class written_rows {
public:
    void note(int row, int left, int right) {
        if (everything_) return;
        int16_t& f = first_[row];
        if (!f) {
            f = static_cast<int16_t>(left);
            last_[row] = static_cast<int16_t>(right);
            rows_[count_++] = static_cast<int16_t>(row);
            return;
        }
        if (left < f) f = static_cast<int16_t>(left);
        if (right > last_[row]) last_[row] = static_cast<int16_t>(right);
    }
    // Everything may have changed: the reader compares all of it.
    bool everything() const { return everything_; }
    int count() const { return count_; }
    int row(int i) const { return rows_[i]; }
    int first(int row) const { return first_[row]; }
    int last(int row) const { return last_[row]; }
    bool none() const { return !everything_ && !count_; }
    // The reader has looked: nothing is written since.
    void clear() {
        for (int i = 0; i < count_; ++i) first_[rows_[i]] = 0;
        count_ = 0;
        everything_ = false;
    }
    void forget() {
        clear();
        everything_ = true;
    }

private:
    bool everything_ = true;
    int count_ = 0;
    int16_t first_[GRID_MAX_ROWS + 1] = {};
    int16_t last_[GRID_MAX_ROWS + 1] = {};
    int16_t rows_[GRID_MAX_ROWS + 1] = {};
};

class cell_changes {
public:
    // Columns left..right of the row were written (clipped to the grid).
    void note(int row, int left, int right) {
        if (row < 1 || row > GRID_MAX_ROWS) return;
        if (left < 1) left = 1;
        if (right > GRID_MAX_COLS) right = GRID_MAX_COLS;
        if (left > right) return;
        for (written_rows& r : readers_) r.note(row, left, right);
    }
    // What the reader is to read again: everything outside a run.
    const written_rows& since(change_reader reader) const { return readers_[static_cast<int>(reader)]; }
    bool everything(change_reader reader) const { return !trusted_ || since(reader).everything(); }
    // The reader has read the chart as it is now.
    void looked(change_reader reader) { readers_[static_cast<int>(reader)].clear(); }

    // A run opens: every reader reads everything once, then what is noted.
    void open_run() {
        for (written_rows& r : readers_) r.forget();
        trusted_ = true;
    }
    void close_run() { trusted_ = false; }
    bool in_run() const { return trusted_; }

private:
    bool trusted_ = false;
    written_rows readers_[CHANGE_READERS];
};
