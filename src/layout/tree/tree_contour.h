// The contour of a subtree: for every row from its top down, the leftmost
// and the rightmost column its cells reach (boxes and lines alike). Packing
// a subtree against its elder siblings only needs the rows they share, and
// joining their contours only relinks them, as in Reingold and Tilford's
// tidy trees: the work is in the shallower of the two, not in their sizes.
//
// Each side is a list of runs of rows at one column, top down, each run's
// column kept relative to the run above it. A whole side then moves by
// changing its first run, and a side joins another by pointing one run at
// it. A contour owns its runs until it is joined into another; a joined
// contour must not be used again.
#pragma once
#include <vector>

struct contour_run {
    int rows;  // how many rows the run covers, 1 at least
    int dx;    // its column less the column of the run above (the first run: its column)
    int next;  // the run below, -1 at the bottom
};

struct contour {
    int height = 0;
    int left_head = -1, left_tail = -1, right_head = -1, right_tail = -1;
    int left_tail_x = 0, right_tail_x = 0;  // the columns of the bottom runs
};

class contour_pool {
public:
    void clear() { runs_.clear(); }

    // A block of rows whose cells reach from column left to column right.
    contour block(int rows, int left, int right);
    // The contour moved by dx columns.
    void shift(contour& c, int dx);
    // Lower drawn right under upper, moved by lower_dx columns: one contour.
    contour below(contour upper, contour lower, int lower_dx);
    // The smallest shift of kid that leaves gap blank columns between it and
    // elders on every row they share.
    int packed_shift(const contour& elders, const contour& kid, int gap) const;
    // Kid moved by kid_dx beside elders, the tops on one row: one contour.
    contour beside(contour elders, contour kid, int kid_dx);
    // The leftmost and rightmost columns of the whole contour.
    int leftmost(const contour& c) const;
    int rightmost(const contour& c) const;
    // Both sides spelt out, one column a row, top down.
    void columns(const contour& c, std::vector<int>* left, std::vector<int>* right) const;

private:
    int add(int rows, int dx, int next);
    // The run of the side from head that starts at row `row`, and that run's
    // column. A run across the row is split, and when it was the side's
    // bottom run the rest of it becomes *tail.
    int run_from(int head, int row, int* x, int* tail);
    // One side of two contours side by side: the front one's runs (it is
    // front_height rows high, its bottom run front_tail at front_tail_x),
    // then below its bottom those of the one behind; the side's bottom run
    // and its column into *tail and *tail_x.
    void join_below(int front_height, int front_tail, int front_tail_x, int back_height, int back_head, int back_tail,
                    int back_tail_x, int* tail, int* tail_x);

    std::vector<contour_run> runs_;
};
