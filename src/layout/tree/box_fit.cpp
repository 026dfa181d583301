// Moving a box's right border by one column: see box_fit.h.
//
// The new chart is built on a copy and kept only when the program's own
// reading of it finds the same boxes (the one changed in width), the same
// number of line networks, no more loose ends, and the same trees: every
// parent, the side each box hangs by and every order of children.
#include "layout/tree/box_fit.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "chart/boxes.h"
#include "chart/chart_shape.h"
#include "layout/tree/chart_trees.h"

namespace {

int code_at(const chart& c, int row, int col) { return grid_code(c, row, col); }
void put_code(chart& c, int row, int col, int code) { *c.cell(row, col) = static_cast<uint8_t>(code); }
int arms_of(int code) { return code < 0 ? 0 : char_class[code] & ARMS_MASK; }
bool has(int arms, int d) { return (arms & dir_arm[d]) != 0; }
int type_of(int arms, int d) {
    for (int t = 0; t < 3; ++t)
        if (arms & arm_bit(d, t)) return t;
    return 0;
}
// The straight level piece of type t.
int level_piece(int t) { return char_for_arms(arm_bit(DIR_LEFT, t) | arm_bit(DIR_RIGHT, t)); }
// Exactly a level piece: arms left and right of one type, nothing else.
bool is_level_piece(int code) {
    const int arms = arms_of(code);
    if (!has(arms, DIR_LEFT) || !has(arms, DIR_RIGHT) || has(arms, DIR_UP) || has(arms, DIR_DOWN)) return false;
    return type_of(arms, DIR_LEFT) == type_of(arms, DIR_RIGHT);
}

using place = std::tuple<int, int, int, int>;

// The trees of `after` are those of `before` with the box at `was` now at
// `now`: the same boxes, parents, sides and orders of children.
bool same_trees(const chart_trees& before, const chart_trees& after, place was, place now) {
    const size_t n = before.links.boxes.size();
    if (after.links.boxes.size() != n || after.links.networks.size() != before.links.networks.size()) return false;
    std::map<place, int> at_place;
    for (size_t i = 0; i < n; ++i) {
        const shape_box& b = after.links.boxes[i];
        at_place[{b.top, b.left, b.bottom, b.right}] = static_cast<int>(i);
    }
    std::vector<int> to(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const shape_box& b = before.links.boxes[i];
        place p = {b.top, b.left, b.bottom, b.right};
        if (p == was) p = now;
        const auto found = at_place.find(p);
        if (found == at_place.end()) return false;
        to[i] = found->second;
    }
    auto mapped = [&](const std::vector<int>& ids) {
        std::vector<int> out;
        for (int id : ids) out.push_back(to[static_cast<size_t>(id)]);
        return out;
    };
    for (size_t i = 0; i < n; ++i) {
        const chart_tree_node& a = before.nodes[i];
        const chart_tree_node& b = after.nodes[static_cast<size_t>(to[i])];
        if ((a.parent < 0 ? -1 : to[static_cast<size_t>(a.parent)]) != b.parent) return false;
        if (a.joined_by != b.joined_by || mapped(a.kids) != b.kids) return false;
    }
    std::vector<int> roots = mapped(before.roots), roots_after = after.roots;
    std::sort(roots.begin(), roots.end());
    std::sort(roots_after.begin(), roots_after.end());
    return roots == roots_after;
}

// Keeps `work` as the chart when it reads as `doc` does with the box moved.
box_fit_result keep_if_same(chart& doc, chart& work, box_spec* box, int new_right) {
    const place was = {box->top, box->left, box->bottom, box->right};
    const place now = {box->top, box->left, box->bottom, new_right};
    if (read_chart_shape(work).loose_ends > read_chart_shape(doc).loose_ends ||
        !same_trees(read_chart_trees(doc), read_chart_trees(work), was, now))
        return BOX_FIT_CANNOT;
    box_spec found;
    if (!find_box(work, box->top + 1, box->left + 1, &found) || found.right != new_right) return BOX_FIT_CANNOT;
    doc = std::move(work);
    box->right = static_cast<int16_t>(new_right);
    return BOX_FIT_DONE;
}

}  // namespace

int box_around_text(const chart& doc, int row, int col, box_spec* box) {
    box_spec found{};
    auto inside = [&](const box_spec& b, int c) { return b.top < row && row < b.bottom && b.left < c && c < b.right; };
    if (find_box(doc, row, col, &found) && inside(found, col)) {
        *box = found;
        return 1;
    }
    return 0;
}

box_fit_result widen_box(chart& doc, box_spec* box) {
    const int right = box->right, beyond = right + 1;
    if (beyond > doc.cols) return BOX_FIT_NO_ROOM;
    chart work = doc;
    for (int r = box->top; r <= box->bottom; ++r) {
        const int border = code_at(doc, r, right), next = code_at(doc, r, beyond);
        const int arms = arms_of(border);
        const bool edge = r == box->top || r == box->bottom;
        if (has(arms, DIR_RIGHT)) {
            // A line leaving the border: its first cell becomes the border.
            if (edge || !is_level_piece(next)) return BOX_FIT_CANNOT;
            put_code(work, r, beyond, border);
            put_code(work, r, right, 0x20);
            continue;
        }
        if (!is_blank_code(next)) return BOX_FIT_NO_ROOM;
        if (!edge && has(arms, DIR_LEFT)) return BOX_FIT_CANNOT;  // a line inside meets the border
        put_code(work, r, beyond, border);
        put_code(work, r, right, edge ? level_piece(type_of(arms, DIR_LEFT)) : 0x20);
    }
    return keep_if_same(doc, work, box, beyond);
}

box_fit_result narrow_box(chart& doc, box_spec* box) {
    const int right = box->right, inner = right - 1;
    if (inner - 1 <= box->left) return BOX_FIT_NO_ROOM;
    chart work = doc;
    for (int r = box->top; r <= box->bottom; ++r) {
        const int border = code_at(doc, r, right), in = code_at(doc, r, inner);
        const int arms = arms_of(border);
        const bool edge = r == box->top || r == box->bottom;
        if (edge ? !is_level_piece(in) : !is_blank_code(in)) return BOX_FIT_NO_ROOM;
        if (!edge && has(arms, DIR_LEFT)) return BOX_FIT_CANNOT;
        put_code(work, r, inner, border);
        put_code(work, r, right, has(arms, DIR_RIGHT) && !edge ? level_piece(type_of(arms, DIR_RIGHT)) : 0x20);
    }
    return keep_if_same(doc, work, box, inner);
}
