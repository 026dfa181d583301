// Placing the boxes of a forest by the contours of their subtrees: see
// tree_placement.h. Each subtree is worked out in the coordinates of its
// own box (top-left corner at row 0, column 0), bottom up; the trees are
// then packed side by side and every box's place follows top down.
#include "layout/tree/tree_placement.h"

#include <algorithm>
#include <utility>

box_size size_of(const tree_box& box, int margin) {
    size_t text = 0;
    for (const std::string& line : box.text) text = std::max(text, line.size());
    box_size s;
    s.w = static_cast<int>(text) + 2 + 2 * margin;
    s.h = static_cast<int>(box.text.size()) + 2;
    s.centre = 1 + (s.w - 3) / 2;
    s.middle = 1 + (s.h - 3) / 2;
    return s;
}

tree_settings held_in_range(const tree_settings& settings) {
    tree_settings s = settings;
    s.line_length = std::clamp(s.line_length, 1, 10);
    s.box_gap = std::clamp(s.box_gap, 0, 10);
    s.branch_position = std::clamp(s.branch_position, 0, 2);
    s.margin = std::clamp(s.margin, 0, 5);
    s.justification = std::clamp(s.justification, 0, 2);
    return s;
}

// Make Pretty moves a side line whose branches end in boxes to the centre
// of the border, unless the boxes stand in the way. So the line is put two
// inside the left corner (the branch setting Left) with the leaves right of
// it only when the parent is wide enough for the leaves' left sides to bar
// the way to the centre; two inside the right corner (Right) with the
// leaves hung on the line's left when their right sides bar it; and at the
// centre with the leaves right of it otherwise, as Centre always has it.
side_line side_line_of(const box_size& size, int branch_position) {
    side_line line;
    line.col = size.centre;
    if (branch_position == 0 && 2 + 2 <= size.centre) line.col = 2;
    if (branch_position == 2 && size.w - 3 - 2 >= size.centre) {
        line.col = size.w - 3;
        line.leftward = true;
    }
    return line;
}

tree_placer::tree_placer(const tree_forest& forest, const tree_settings& settings, std::vector<int> post_order,
                         int room_cols)
    : forest_(forest), settings_(settings), post_order_(std::move(post_order)), room_cols_(room_cols) {
    const size_t n = forest.boxes.size();
    sizes_.reserve(n);
    for (const tree_box& b : forest.boxes) sizes_.push_back(size_of(b, settings.margin));
    contours_.resize(n);
    rel_row_.assign(n, 0);
    rel_col_.assign(n, 0);
    root_row_.assign(forest.roots.size(), 0);
    root_col_.assign(forest.roots.size(), 0);
}

bool tree_placer::may_stack(int b) const {
    const std::vector<int>& kids = box(b).children;
    if (kids.size() < 2) return false;
    for (int k : kids)
        if (!box(k).children.empty()) return false;
    // The branch into the first child is the end of the parent's connector,
    // and the child may not reach up beside the parent's box.
    return size(kids.front()).middle <= settings_.line_length;
}

contour tree_placer::leaf(int b) { return pool_.block(size(b).h, 0, size(b).w - 1); }

// An only child straight under its parent's line.
contour tree_placer::straight(int b) {
    const box_size& p = size(b);
    const int k = box(b).children.front(), g = settings_.line_length;
    rel_row_[static_cast<size_t>(k)] = p.h + g;
    rel_col_[static_cast<size_t>(k)] = p.centre - size(k).centre;
    contour c = pool_.below(leaf(b), pool_.block(g, p.centre, p.centre), 0);
    return pool_.below(c, contours_[static_cast<size_t>(k)], rel_col_[static_cast<size_t>(k)]);
}

// Children side by side, each packed against its elders, under a bus whose
// middle is under the parent's centre.
contour tree_placer::bus(int b) {
    const box_size& p = size(b);
    const std::vector<int>& kids = box(b).children;
    const int g = settings_.line_length;
    // In the coordinates of the first child's box.
    contour kin = contours_[static_cast<size_t>(kids.front())];
    rel_col_[static_cast<size_t>(kids.front())] = 0;
    for (size_t i = 1; i < kids.size(); ++i) {
        const contour& kid = contours_[static_cast<size_t>(kids[i])];
        const int dx = pool_.packed_shift(kin, kid, settings_.box_gap);
        kin = pool_.beside(kin, kid, dx);
        rel_col_[static_cast<size_t>(kids[i])] = dx;
    }
    const int first = size(kids.front()).centre;
    const int last = rel_col_[static_cast<size_t>(kids.back())] + size(kids.back()).centre;
    const int middle = first + (last - first) / 2;
    const int parent_left = middle - p.centre;
    for (int k : kids) {
        rel_row_[static_cast<size_t>(k)] = p.h + 2 * g + 1;
        rel_col_[static_cast<size_t>(k)] -= parent_left;
    }
    contour c = pool_.below(leaf(b), pool_.block(g, p.centre, p.centre), 0);
    // The bus and the drops below it reach from the first drop to the last.
    c = pool_.below(c, pool_.block(g + 1, first - parent_left, last - parent_left), 0);
    return pool_.below(c, kin, -parent_left);
}

// Leaves one below another beside a side line, the first one's branch a
// connector's length below the parent, a blank row between them; a branch
// of one cell from the line to each leaf's side.
contour tree_placer::stack(int b) {
    const box_size& p = size(b);
    const std::vector<int>& kids = box(b).children;
    const side_line line = side_line_of(p, settings_.branch_position);
    const int j = line.col;
    int top = p.h + settings_.line_length - size(kids.front()).middle;
    contour c = leaf(b);
    if (top > p.h) c = pool_.below(c, pool_.block(top - p.h, j, j), 0);
    for (size_t i = 0; i < kids.size(); ++i) {
        const box_size& k = size(kids[i]);
        const int kid_left = line.leftward ? j - 1 - k.w : j + 2, kid_right = kid_left + k.w - 1;
        rel_row_[static_cast<size_t>(kids[i])] = top;
        rel_col_[static_cast<size_t>(kids[i])] = kid_left;
        const int left = std::min(j, kid_left), right = std::max(j, kid_right);
        if (i + 1 < kids.size()) {
            c = pool_.below(c, pool_.block(k.h, left, right), 0);
            c = pool_.below(c, pool_.block(1, j, j), 0);
            top += k.h + 1;
        } else {
            // The side line ends at the last branch.
            c = pool_.below(c, pool_.block(k.middle + 1, left, right), 0);
            c = pool_.below(c, pool_.block(k.h - k.middle - 1, kid_left, kid_right), 0);
        }
    }
    return c;
}

contour tree_placer::subtree(int b, bool stacked) {
    const size_t kids = box(b).children.size();
    if (kids == 0) return leaf(b);
    if (kids == 1) return straight(b);
    return stacked ? stack(b) : bus(b);
}

void tree_placer::family_extent(int b, bool stacked, int* cols, int* rows) {
    pool_.clear();
    for (int k : box(b).children) contours_[static_cast<size_t>(k)] = leaf(k);
    const contour c = subtree(b, stacked);
    *cols = pool_.rightmost(c) - pool_.leftmost(c) + 1;
    *rows = c.height;
}

// The trees stand side by side, packed by their contours like brothers
// and sisters, as long as they fit the room; the next one starts a row of
// trees of its own below, as far below the lowest of the row above as a
// family is from its parent, so that nothing seems to hang from it.
void tree_placer::pack(const std::vector<bool>& stacked, int* cols, int* rows) {
    pool_.clear();
    for (int b : post_order_) contours_[static_cast<size_t>(b)] = subtree(b, stacked[static_cast<size_t>(b)]);
    *cols = *rows = 0;
    const std::vector<int>& roots = forest_.roots;
    for (size_t first = 0, next = 0; first < roots.size(); first = next) {
        contour trees = contours_[static_cast<size_t>(roots[first])];
        int low = pool_.leftmost(trees), high = pool_.rightmost(trees);
        root_col_[first] = 0;
        for (next = first + 1; next < roots.size(); ++next) {
            const contour& tree = contours_[static_cast<size_t>(roots[next])];
            const int dx = pool_.packed_shift(trees, tree, settings_.box_gap);
            const int tree_low = pool_.leftmost(tree) + dx, tree_high = pool_.rightmost(tree) + dx;
            if (std::max(high, tree_high) - std::min(low, tree_low) + 1 > room_cols_) break;
            trees = pool_.beside(trees, tree, dx);
            low = std::min(low, tree_low);
            high = std::max(high, tree_high);
            root_col_[next] = dx;
        }
        const int top = *rows ? *rows + 2 * settings_.line_length + 1 : 0;
        for (size_t i = first; i < next; ++i) {
            root_row_[i] = top;
            root_col_[i] -= low;
        }
        *cols = std::max(*cols, high - low + 1);
        *rows = top + trees.height;
    }
}

void tree_placer::measure(const std::vector<bool>& stacked, int* cols, int* rows) { pack(stacked, cols, rows); }

void tree_placer::place(const std::vector<bool>& stacked, placement& out) {
    pack(stacked, &out.cols, &out.rows);
    out.row.assign(sizes_.size(), 0);
    out.col.assign(sizes_.size(), 0);
    for (size_t i = 0; i < forest_.roots.size(); ++i) {
        out.row[static_cast<size_t>(forest_.roots[i])] = root_row_[i];
        out.col[static_cast<size_t>(forest_.roots[i])] = root_col_[i];
    }
    // Parents come after their children in the post order.
    for (auto it = post_order_.rbegin(); it != post_order_.rend(); ++it)
        for (int k : box(*it).children) {
            out.row[static_cast<size_t>(k)] = out.row[static_cast<size_t>(*it)] + rel_row_[static_cast<size_t>(k)];
            out.col[static_cast<size_t>(k)] = out.col[static_cast<size_t>(*it)] + rel_col_[static_cast<size_t>(k)];
        }
}
