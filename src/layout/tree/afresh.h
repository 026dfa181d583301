// Laying a chart out afresh: its trees read back (the boxes, who hangs from
// whom, each box's text, box type and the type of the lines to its
// children) and drawn again by the tree layout (tree_layout.h) with the
// chart's settings, from the top-left cell where the trees stood.
//
// What is not part of a tree stays: free text, boxes without lines, lines
// that join no family, and a tree the reading cannot take whole (a box with
// two parents, a line that runs on past its family or into a box from
// below, a box holding a control code), which is kept as it is drawn. Each
// such piece (cells that touch, and words one blank apart) stays where it
// was unless the new drawing comes within a cell of it; then it is moved
// the fewest cells down, right, up or left that leave it a blank cell clear
// of the drawing and of every other piece.
#pragma once
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_shape.h"
#include "layout/tree/tree_layout.h"

struct afresh_result {
    bool ok = false;
    std::string error;  // when not ok: why nothing was changed
    int trees = 0;      // the trees drawn afresh
    int boxes = 0;      // their boxes
    int kept_trees = 0; // trees of two boxes or more kept as they were drawn
    int moved = 0;      // pieces moved to stay clear of the drawing
    bool trees_do_not_fit = false;  // when not ok: the drawing of the trees alone is larger than the chart
};

// c laid out afresh. On a failure (the trees do not fit the chart from
// where they stood, nor from its top-left cell; no room to keep a piece
// clear) c is left as it was.
afresh_result lay_out_afresh(chart& c);

// The trees lay_out_afresh draws again, as the forest it draws; places gets
// each box's place in the chart as it stands, when asked for.
tree_forest afresh_forest(const chart& c, std::vector<shape_box>* places = nullptr);

// lay_out_afresh, but with forest drawn where the chart's trees stood
// instead of those trees: another drawing of them, such as the part of
// them that a split of a chart too small for them keeps in the top chart.
afresh_result lay_out_afresh_as(chart& c, const tree_forest& forest);
