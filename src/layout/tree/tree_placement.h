// Inside the tree layout: the size of each box, and where every box goes
// for a given choice of buses and side lines, packed by contours.
#pragma once
#include <vector>

#include "layout/tree/tree_contour.h"
#include "layout/tree/tree_layout.h"

// A box's outer size, and where its lines meet it: the centre column of its
// top and bottom borders and the middle row of its sides, from its top-left.
struct box_size {
    int w = 0, h = 0;
    int centre = 0, middle = 0;
};

box_size size_of(const tree_box& box, int margin);

// The settings with every value held inside its range.
tree_settings held_in_range(const tree_settings& settings);

// Where a side line leaves a parent's bottom border (the column from its
// left border) and on which side of it the leaves hang.
struct side_line {
    int col = 0;
    bool leftward = false;  // the leaves hang left of the line, on branches into their right sides
};
side_line side_line_of(const box_size& size, int branch_position);

// Where every box went, from the drawing's top-left cell (0, 0).
struct placement {
    std::vector<int> row, col;  // each box's top-left corner
    int rows = 0, cols = 0;     // the drawing's size
};

class tree_placer {
public:
    // The forest must be valid; post_order lists every box, children before
    // their parents. Trees stand side by side while they fit room_cols.
    tree_placer(const tree_forest& forest, const tree_settings& settings, std::vector<int> post_order,
                int room_cols);

    const box_size& size(int box) const { return sizes_[static_cast<size_t>(box)]; }
    int box_count() const { return static_cast<int>(sizes_.size()); }

    // Whether the box's children may hang on a side line: two or more, all
    // leaves, and the first one low enough for a connector of the set length.
    bool may_stack(int box) const;
    // The width and height of the box's family of leaves alone, on a bus or stacked.
    void family_extent(int box, bool stacked, int* cols, int* rows);

    // Every box placed, with the families of `stacked` on side lines.
    void place(const std::vector<bool>& stacked, placement& out);
    // Only the drawing's size, for comparing choices.
    void measure(const std::vector<bool>& stacked, int* cols, int* rows);

private:
    const tree_forest& forest_;
    tree_settings settings_;
    std::vector<int> post_order_;
    std::vector<box_size> sizes_;
    contour_pool pool_;
    std::vector<contour> contours_;
    std::vector<int> rel_row_, rel_col_;  // each box's top-left from its parent's
    std::vector<int> root_row_, root_col_;  // each tree's root box top-left in the drawing
    int room_cols_;

    const tree_box& box(int b) const { return forest_.boxes[static_cast<size_t>(b)]; }
    // The contour of the box's subtree in the box's own coordinates, from
    // those of its children, with the children's places relative to it.
    contour subtree(int b, bool stacked);
    contour leaf(int b);
    contour straight(int b);
    contour bus(int b);
    contour stack(int b);
    // The contours of all trees, packed side by side in rows of trees; the
    // drawing's size.
    void pack(const std::vector<bool>& stacked, int* cols, int* rows);
};
