// Who hangs from whom in a chart: the boxes and line networks of the
// chart's shape reading (chart/chart_shape.h, the one Make Pretty keeps)
// as trees. A network that meets a
// box's bottom border makes the topmost such box the parent of every box
// below that border the network meets; a box keeps the first parent found.
// The outline and JSON readers, and drawing a chart's trees afresh, all
// read a chart's structure this one way.
#pragma once
#include <vector>

#include "chart/chart.h"
#include "chart/chart_shape.h"

struct chart_tree_node {
    int parent = -1;        // index into the boxes, -1 for a root
    char joined_by = 0;     // the side by which it hangs from its parent: 't', 'l' or 'r'
    // Left to right; a family hung on side lines, every one by a side, top
    // to bottom.
    std::vector<int> kids;
};

struct chart_trees {
    chart_links links;                  // the boxes, networks and their cells
    std::vector<chart_tree_node> nodes;  // per box of links.boxes
    // The trees in rows, as a forest too wide for the chart is drawn: a
    // tree whose top is below every tree of the row so far starts the next
    // row; each row left to right.
    std::vector<int> roots;
    // Per network the box whose bottom border makes it a family, -1 for none.
    std::vector<int> family_parent;
};

chart_trees read_chart_trees(const chart& c);
