// Buses or side lines for the families of leaves. A chart on the grid is
// read through a window much narrower than the grid, and the grid itself
// is wider than it is tall, so of the drawings that fit the one wanted is
// the narrowest, and of equally narrow ones the lowest. The choice is a
// small search, simple rather than perfect:
//
// 1. Each family starts as its own narrower shape: stacked when its stack
//    is narrower than its bus (nearly always, for two leaves or more), on
//    its bus when not, the bus winning a tie since it is lower.
// 2. Then each family in turn, the tallest stacks first, tries the other
//    shape, and keeps it when the whole drawing gets better by the order
//    "fits, then narrower, then lower" (overflow past the room first, then
//    width, then height): a stack that leaves the drawing no narrower goes
//    back on its bus. Rounds repeat while one of them changed something, a
//    few at most.
// 3. A drawing still too tall for the room trades width for height: the
//    families whose other shape is lower (the stacks, mostly, but a bus
//    under long connectors may be the taller) take it, the tallest first,
//    whether or not each one alone makes the drawing lower (two equally
//    tall stacks only help together), as long as the width still fits and
//    the height does not grow, until the height fits; then step 2 runs
//    again, to stack again what may be.
//
// Every try lays out the whole forest again, which is linear in its boxes,
// so the choice costs a few layouts per family of leaves.
#include "layout/tree/tree_choice.h"

#include <algorithm>
#include <tuple>

namespace {

struct verdict {
    int overflow, cols, rows;
    bool operator<(const verdict& o) const {
        return std::tie(overflow, cols, rows) < std::tie(o.overflow, o.cols, o.rows);
    }
};

verdict judge(tree_placer& placer, const std::vector<bool>& stacked, int max_cols, int max_rows) {
    int cols = 0, rows = 0;
    placer.measure(stacked, &cols, &rows);
    return {std::max(0, cols - max_cols) + std::max(0, rows - max_rows), cols, rows};
}

enum { ROUNDS = 3 };

}  // namespace

std::vector<bool> choose_side_lines(tree_placer& placer, int max_cols, int max_rows) {
    const int n = placer.box_count();
    std::vector<bool> stacked(static_cast<size_t>(n), false);
    struct family {
        int box, bus_rows, stack_rows;
        int rows(bool stacked) const { return stacked ? stack_rows : bus_rows; }
    };
    std::vector<family> families;
    for (int b = 0; b < n; ++b) {
        if (!placer.may_stack(b)) continue;
        int bus_cols = 0, bus_rows = 0, stack_cols = 0, stack_rows = 0;
        placer.family_extent(b, false, &bus_cols, &bus_rows);
        placer.family_extent(b, true, &stack_cols, &stack_rows);
        stacked[static_cast<size_t>(b)] = stack_cols < bus_cols;
        families.push_back({b, bus_rows, stack_rows});
    }
    if (families.empty()) return stacked;
    std::stable_sort(families.begin(), families.end(),
                     [](const family& a, const family& b) { return a.stack_rows > b.stack_rows; });
    verdict best = judge(placer, stacked, max_cols, max_rows);
    auto improve = [&] {
        for (int round = 0; round < ROUNDS; ++round) {
            bool changed = false;
            for (const family& f : families) {
                const size_t b = static_cast<size_t>(f.box);
                stacked[b] = !stacked[b];
                const verdict tried = judge(placer, stacked, max_cols, max_rows);
                if (tried < best) {
                    best = tried;
                    changed = true;
                } else {
                    stacked[b] = !stacked[b];
                }
            }
            if (!changed) break;
        }
    };
    improve();
    if (best.rows <= max_rows) return stacked;
    std::vector<family> taller = families;
    std::stable_sort(taller.begin(), taller.end(), [&](const family& a, const family& b) {
        return a.rows(stacked[static_cast<size_t>(a.box)]) > b.rows(stacked[static_cast<size_t>(b.box)]);
    });
    for (const family& f : taller) {
        const size_t b = static_cast<size_t>(f.box);
        if (best.rows <= max_rows) break;
        if (f.rows(!stacked[b]) >= f.rows(stacked[b])) continue;
        stacked[b] = !stacked[b];
        const verdict tried = judge(placer, stacked, max_cols, max_rows);
        if (tried.cols <= max_cols && tried.rows <= best.rows)
            best = tried;
        else
            stacked[b] = !stacked[b];
    }
    improve();
    return stacked;
}
