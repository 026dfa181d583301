// A move that keeps the lines joined: see joined_move.h.
//
// Every line that leaves the piece is followed outward over its straight
// cells (the run) to the first cell that is no plain straight piece (its
// anchor: a junction, a corner, another box's border). Then, for a step in
// direction m:
// - a line that leaves the piece towards m loses its first run cell, and
//   one that leaves it away from m gains a straight piece where the piece was;
//   where a group's line cell has no run left, it joins into the anchor;
// - a line that leaves across m moves with the piece. Where its anchor lies
//   on a line along m (a bus, the side line a box hangs on, the level piece
//   of an earlier bend), the junction slides one cell along that line,
//   which grows or shortens at its end; otherwise (a straight line to a
//   box, a parent's side line going on past its first junction), or where
//   the slide is blocked, the run bends in its middle: two corners and a
//   level piece of its own type. A group's line cell with no run to bend
//   bends itself.
// The chart is built anew on a copy and kept only when the program's own
// reading finds the same boxes, the same line networks, no more loose ends
// and the same trees, every parent and every order of children as before.
#include "layout/tree/joined_move.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "chart/boxes.h"
#include "chart/chart_shape.h"
#include "chart/text_block.h"
#include "chart/trace_group.h"
#include "layout/tree/chart_trees.h"

namespace {

const int STEP_ROW[4] = {-1, 0, 1, 0};
const int STEP_COL[4] = {0, 1, 0, -1};
const uint16_t ARM_OF[4] = {ARM_UP, ARM_RIGHT, ARM_DOWN, ARM_LEFT};

int opposite(int d) { return (d + 2) % 4; }

struct cell {
    int row, col;
    cell to(int d, int n = 1) const { return {row + STEP_ROW[d] * n, col + STEP_COL[d] * n}; }
    bool operator==(const cell&) const = default;
};

bool inside(const chart& c, cell p) { return p.row >= 1 && p.row <= c.rows && p.col >= 1 && p.col <= c.cols; }
int code_at(const chart& c, cell p) { return inside(c, p) ? *c.cell(p.row, p.col) : -1; }
void put_code(chart& c, cell p, int code) { *c.cell(p.row, p.col) = static_cast<uint8_t>(code); }
int arms_of_code(int code) { return code < 0 ? 0 : char_class[code] & ARMS_MASK; }
int arms_at(const chart& c, cell p) { return arms_of_code(code_at(c, p)); }
bool blank_at(const chart& c, cell p) { return inside(c, p) && is_blank_code(code_at(c, p)); }

bool has(int arms, int d) { return (arms & ARM_OF[d]) != 0; }
int without(int arms, int d) { return arms & ~ARM_OF[d]; }
// The line type (0 single, 1 double, 2 dashed) of the arm in direction d.
int type_of(int arms, int d) {
    for (int t = 0; t < 3; ++t)
        if (arms & arm_bit(d, t)) return t;
    return 0;
}
int with(int arms, int d, int type) { return without(arms, d) | arm_bit(d, type); }
// The directions of the arms, whatever their type.
int directions(int arms) {
    int dirs = 0;
    for (int d = 0; d < 4; ++d)
        if (has(arms, d)) dirs |= 1 << d;
    return dirs;
}

// The character with these arms; a dashed arm that makes no straight dashed
// piece joins as a single one, as joining lines does. -1 when none has them.
int code_for(int arms) {
    if (arms == 0) return 0x20;
    if ((arms & ARMS_DASHED) && arms != 0x0500 && arms != 0x0A00)
        arms = (arms | ((arms & ARMS_DASHED) >> 8)) & ARMS_SINGLE;
    return char_for_arms(arms);
}

// The cells that move: per row from top, the columns first..last.
struct piece_area {
    int top = 0;
    std::vector<std::pair<int, int>> spans;
    bool contains(cell p) const {
        const int i = p.row - top;
        if (i < 0 || i >= static_cast<int>(spans.size())) return false;
        return spans[static_cast<size_t>(i)].first <= p.col && p.col <= spans[static_cast<size_t>(i)].second;
    }
    bool holds(const shape_box& b) const {
        for (int r = b.top; r <= b.bottom; ++r)
            if (!contains({r, b.left}) || !contains({r, b.right})) return false;
        return true;
    }
    template <class Visit>
    void each(Visit visit) const {
        for (size_t i = 0; i < spans.size(); ++i)
            for (int c = spans[i].first; c <= spans[i].second; ++c) visit(cell{top + static_cast<int>(i), c});
    }
};

piece_area rect_area(const box_spec& b) {
    piece_area area;
    area.top = b.top;
    for (int r = b.top; r <= b.bottom; ++r) area.spans.push_back({b.left, b.right});
    return area;
}

// The group the tracer marked: the first run of marked rows, clipped to the chart.
piece_area spans_area(const chart& c) {
    piece_area area;
    int r = 1;
    while (r <= c.rows && c.spans[r].first == 0) ++r;
    area.top = r;
    for (; r <= c.rows && c.spans[r].first != 0; ++r)
        area.spans.push_back({std::max<int>(1, c.spans[r].first), std::min<int>(c.cols, c.spans[r].last)});
    return area;
}

// How a line that leaves the piece follows the step.
enum line_way {
    SHORTEN,    // leaves towards the step: its first run cell goes
    MERGE,      // the same without a run: a line cell of the piece joins into the anchor
    LENGTHEN,   // leaves away from it: a straight piece where the piece was
    CARRY,      // a loose line: its run moves along whole
    SLIDE,      // its run moves along and its junction slides on the line it meets
    BEND,       // its run bends: the part next to the piece moves along
    BEND_HERE,  // no run to bend: the piece's own straight line cell bends where it was
};

struct joined_line {
    cell from;               // the piece's cell it leaves
    int dir;                 // the way it leaves
    std::vector<cell> run;   // its straight cells, from the piece outward
    cell anchor;             // the cell after the run
    bool anchored;           // the anchor answers the run
    line_way way;
};

struct step_outcome {
    joined_move_result result;
    int line = -1;  // the line that failed, -1 for the piece itself
};

class step_builder {
public:
    step_builder(const chart& doc, const piece_area& area, int m, const std::vector<char>& borders)
        : doc_(doc), area_(area), m_(m), borders_(borders) {}

    // The lines that leave the piece, each with the way it first tries.
    bool find_lines(std::vector<joined_line>* lines, joined_move_result* refused) const {
        bool ok = true;
        area_.each([&](cell p) {
            if (!ok) return;
            const int arms = arms_at(doc_, p);
            for (int d = 0; d < 4 && ok; ++d) {
                const cell q = p.to(d);
                if (!has(arms, d) || area_.contains(q) || !has(arms_at(doc_, q), opposite(d))) continue;
                joined_line line{p, d, {}, q, false, SHORTEN};
                const int straight = (1 << d) | (1 << opposite(d));
                while (inside(doc_, line.anchor) && !area_.contains(line.anchor) && !border(line.anchor) &&
                       directions(arms_at(doc_, line.anchor)) == straight) {
                    line.run.push_back(line.anchor);
                    line.anchor = line.anchor.to(d);
                }
                if (area_.contains(line.anchor)) {
                    // A line from the piece back into it: both its ends move.
                    *refused = JOINED_CANNOT_JOIN;
                    ok = false;
                    return;
                }
                line.anchored = has(arms_at(doc_, line.anchor), opposite(d));
                const joined_move_result r = choose_way(line);
                if (r != JOINED_MOVED) {
                    *refused = r;
                    ok = false;
                    return;
                }
                lines->push_back(std::move(line));
            }
        });
        return ok;
    }

    // The chart after the step, into out (a copy of the chart).
    step_outcome build(const std::vector<joined_line>& lines, chart& out) const {
        out.cells = doc_.cells;
        area_.each([&](cell p) { put_code(out, p, 0x20); });
        for (const joined_line& l : lines) {
            for (size_t i = 0; i < cells_redrawn(l); ++i) put_code(out, l.run[i], 0x20);
            // The piece's cell lands on the anchor and takes its arms in.
            if (l.way == MERGE) put_code(out, l.anchor, 0x20);
        }
        bool landed = true;
        area_.each([&](cell p) {
            const cell to = p.to(m_);
            if (!blank_at(out, to)) {
                landed = false;
                return;
            }
            put_code(out, to, code_at(doc_, p));
        });
        if (!landed) return {JOINED_NO_ROOM, -1};
        for (size_t i = 0; i < lines.size(); ++i) {
            const joined_move_result r = redraw(lines[i], out);
            if (r != JOINED_MOVED) return {r, static_cast<int>(i)};
        }
        return {JOINED_MOVED, -1};
    }

    // A blocked slide bends the line instead, where it can. 0 when it cannot.
    int bend_instead(joined_line& l) const {
        if (l.way != SLIDE) return 0;
        if (!l.run.empty())
            l.way = BEND;
        else if (bends_here(l))
            l.way = BEND_HERE;
        else
            return 0;
        return 1;
    }

private:
    bool border(cell p) const { return borders_[static_cast<size_t>(p.row * doc_.stride + p.col)] != 0; }

    joined_move_result choose_way(joined_line& l) const {
        if (l.dir == m_) {
            // The piece comes a cell nearer the anchor. A box's border never
            // meets the box at the far end, nor the anchor itself; a line
            // cell of a group joins into a line it reaches.
            if (border(l.from) && (l.run.empty() || (l.run.size() == 1 && border(l.anchor)))) return JOINED_NO_ROOM;
            if (!l.run.empty())
                l.way = SHORTEN;
            else if (!border(l.anchor))
                l.way = MERGE;
            else
                return JOINED_NO_ROOM;
        } else if (l.dir == opposite(m_)) {
            l.way = LENGTHEN;
        } else if (!l.anchored) {
            l.way = CARRY;
        } else if (slidable(l)) {
            l.way = SLIDE;
        } else if (!l.run.empty()) {
            l.way = BEND;
        } else if (bends_here(l)) {
            l.way = BEND_HERE;
        } else {
            return JOINED_CANNOT_JOIN;  // nowhere to bend it
        }
        return JOINED_MOVED;
    }

    // The piece's cell is a straight line cell of a group, free to bend.
    bool bends_here(const joined_line& l) const {
        const int straight = (1 << l.dir) | (1 << opposite(l.dir));
        return !border(l.from) && directions(arms_at(doc_, l.from)) == straight;
    }

    // The anchor lies on a line along the step, running through it or
    // ending there, so the junction can slide along it. A line that goes on
    // straight past the anchor (a side line) keeps its junction: the run bends.
    bool slidable(const joined_line& l) const {
        if (border(l.anchor)) return false;
        const int dirs = directions(arms_at(doc_, l.anchor)), back = 1 << opposite(l.dir);
        const int ahead = 1 << m_, behind = 1 << opposite(m_);
        return ((dirs & ahead) && (dirs & behind)) || dirs == (back | ahead) || dirs == (back | behind);
    }

    // The run cell that bends: the middle one, or the one of the two middle
    // cells nearer the piece.
    static size_t bend_at(const joined_line& l) { return (l.run.size() - 1) / 2; }

    // How many run cells, from the piece outward, the step draws anew.
    static size_t cells_redrawn(const joined_line& l) {
        switch (l.way) {
            case SHORTEN: return 1;
            case BEND: return bend_at(l) + 1;
            case CARRY:
            case SLIDE: return l.run.size();
            default: return 0;
        }
    }

    static joined_move_result put(chart& out, cell p, int code) {
        if (code < 0) return JOINED_CANNOT_JOIN;
        if (!blank_at(out, p)) return inside(out, p) ? JOINED_CROSSING : JOINED_NO_ROOM;
        put_code(out, p, code);
        return JOINED_MOVED;
    }

    joined_move_result carry(const joined_line& l, size_t count, chart& out) const {
        for (size_t i = 0; i < count; ++i) {
            const joined_move_result r = put(out, l.run[i].to(m_), code_at(doc_, l.run[i]));
            if (r != JOINED_MOVED) return r;
        }
        return JOINED_MOVED;
    }

    joined_move_result redraw(const joined_line& l, chart& out) const {
        const int back = opposite(l.dir);
        switch (l.way) {
            case SHORTEN: return JOINED_MOVED;
            case MERGE: {
                const int arms = without(arms_at(out, l.anchor), l.dir) | without(arms_at(doc_, l.anchor), back);
                const int code = code_for(arms);
                if (code < 0) return JOINED_CANNOT_JOIN;
                put_code(out, l.anchor, code);
                return JOINED_MOVED;
            }
            case BEND_HERE: {
                // The piece's cell was carried a cell on; where it was, a
                // corner turns the line towards it, and it turns back.
                const cell moved = l.from.to(m_);
                if (code_at(out, moved) != code_at(doc_, l.from)) return JOINED_CANNOT_JOIN;
                const int type = type_of(arms_at(doc_, l.from), l.dir);
                const joined_move_result r = put(out, l.from, code_for(arm_bit(l.dir, type) | arm_bit(m_, type)));
                if (r != JOINED_MOVED) return r;
                put_code(out, moved, code_for(arm_bit(opposite(m_), type) | arm_bit(back, type)));
                return JOINED_MOVED;
            }
            case LENGTHEN: {
                const int type = type_of(arms_at(doc_, l.from), l.dir);
                const int code = l.run.empty() ? code_for(arm_bit(l.dir, type) | arm_bit(back, type))
                                               : code_at(doc_, l.run[0]);
                return put(out, l.from, code);
            }
            case CARRY: return carry(l, l.run.size(), out);
            case BEND: {
                const size_t j = bend_at(l);
                joined_move_result r = carry(l, j, out);
                if (r != JOINED_MOVED) return r;
                const int type = type_of(arms_at(doc_, l.run[j]), l.dir);
                r = put(out, l.run[j], code_for(arm_bit(l.dir, type) | arm_bit(m_, type)));
                if (r != JOINED_MOVED) return r;
                return put(out, l.run[j].to(m_), code_for(arm_bit(opposite(m_), type) | arm_bit(back, type)));
            }
            case SLIDE: {
                const joined_move_result r = carry(l, l.run.size(), out);
                return r != JOINED_MOVED ? r : slide(l, out);
            }
        }
        return JOINED_CANNOT_JOIN;
    }

    // The junction one cell along the line it lies on.
    joined_move_result slide(const joined_line& l, chart& out) const {
        const int back = opposite(l.dir), ahead = m_, behind = opposite(m_);
        const int arms = arms_at(out, l.anchor);
        if (!has(arms, back)) return JOINED_CANNOT_JOIN;
        const int run_type = type_of(arms, back);
        const cell next = l.anchor.to(ahead);
        if (!inside(out, next)) return JOINED_NO_ROOM;
        int old_arms = without(arms, back), next_arms;
        if (has(arms, ahead)) {
            // The line goes on: the junction moves onto its next cell, and an
            // end left with only that arm goes, shortening the line.
            next_arms = arms_at(out, next);
            if (border(next) || area_.contains(next.to(behind)) || !has(next_arms, behind) || has(next_arms, back))
                return JOINED_CANNOT_JOIN;
            if (directions(old_arms) == (1 << ahead)) {
                old_arms = 0;
                next_arms = without(next_arms, behind);
            }
            next_arms = with(next_arms, back, run_type);
        } else {
            // The line ends here: it grows by a cell to the new junction.
            if (!blank_at(out, next)) return JOINED_CROSSING;
            const int line_type = type_of(arms, behind);
            old_arms = with(old_arms, ahead, line_type);
            next_arms = arm_bit(behind, line_type) | arm_bit(back, run_type);
        }
        const int old_code = code_for(old_arms), next_code = code_for(next_arms);
        if (old_code < 0 || next_code < 0) return JOINED_CANNOT_JOIN;
        put_code(out, l.anchor, old_code);
        put_code(out, next, next_code);
        return JOINED_MOVED;
    }

    const chart& doc_;
    const piece_area& area_;
    int m_;
    const std::vector<char>& borders_;
};

// Per chart cell (row * stride + col), 1 on the border of a box.
std::vector<char> border_cells(const chart& c, const std::vector<shape_box>& boxes) {
    std::vector<char> borders(c.cells.size(), 0);
    for (const shape_box& b : boxes)
        for (int r = b.top; r <= b.bottom; ++r)
            for (int col = b.left; col <= b.right; ++col)
                if (r == b.top || r == b.bottom || col == b.left || col == b.right)
                    borders[static_cast<size_t>(r * c.stride + col)] = 1;
    return borders;
}

// The trees of `after` are those of `before` with the piece's boxes moved
// a cell in direction m: the same boxes, each with the same parent, joined
// by the same side, the same children in the same order.
bool same_trees(const chart_trees& before, const chart_trees& after, const piece_area& area, int m) {
    const size_t n = before.links.boxes.size();
    if (after.links.boxes.size() != n) return false;
    std::map<std::tuple<int, int, int, int>, int> at_place;
    for (size_t i = 0; i < n; ++i) {
        const shape_box& b = after.links.boxes[i];
        at_place[{b.top, b.left, b.bottom, b.right}] = static_cast<int>(i);
    }
    std::vector<int> to(n, -1);
    for (size_t i = 0; i < n; ++i) {
        shape_box b = before.links.boxes[i];
        if (area.holds(b)) {
            b = {b.top + STEP_ROW[m], b.left + STEP_COL[m], b.bottom + STEP_ROW[m], b.right + STEP_COL[m]};
        }
        const auto found = at_place.find({b.top, b.left, b.bottom, b.right});
        if (found == at_place.end()) return false;
        to[i] = found->second;
    }
    auto mapped = [&](const std::vector<int>& ids) {
        std::vector<int> out;
        for (int id : ids) out.push_back(to[static_cast<size_t>(id)]);
        return out;
    };
    for (size_t i = 0; i < n; ++i) {
        const chart_tree_node& was = before.nodes[i];
        const chart_tree_node& now = after.nodes[static_cast<size_t>(to[i])];
        if ((was.parent < 0 ? -1 : to[static_cast<size_t>(was.parent)]) != now.parent) return false;
        if (was.joined_by != now.joined_by || mapped(was.kids) != now.kids) return false;
    }
    // Trees side by side may change places; each stays a tree.
    std::vector<int> roots = mapped(before.roots), roots_after = after.roots;
    std::sort(roots.begin(), roots.end());
    std::sort(roots_after.begin(), roots_after.end());
    return roots == roots_after;
}

// A line that bent to follow a group turns down into it at a corner (┐
// or ┌, a line cell of no box): the group hangs from there as from a
// vertical line, the corner with it.
int trace_group_from_bend(chart& c, int row, int col, const std::vector<char>& borders) {
    const cell at = {row, col};
    const int arms = arms_at(c, at);
    const int dirs = directions(arms);
    if (!inside(c, at) || borders[static_cast<size_t>(row * c.stride + col)] ||
        (dirs != ((1 << DIR_DOWN) | (1 << DIR_LEFT)) && dirs != ((1 << DIR_DOWN) | (1 << DIR_RIGHT))))
        return 0;
    const int code = code_at(c, at), type = type_of(arms, DIR_DOWN);
    put_code(c, at, code_for(arm_bit(DIR_UP, type) | arm_bit(DIR_DOWN, type)));
    const int rows = trace_group_from(c, row, col, 0);
    put_code(c, at, code);
    return rows;
}

}  // namespace

joined_move move_keeping_lines(chart& doc, int row, int col, int direction) {
    joined_move move;
    if (direction < DIR_UP || direction > DIR_LEFT || !doc.has_cells()) return move;
    const chart_trees trees = read_chart_trees(doc);
    const std::vector<char> borders = border_cells(doc, trees.links.boxes);
    chart work = doc;  // the group tracer marks its row spans here
    piece_area area;
    if (find_box(work, row, col, &move.rect)) {
        move.piece = JOINED_BOX;
        area = rect_area(move.rect);
    } else if (find_text_block(work, row, col, &move.rect)) {
        move.piece = JOINED_TEXT;
        area = rect_area(move.rect);
    } else if (trace_group_from(work, row, col, 0) || trace_group_from_bend(work, row, col, borders)) {
        move.piece = JOINED_GROUP;
        move.rect = {};
        area = spans_area(work);
    } else {
        return move;
    }

    const step_builder builder(doc, area, direction, borders);
    std::vector<joined_line> lines;
    joined_move_result refused = JOINED_MOVED;
    if (!builder.find_lines(&lines, &refused)) {
        move.result = refused;
        return move;
    }
    step_outcome outcome;
    for (;;) {
        outcome = builder.build(lines, work);
        if (outcome.result == JOINED_MOVED || outcome.line < 0) break;
        if (!builder.bend_instead(lines[static_cast<size_t>(outcome.line)])) break;
    }
    move.result = outcome.result;
    if (outcome.result != JOINED_MOVED) return move;
    if (!shape_kept(read_chart_shape(doc), read_chart_shape(work)) ||
        !same_trees(trees, read_chart_trees(work), area, direction)) {
        move.result = JOINED_CANNOT_JOIN;
        return move;
    }
    doc = std::move(work);
    return move;
}
