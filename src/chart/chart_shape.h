// A chart's shape, read from the grid alone: its boxes (closed borders,
// size and words), which boxes each line network joins and on which side,
// the text outside boxes, and the loose line ends. Make Pretty must keep it
// (no more loose ends, everything else the same), so it is read without
// trusting any table a layout step used; the readers of a chart's
// structure (its trees, the pages it is printed on) read the same boxes.
//
// A box is the smallest closed rectangle from a cell with a right and a
// down arm (its top-left corner): a top edge right to a cell with a down
// arm, both sides down to the first row whose bottom edge closes, at least
// three rows and three columns, and no cell with arms inside. Every other
// cell with arms is a line cell; two line cells whose arms meet are in one
// network, and a network joins a box where one of its cells meets an arm
// that points out of the box's border. An arm that no neighbour answers is
// a loose end.
//
// find_box (boxes.h) is the editor's search and means something else: from
// any cell inside a box or on its top or left border it climbs to the top
// border, follows it right to a top-right corner and walks clockwise round
// by the corner characters. Where the two answers differ (the table of
// pictures in tests/chart/chart_shape_test.cpp shows each):
// - nested boxes: find_box gives the outer rectangle from the outer one's
//   area and the inner box from its own; here the outer rectangle has arms
//   inside, so only the inner one is a box (the outer frame is a line
//   network that joins nothing);
// - a line inside a box: find_box gives the box from a cell whose climb
//   reaches the top border, nothing from below a line that ends short of
//   the sides, and the whole box from either side of a divider that meets
//   both sides; here a box with arms inside is no box (its words are text
//   outside boxes), and a divider makes two boxes joined border to border;
// - two boxes sharing a side (┬ above, ┴ below): find_box from the left
//   one follows the top edge through the ┬ and gives the rectangle round
//   both; here they are two boxes joined border to border;
// - corners: a junction at a corner (a ┤ with a line above it) closes a box
//   here, while find_box needs a corner of its own lists there. An open
//   border is no box for either.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chart/boxes.h"
#include "chart/chart.h"
#include "chart/grid.h"

// ---- the whole reading

struct chart_shape {
    std::vector<std::string> boxes;         // one key per box: size and words, sorted
    std::vector<std::string> networks;      // per network the boxes and sides it joins, sorted
    std::array<uint32_t, 256> free_text{};  // text codes outside boxes, by code
    int loose_ends = 0;                     // arms that meet no arm in return
    bool operator==(const chart_shape&) const = default;
};

// The room a reading works in: per cell of the region that holds anything
// its arms and the box whose border holds it, the cells with arms, and the
// union-find over line cells. A reader that reads again and again (the
// layout's step check) keeps one, so that it is not made anew each time.
struct shape_scratch {
    std::vector<uint16_t> arms;
    std::vector<int16_t> owner;  // -1: no box
    std::vector<int> armed;      // in reading order
    std::vector<int> parent;
};

// A block of chart cells laid out as the chart's: rows 1..rows and columns
// 1..cols of a (rows + 1) x stride block.
struct cell_block {
    const uint8_t* cells;
    int rows, cols, stride;
    const uint8_t* at(int row, int col) const { return cells + static_cast<ptrdiff_t>(row) * stride + col; }
};
cell_block chart_cells(const chart& doc);

// The shape of the chart's rows and columns.
chart_shape read_chart_shape(const chart& doc);
chart_shape read_chart_shape(const chart& doc, shape_scratch& room);
// The shape of a block of cells, as read_chart_shape reads the chart's.
chart_shape read_shape_of(const cell_block& cells, shape_scratch& room);

// The same reading with places instead of keys, for readers of a chart's
// structure: boxes as read_chart_shape finds them, and per network (a pair
// of boxes joined border to border counts as one) the boxes and sides it
// joins, 't', 'r', 'b' or 'l'.
struct shape_box {
    int top, left, bottom, right;
};
struct shape_join {
    int box;  // index into the boxes
    char side;
};
struct chart_links {
    std::vector<shape_box> boxes;  // by top-left corner, row by row
    std::vector<std::vector<shape_join>> networks;
    // Per network its line cells (row, column), row by row; none for two
    // boxes joined border to border.
    std::vector<std::vector<std::pair<int, int>>> cells;
};
chart_links read_chart_links(const chart& doc);

// 1 when `after` keeps everything of `before` and has no more loose ends.
int shape_kept(const chart_shape& before, const chart_shape& after);

// ---- the pieces of the reading, for a reader that reads again only part
// of a chart (the layout's shape model) and must read it the same way.
//
// An arms source is anything with `int arms(int row, int col) const` that
// gives a cell's arms (char_class & ARMS_MASK), and none outside its cells.
// Directions are grid.h's DIR_UP .. DIR_LEFT.

inline constexpr uint16_t dir_arm[4] = {ARM_UP, ARM_RIGHT, ARM_DOWN, ARM_LEFT};
inline constexpr int dir_row[4] = {-1, 0, 1, 0};
inline constexpr int dir_col[4] = {0, 1, 0, -1};
inline constexpr int reverse_dir(int d) { return (d + 2) % 4; }
inline constexpr char side_letter[4] = {'t', 'r', 'b', 'l'};

// The arms of a block's cells.
struct arms_view {
    cell_block block;
    uint8_t code(int r, int c) const { return *block.at(r, c); }
    int inside(int r, int c) const { return r >= 1 && r <= block.rows && c >= 1 && c <= block.cols; }
    int arms(int r, int c) const { return inside(r, c) ? char_class[code(r, c)] & ARMS_MASK : 0; }
    // The loose ends of one cell of the block (see cell_loose_ends), read
    // straight from its row where its four neighbours lie in the block.
    int loose_ends_at(int r, int c) const;
};

template <class Arms>
int has_arm(const Arms& g, int r, int c, int d) {
    return (g.arms(r, c) & dir_arm[d]) != 0;
}
// The cell's neighbour toward d has an arm back toward it.
template <class Arms>
int arm_answered(const Arms& g, int r, int c, int d) {
    return has_arm(g, r + dir_row[d], c + dir_col[d], reverse_dir(d));
}
// The cell's arm toward d meets one of its neighbour: the two cells join.
template <class Arms>
int arms_meet(const Arms& g, int r, int c, int d) {
    return has_arm(g, r, c, d) && arm_answered(g, r, c, d);
}
// The arms of the cell that no neighbour answers.
template <class Arms>
int cell_loose_ends(const Arms& g, int r, int c) {
    int loose = 0;
    for (int d = 0; d < 4; ++d)
        if (has_arm(g, r, c, d) && !arm_answered(g, r, c, d)) ++loose;
    return loose;
}

inline int arms_view::loose_ends_at(int r, int c) const {
    const uint8_t* cell = block.at(r, c);
    const int a = char_class[*cell] & ARMS_MASK;
    if (!a) return 0;
    if (r <= 1 || r >= block.rows || c <= 1 || c >= block.cols) return cell_loose_ends(*this, r, c);
    const ptrdiff_t stride = block.stride;
    int loose = 0;
    if ((a & ARM_UP) && !(char_class[cell[-stride]] & ARM_DOWN)) ++loose;
    if ((a & ARM_DOWN) && !(char_class[cell[stride]] & ARM_UP)) ++loose;
    if ((a & ARM_LEFT) && !(char_class[cell[-1]] & ARM_RIGHT)) ++loose;
    if ((a & ARM_RIGHT) && !(char_class[cell[1]] & ARM_LEFT)) ++loose;
    return loose;
}

// Whether d points out of box b from its border cell (r, c).
inline int faces_out(const shape_box& b, int r, int c, int d) {
    return (d == DIR_UP && r == b.top) || (d == DIR_DOWN && r == b.bottom) || (d == DIR_LEFT && c == b.left) ||
           (d == DIR_RIGHT && c == b.right);
}

namespace shape_detail {
template <class Arms>
int edge_closed(const Arms& g, int r, int c1, int c2) {
    for (int c = c1 + 1; c < c2; ++c)
        if (!has_arm(g, r, c, DIR_RIGHT) || !has_arm(g, r, c, DIR_LEFT)) return 0;
    return 1;
}
template <class Arms>
int interior_free(const Arms& g, const shape_box& b) {
    for (int r = b.top + 1; r < b.bottom; ++r)
        for (int c = b.left + 1; c < b.right; ++c)
            if (g.arms(r, c)) return 0;
    return 1;
}
// The smallest box whose top edge runs from (r, c) to (r, c2), if any.
template <class Arms>
int close_box(const Arms& g, int r, int c, int c2, shape_box* found) {
    for (int r2 = r + 1;; ++r2) {
        if (!has_arm(g, r2, c, DIR_UP) || !has_arm(g, r2, c2, DIR_UP)) return 0;
        if (r2 >= r + 2 && has_arm(g, r2, c, DIR_RIGHT) && has_arm(g, r2, c2, DIR_LEFT) && edge_closed(g, r2, c, c2)) {
            const shape_box b = {r, c, r2, c2};
            if (interior_free(g, b)) {
                *found = b;
                return 1;
            }
        }
        if (!has_arm(g, r2, c, DIR_DOWN) || !has_arm(g, r2, c2, DIR_DOWN)) return 0;
    }
}
}  // namespace shape_detail

// The box whose top-left corner is (r, c), as the reading finds it: 1 and
// its place, or 0. It reads no cell above or left of (r, c); an arms source
// that notes the cells it gives knows how far the search looked.
template <class Arms>
int box_from_corner(const Arms& g, int r, int c, shape_box* found) {
    if (!has_arm(g, r, c, DIR_RIGHT) || !has_arm(g, r, c, DIR_DOWN)) return 0;
    for (int c2 = c + 1; has_arm(g, r, c2, DIR_LEFT); ++c2) {
        if (c2 >= c + 2 && has_arm(g, r, c2, DIR_DOWN) && shape_detail::close_box(g, r, c, c2, found)) return 1;
        if (!has_arm(g, r, c2, DIR_RIGHT)) return 0;
    }
    return 0;
}

// box_from_corner on a block's cells, widening *read to every cell it looks
// at: a search from the same corner finds the same while none of those
// cells change.
inline int box_from_corner_reading(const arms_view& g, int r, int c, shape_box* found, cell_extent* read) {
    // The view and the extent held here, by value, so that noting a cell
    // is a few compares in registers.
    struct noting {
        arms_view g;
        mutable cell_extent read;
        int arms(int row, int col) const {
            read.top = std::min(read.top, row);
            read.bottom = std::max(read.bottom, row);
            read.left = std::min(read.left, col);
            read.right = std::max(read.right, col);
            return g.arms(row, col);
        }
    };
    const noting source = {g, *read};
    const int boxed = box_from_corner(source, r, c, found);
    *read = source.read;
    return boxed;
}

// A box's key in the reading: its size and the words of its rows.
std::string box_key(const cell_block& cells, const shape_box& b);
// Every code inside the box that is not blank: its words, which are not
// text outside boxes.
template <class Visit>
void each_word_code(const cell_block& cells, const shape_box& b, Visit visit) {
    for (int r = b.top + 1; r < b.bottom; ++r)
        for (int c = b.left + 1; c < b.right; ++c) {
            const uint8_t code = *cells.at(r, c);
            if (!is_blank_code(code)) visit(code);
        }
}
