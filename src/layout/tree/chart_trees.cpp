// Reading a chart's trees: see chart_trees.h.
#include "layout/tree/chart_trees.h"

#include <algorithm>

namespace {

// The index is not checked, so callers must rule out a parent of -1 before asking for its box.
const shape_box& place(const chart_trees& t, int box) { return t.links.boxes[static_cast<size_t>(box)]; }

// The topmost box a network meets with its bottom border is the parent of
// every box it meets below that border; a box keeps the first parent found.
void link_families(chart_trees& t) {
    const chart_links& links = t.links;
    t.family_parent.assign(links.networks.size(), -1);
    for (size_t n = 0; n < links.networks.size(); ++n) {
        int parent = -1;
        // The strict comparison lets the first of several equally high boxes stay the parent.
        for (const shape_join& j : links.networks[n])
            if (j.side == 'b' && (parent < 0 || place(t, j.box).top < place(t, parent).top)) parent = j.box;
        if (parent < 0) continue;
        t.family_parent[n] = parent;
        for (const shape_join& j : links.networks[n]) {
            chart_tree_node& kid = t.nodes[static_cast<size_t>(j.box)];
            // Being strictly below the parent's bottom keeps out the parent itself and boxes
            // beside it, and since every link leads downward, the links cannot form a cycle.
            if (kid.parent < 0 && place(t, j.box).top > place(t, parent).bottom) {
                kid.parent = parent;
                kid.joined_by = j.side;
            }
        }
    }
}

void sort_by_place(const chart_trees& t, std::vector<int>& ids) {
    std::sort(ids.begin(), ids.end(), [&](int a, int b) {
        const shape_box& pa = place(t, a);
        const shape_box& pb = place(t, b);
        return pa.left != pb.left ? pa.left < pb.left : pa.top < pb.top;
    });
}

// One kid joined from above is enough to make this false; an empty list passes, which leaves
// nothing to sort.
bool on_side_lines(const chart_trees& t, const std::vector<int>& kids) {
    return std::all_of(kids.begin(), kids.end(), [&](int k) {
        const char side = t.nodes[static_cast<size_t>(k)].joined_by;
        return side == 'l' || side == 'r';
    });
}

void sort_kids(const chart_trees& t, std::vector<int>& kids) {
    if (!on_side_lines(t, kids)) return sort_by_place(t, kids);
    std::sort(kids.begin(), kids.end(), [&](int a, int b) {
        const shape_box& pa = place(t, a);
        const shape_box& pb = place(t, b);
        return pa.top != pb.top ? pa.top < pb.top : pa.left < pb.left;
    });
}

// The recursion ends because link_families only hangs a box below its parent.
int subtree_bottom(const chart_trees& t, int id) {
    int bottom = place(t, id).bottom;
    for (int kid : t.nodes[static_cast<size_t>(id)].kids) bottom = std::max(bottom, subtree_bottom(t, kid));
    return bottom;
}

void sort_roots(const chart_trees& t, std::vector<int>& roots) {
    std::sort(roots.begin(), roots.end(), [&](int a, int b) { return place(t, a).top < place(t, b).top; });
    std::vector<int> sorted;
    size_t row_start = 0;
    int row_bottom = -1;
    for (size_t i = 0; i <= roots.size(); ++i) {
        // The extra pass at roots.size() closes the last row. With tops 1, 3 and 12 and tree
        // bottoms 10, 6 and 15, the row's bottom stays 10, so the third tree starts a new row.
        const bool new_row = i == roots.size() || (i > row_start && place(t, roots[i]).top > row_bottom);
        if (new_row) {
            std::vector<int> row(roots.begin() + static_cast<long>(row_start), roots.begin() + static_cast<long>(i));
            sort_by_place(t, row);
            sorted.insert(sorted.end(), row.begin(), row.end());
            row_start = i;
            row_bottom = -1;
        }
        // This follows the reset above, so the tree that opens a row is the first to set its
        // bottom.
        if (i < roots.size()) row_bottom = std::max(row_bottom, subtree_bottom(t, roots[i]));
    }
    roots = std::move(sorted);
}

}  // namespace

chart_trees read_chart_trees(const chart& c) {
    chart_trees t;
    if (!c.has_cells()) return t;
    t.links = read_chart_links(c);
    // Nodes share their index with the boxes and must exist before link_families writes to them.
    t.nodes.resize(t.links.boxes.size());
    link_families(t);
    for (size_t i = 0; i < t.nodes.size(); ++i) {
        const int parent = t.nodes[i].parent;
        (parent < 0 ? t.roots : t.nodes[static_cast<size_t>(parent)].kids).push_back(static_cast<int>(i));
    }
    for (chart_tree_node& n : t.nodes) sort_kids(t, n.kids);
    // Rows depend on the full depth of each tree, so every kids list must be filled by now.
    sort_roots(t, t.roots);
    return t;
}
