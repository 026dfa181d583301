// Contours of subtrees as linked runs: see tree_contour.h.
#include "layout/tree/tree_contour.h"

#include <algorithm>

// Runs name each other by index, not by pointer, so links stay good when push_back moves the
// vector.
int contour_pool::add(int rows, int dx, int next) {
    runs_.push_back({rows, dx, next});
    return static_cast<int>(runs_.size()) - 1;
}

// Each side starts as a single run that is both head and tail. With no run above it, its dx is the
// column itself, which is why the tail columns are simply left and right.
contour contour_pool::block(int rows, int left, int right) {
    contour c;
    c.height = rows;
    c.left_head = c.left_tail = add(rows, left, -1);
    c.right_head = c.right_tail = add(rows, right, -1);
    c.left_tail_x = left;
    c.right_tail_x = right;
    return c;
}

// Only the heads change, because every lower run is relative to the one above it. The tail columns
// are kept as absolute values, so they have to move along.
void contour_pool::shift(contour& c, int dx) {
    runs_[static_cast<size_t>(c.left_head)].dx += dx;
    runs_[static_cast<size_t>(c.right_head)].dx += dx;
    c.left_tail_x += dx;
    c.right_tail_x += dx;
}

// The lower contour is shifted first, while its heads still hold absolute columns; only then are
// they made relative. If the upper left side ends at column 4 and the lower one starts at 2 with
// lower_dx 3, its head becomes 5 and then 5 - 4 = 1.
contour contour_pool::below(contour upper, contour lower, int lower_dx) {
    shift(lower, lower_dx);
    // The first runs of the lower sides hold their own columns: make them
    // relative to the bottom runs of the upper ones.
    runs_[static_cast<size_t>(upper.left_tail)].next = lower.left_head;
    runs_[static_cast<size_t>(lower.left_head)].dx -= upper.left_tail_x;
    runs_[static_cast<size_t>(upper.right_tail)].next = lower.right_head;
    runs_[static_cast<size_t>(lower.right_head)].dx -= upper.right_tail_x;
    contour c = upper;
    c.height = upper.height + lower.height;
    c.left_tail = lower.left_tail;
    c.right_tail = lower.right_tail;
    c.left_tail_x = lower.left_tail_x;
    c.right_tail_x = lower.right_tail_x;
    return c;
}

// Walks the elders' right side and the kid's left side together and keeps the largest overlap.
// With the elders reaching column 9, the kid starting at 0 and a gap of 3, the result is 9 + 3 + 1
// = 13, which leaves columns 10 to 12 blank.
int contour_pool::packed_shift(const contour& elders, const contour& kid, int gap) const {
    const int shared = std::min(elders.height, kid.height);
    int e = elders.right_head, k = kid.left_head;
    int ex = runs_[static_cast<size_t>(e)].dx, kx = runs_[static_cast<size_t>(k)].dx;
    int e_rows = runs_[static_cast<size_t>(e)].rows, k_rows = runs_[static_cast<size_t>(k)].rows;
    // Starting from the first row's difference instead of 0 allows a negative result when the kid
    // already stands far to the right.
    int need = ex - kx;
    for (int row = 0;;) {
        need = std::max(need, ex - kx);
        // Neither column changes before the shorter of the two remaining runs ends, so one
        // comparison covers the whole step.
        const int step = std::min(e_rows, k_rows);
        row += step;
        // This must come before the runs advance: at the bottom of the shallower contour, next is
        // -1 and may not be used as an index.
        if (row >= shared) break;
        if ((e_rows -= step) == 0) {
            e = runs_[static_cast<size_t>(e)].next;
            ex += runs_[static_cast<size_t>(e)].dx;
            e_rows = runs_[static_cast<size_t>(e)].rows;
        }
        if ((k_rows -= step) == 0) {
            k = runs_[static_cast<size_t>(k)].next;
            kx += runs_[static_cast<size_t>(k)].dx;
            k_rows = runs_[static_cast<size_t>(k)].rows;
        }
    }
    return need + gap + 1;
}

// The row must lie above the bottom of the side, or the walk would follow next to -1. With runs of
// 3 and 4 rows and row 5, the second run starts at row 3 and is split, leaving a rest of 3 + 4 - 5
// = 2 rows.
int contour_pool::run_from(int head, int row, int* x, int* tail) {
    int run = head, start = 0;
    *x = runs_[static_cast<size_t>(run)].dx;
    while (start + runs_[static_cast<size_t>(run)].rows <= row) {
        start += runs_[static_cast<size_t>(run)].rows;
        run = runs_[static_cast<size_t>(run)].next;
        *x += runs_[static_cast<size_t>(run)].dx;
    }
    if (start == row) return run;
    // The rest of a run that starts above the row, as a run of its own; the
    // run below it keeps its column, which is the same.
    const contour_run split = runs_[static_cast<size_t>(run)];
    // The split run was copied beforehand because add may reallocate runs_. The 0 is a placeholder
    // that join_below overwrites once it knows the run above.
    const int rest = add(start + split.rows - row, 0, split.next);
    if (run == *tail) *tail = rest;
    return rest;
}

void contour_pool::join_below(int front_height, int front_tail, int front_tail_x, int back_height, int back_head,
                              int back_tail, int back_tail_x, int* tail, int* tail_x) {
    *tail = front_tail;
    *tail_x = front_tail_x;
    // A back contour that is no deeper is hidden on this side, so the front's own bottom run stays
    // the tail. Past this point front_height is a valid row of the back side, as run_from needs.
    if (back_height <= front_height) return;
    int x = 0;
    // back_tail is this function's own copy, so a split of the bottom run is noticed here and
    // passed on through *tail.
    const int rest = run_from(back_head, front_height, &x, &back_tail);
    runs_[static_cast<size_t>(front_tail)].next = rest;
    // Both columns are absolute here: a rest at column 4 under a front that ends at column 10 gets
    // dx -6.
    runs_[static_cast<size_t>(rest)].dx = x - front_tail_x;
    *tail = back_tail;
    *tail_x = back_tail_x;
}

// The kid is shifted before the joins because they compare absolute columns. At most one of the
// two joins relinks anything, the one whose back contour is deeper; with equal heights neither
// does.
contour contour_pool::beside(contour elders, contour kid, int kid_dx) {
    shift(kid, kid_dx);
    contour c;
    c.height = std::max(elders.height, kid.height);
    // Right side: the kid's, then the elders' below the kid's bottom.
    c.right_head = kid.right_head;
    join_below(kid.height, kid.right_tail, kid.right_tail_x, elders.height, elders.right_head, elders.right_tail,
               elders.right_tail_x, &c.right_tail, &c.right_tail_x);
    // Left side: the elders', then the kid's below the elders' bottom.
    c.left_head = elders.left_head;
    join_below(elders.height, elders.left_tail, elders.left_tail_x, kid.height, kid.left_head, kid.left_tail,
               kid.left_tail_x, &c.left_tail, &c.left_tail_x);
    return c;
}

// The columns are running sums of dx, so the whole side has to be walked: a run further down may
// reach further left than both head and tail.
int contour_pool::leftmost(const contour& c) const {
    int x = runs_[static_cast<size_t>(c.left_head)].dx, most = x;
    for (int run = runs_[static_cast<size_t>(c.left_head)].next; run >= 0; run = runs_[static_cast<size_t>(run)].next)
        most = std::min(most, x += runs_[static_cast<size_t>(run)].dx);
    return most;
}

int contour_pool::rightmost(const contour& c) const {
    int x = runs_[static_cast<size_t>(c.right_head)].dx, most = x;
    for (int run = runs_[static_cast<size_t>(c.right_head)].next; run >= 0; run = runs_[static_cast<size_t>(run)].next)
        most = std::max(most, x += runs_[static_cast<size_t>(run)].dx);
    return most;
}


void contour_pool::columns(const contour& c, std::vector<int>* left, std::vector<int>* right) const {
    auto spell = [&](int head, std::vector<int>* out) {
        out->clear();
        int x = 0;
        for (int run = head; run >= 0; run = runs_[static_cast<size_t>(run)].next) {
            x += runs_[static_cast<size_t>(run)].dx;
            // Adds one entry per row of the run, so each list ends up as long as the contour is
            // high.
            out->insert(out->end(), static_cast<size_t>(runs_[static_cast<size_t>(run)].rows), x);
        }
    };
    spell(c.left_head, left);
    spell(c.right_head, right);
}
