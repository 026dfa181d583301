// Laying a chart out afresh: see afresh.h.
#include "layout/tree/afresh.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "chart/grid.h"
#include "layout/tree/chart_trees.h"
#include "layout/tree/tree_layout.h"

namespace {

using cell_list = std::vector<std::pair<int, int>>;

const int STEP_ROW[4] = {-1, 0, 1, 0};
const int STEP_COL[4] = {0, 1, 0, -1};
const uint16_t ARM_OF[4] = {ARM_UP, ARM_RIGHT, ARM_DOWN, ARM_LEFT};

unsigned arms_at(const chart& c, int row, int col) {
    if (row < 1 || row > c.rows || col < 1 || col > c.cols) return 0;
    return char_class[*c.cell(row, col)] & ARMS_MASK;
}

// 0 single, 1 double, 2 dashed: the kind of the arms given.
int kind_of(unsigned arms) { return (arms & ARMS_DOUBLE) ? 1 : (arms & ARMS_DASHED) ? 2 : 0; }

// The box type, from the first straight piece of its border: corners and
// junctions of a dashed box are drawn as single ones.
int border_kind(const chart& c, const shape_box& b) {
    for (int row : {b.top, b.bottom})
        for (int col = b.left + 1; col < b.right; ++col) {
            const unsigned arms = arms_at(c, row, col);
            if (!(arms & (ARM_UP | ARM_DOWN))) return kind_of(arms);
        }
    for (int col : {b.left, b.right})
        for (int row = b.top + 1; row < b.bottom; ++row) {
            const unsigned arms = arms_at(c, row, col);
            if (!(arms & (ARM_LEFT | ARM_RIGHT))) return kind_of(arms);
        }
    return 0;
}

// The type of the line that leaves a parent's bottom border for its children.
int line_kind(const chart& c, const shape_box& b) {
    for (int col = b.left; col <= b.right; ++col) {
        const unsigned below = arms_at(c, b.bottom + 1, col);
        if ((arms_at(c, b.bottom, col) & ARM_DOWN) && (below & ARM_UP)) return kind_of(below & ARM_UP);
    }
    return 0;
}

// A box's text as the layout takes it: the interior rows from the first to
// the last that hold anything, each from its first to its last character.
// A box without words keeps its interior as blanks.
std::vector<std::string> box_text(const chart& c, const shape_box& b, int margin) {
    std::vector<std::string> rows;
    int first = 0, last = -1;
    for (int r = b.top + 1; r < b.bottom; ++r) {
        std::string line;
        int start = -1, end = -1;
        for (int col = b.left + 1; col < b.right; ++col)
            if (!is_blank_code(*c.cell(r, col))) {
                if (start < 0) start = col;
                end = col;
            }
        for (int col = start; start >= 0 && col <= end; ++col) {
            const uint8_t code = *c.cell(r, col);
            line += static_cast<char>(is_blank_code(code) ? 0x20 : code);
        }
        if (!line.empty()) {
            if (last < first) first = static_cast<int>(rows.size());
            last = static_cast<int>(rows.size());
        }
        rows.push_back(line);
    }
    if (last >= first) return {rows.begin() + first, rows.begin() + last + 1};
    const int width = std::max(1, b.right - b.left - 1 - 2 * margin);
    return std::vector<std::string>(static_cast<size_t>(std::max(1, b.bottom - b.top - 1)),
                                    std::string(static_cast<size_t>(width), ' '));
}

// A network the layout can draw again: one parent on it by one join from
// its bottom border, every other box on it hung from that parent by one
// join of its top or a side, and no arm of its lines left unanswered.
bool clean_family(const chart& c, const chart_trees& t, size_t n) {
    const int parent = t.family_parent[n];
    if (parent < 0) return false;
    int parent_joins = 0;
    std::vector<int> kids;
    for (const shape_join& j : t.links.networks[n]) {
        if (j.box == parent) {
            ++parent_joins;
            continue;
        }
        if (j.side == 'b' || t.nodes[static_cast<size_t>(j.box)].parent != parent) return false;
        kids.push_back(j.box);
    }
    std::sort(kids.begin(), kids.end());
    if (parent_joins != 1 || kids.empty() || std::adjacent_find(kids.begin(), kids.end()) != kids.end()) return false;
    for (const auto& [row, col] : t.links.cells[n]) {
        const unsigned arms = arms_at(c, row, col);
        for (int d = 0; d < 4; ++d)
            if ((arms & ARM_OF[d]) && !(arms_at(c, row + STEP_ROW[d], col + STEP_COL[d]) & ARM_OF[(d + 2) % 4]))
                return false;
    }
    return true;
}

// A box the layout can draw again: its text holds no code the layout
// refuses (a control code).
bool drawable_text(const chart& c, const shape_box& b) {
    for (int r = b.top + 1; r < b.bottom; ++r)
        for (int col = b.left + 1; col < b.right; ++col) {
            const uint8_t code = *c.cell(r, col);
            if (!is_blank_code(code) && !tree_text_code(code)) return false;
        }
    return true;
}

// Boxes joined by any network, as sets: each box's set by its lowest box.
struct box_sets {
    std::vector<int> up;
    explicit box_sets(size_t n) : up(n) { std::iota(up.begin(), up.end(), 0); }
    int find(int b) {
        while (up[static_cast<size_t>(b)] != b) b = up[static_cast<size_t>(b)] = up[static_cast<size_t>(up[static_cast<size_t>(b)])];
        return b;
    }
    void join(int a, int b) {
        a = find(a);
        b = find(b);
        if (a != b) up[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
    }
};

// The boxes whose trees are drawn afresh; the count of trees kept as drawn.
std::vector<bool> redrawn_boxes(const chart& c, const chart_trees& t, int& kept_trees) {
    const size_t count = t.nodes.size();
    box_sets sets(count);
    for (const std::vector<shape_join>& network : t.links.networks)
        for (const shape_join& j : network) sets.join(network.front().box, j.box);
    std::vector<int> size(count, 0);
    std::vector<bool> whole(count, true);
    for (size_t b = 0; b < count; ++b) ++size[static_cast<size_t>(sets.find(static_cast<int>(b)))];
    for (size_t n = 0; n < t.links.networks.size(); ++n)
        if (!clean_family(c, t, n)) whole[static_cast<size_t>(sets.find(t.links.networks[n].front().box))] = false;
    for (size_t b = 0; b < count; ++b)
        if (!drawable_text(c, t.links.boxes[b])) whole[static_cast<size_t>(sets.find(static_cast<int>(b)))] = false;
    std::vector<bool> redrawn(count, false);
    kept_trees = 0;
    for (size_t b = 0; b < count; ++b) {
        const size_t set = static_cast<size_t>(sets.find(static_cast<int>(b)));
        redrawn[b] = size[set] >= 2 && whole[set];
        kept_trees += set == b && size[set] >= 2 && !whole[set];
    }
    return redrawn;
}

// The trees of the redrawn boxes as the layout's forest.
tree_forest forest_of(const chart& c, const chart_trees& t, const std::vector<bool>& redrawn, int margin) {
    std::vector<int> index(t.nodes.size(), -1);
    tree_forest f;
    for (size_t b = 0; b < t.nodes.size(); ++b) {
        if (!redrawn[b]) continue;
        index[b] = static_cast<int>(f.boxes.size());
        const shape_box& place = t.links.boxes[b];
        f.boxes.push_back({box_text(c, place, margin), border_kind(c, place), line_kind(c, place), {}});
    }
    for (size_t b = 0; b < t.nodes.size(); ++b)
        for (int kid : t.nodes[b].kids)
            if (index[b] >= 0) f.boxes[static_cast<size_t>(index[b])].children.push_back(index[static_cast<size_t>(kid)]);
    for (int root : t.roots)
        if (index[static_cast<size_t>(root)] >= 0) f.roots.push_back(index[static_cast<size_t>(root)]);
    return f;
}

// The cells of the redrawn trees: their boxes and the lines of their families.
cell_list tree_cells(const chart_trees& t, const std::vector<bool>& redrawn) {
    cell_list cells;
    for (size_t b = 0; b < t.nodes.size(); ++b) {
        if (!redrawn[b]) continue;
        const shape_box& p = t.links.boxes[b];
        for (int r = p.top; r <= p.bottom; ++r)
            for (int col = p.left; col <= p.right; ++col) cells.push_back({r, col});
    }
    for (size_t n = 0; n < t.links.networks.size(); ++n)
        if (redrawn[static_cast<size_t>(t.links.networks[n].front().box)])
            cells.insert(cells.end(), t.links.cells[n].begin(), t.links.cells[n].end());
    return cells;
}

// Cells of the chart with a blank border of one cell round it.
class cell_mask {
public:
    cell_mask(int rows, int cols) : cols_(cols), bits_(static_cast<size_t>(rows + 2) * static_cast<size_t>(cols + 2), 0) {}
    bool at(int r, int c) const { return bits_[index(r, c)] != 0; }
    // The cell and its eight neighbours.
    void mark_around(int r, int c) {
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) bits_[index(r + dr, c + dc)] = 1;
    }

private:
    size_t index(int r, int c) const { return static_cast<size_t>(r) * static_cast<size_t>(cols_ + 2) + static_cast<size_t>(c); }
    int cols_;
    std::vector<uint8_t> bits_;
};

// What is left on the chart in pieces: cells that touch, side or corner,
// and cells of a row one blank apart (the words of a line of text).
std::vector<cell_list> pieces_of(const chart& c) {
    std::vector<int> piece(static_cast<size_t>(c.rows + 1) * static_cast<size_t>(c.cols + 1), -1);
    auto at = [&](int r, int col) -> int& { return piece[static_cast<size_t>(r) * static_cast<size_t>(c.cols + 1) + static_cast<size_t>(col)]; };
    auto filled = [&](int r, int col) { return r >= 1 && r <= c.rows && col >= 1 && col <= c.cols && !is_blank_code(*c.cell(r, col)); };
    std::vector<cell_list> pieces;
    for (int r = 1; r <= c.rows; ++r)
        for (int col = 1; col <= c.cols; ++col) {
            if (!filled(r, col) || at(r, col) >= 0) continue;
            const int id = static_cast<int>(pieces.size());
            cell_list cells = {{r, col}};
            at(r, col) = id;
            for (size_t i = 0; i < cells.size(); ++i) {
                const auto [cr, cc] = cells[i];
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -2; dc <= 2; ++dc) {
                        if ((dr != 0 && (dc < -1 || dc > 1)) || (dr == 0 && dc == 0)) continue;
                        const int nr = cr + dr, nc = cc + dc;
                        if (!filled(nr, nc) || at(nr, nc) >= 0) continue;
                        at(nr, nc) = id;
                        cells.push_back({nr, nc});
                    }
            }
            pieces.push_back(std::move(cells));
        }
    return pieces;
}

bool clear_of(const cell_mask& mask, const cell_list& cells, int dr, int dc, int rows, int cols) {
    for (const auto& [r, col] : cells) {
        const int nr = r + dr, nc = col + dc;
        if (nr < 1 || nr > rows || nc < 1 || nc > cols || mask.at(nr, nc)) return false;
    }
    return true;
}

// The fewest cells down, right, up or left that take a piece clear; false when none does.
bool clear_move(const cell_mask& mask, const cell_list& cells, int rows, int cols, int& dr, int& dc) {
    static const int WAYS[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int d = 1; d < std::max(rows, cols); ++d)
        for (const auto& way : WAYS) {
            dr = way[0] * d;
            dc = way[1] * d;
            if (clear_of(mask, cells, dr, dc, rows, cols)) return true;
        }
    return false;
}

// The drawing of the forest into the chart: the cells the drawing alone
// took, as draw_forest would write them there (it writes every cell it
// takes, never a zero code, and reads nothing of the chart), unless a text
// holds a zero code.
void put_drawing(const tree_forest& forest, const tree_settings& settings, const tree_layout& layout,
                 const chart& drawing, chart& out) {
    for (const tree_box& box : forest.boxes)
        for (const std::string& line : box.text)
            if (line.find('\0') != std::string::npos) {
                draw_forest(forest, settings, layout, out);
                return;
            }
    for (int r = layout.top; r < layout.top + layout.rows; ++r)
        for (int col = layout.left; col < layout.left + layout.cols; ++col) {
            const uint8_t code = *drawing.cell(r, col);
            if (code) *out.cell(r, col) = code;
        }
}

afresh_result failure(std::string error) {
    afresh_result result;
    result.error = std::move(error);
    return result;
}

}  // namespace

// The chart with the redrawn trees' cells cleared and forest drawn in their
// place, what stands in its way moved clear.
static afresh_result redraw(chart& c, const chart_trees& trees, const std::vector<bool>& redrawn, const tree_forest& forest,
                     afresh_result result) {
    const tree_settings settings = tree_settings_of(c);
    result.ok = true;
    result.trees = static_cast<int>(forest.roots.size());
    result.boxes = static_cast<int>(forest.boxes.size());
    if (forest.boxes.empty()) return result;

    chart out = c;
    const cell_list old_cells = tree_cells(trees, redrawn);
    int top = c.rows, left = c.cols;
    for (const auto& [r, col] : old_cells) {
        *out.cell(r, col) = 0x20;
        top = std::min(top, r);
        left = std::min(left, col);
    }
    tree_result placed = place_forest(forest, settings, top, left, c.rows, c.cols);
    if (!placed.ok && (top > 1 || left > 1)) placed = place_forest(forest, settings, 1, 1, c.rows, c.cols);
    if (!placed.ok) {
        afresh_result too_big = failure(placed.error);
        too_big.trees_do_not_fit = true;
        return too_big;
    }

    // The new drawing alone, to see which cells it takes.
    chart drawing = chart::blank(c.rows, c.cols);
    draw_forest(forest, settings, placed.layout, drawing);
    cell_mask blocked(c.rows, c.cols);
    const tree_layout& at = placed.layout;
    for (int r = at.top; r < at.top + at.rows; ++r)
        for (int col = at.left; col < at.left + at.cols; ++col)
            if (*drawing.cell(r, col) != 0) blocked.mark_around(r, col);

    // Nothing left on the chart next to the new drawing: nothing to move,
    // and the drawing goes in as it is.
    bool crowded = false;
    for (int r = std::max(at.top - 1, 1); r <= std::min(at.top + at.rows, c.rows) && !crowded; ++r)
        for (int col = std::max(at.left - 1, 1); col <= std::min(at.left + at.cols, c.cols); ++col)
            if (blocked.at(r, col) && !is_blank_code(*out.cell(r, col))) {
                crowded = true;
                break;
            }
    if (!crowded) {
        put_drawing(forest, settings, placed.layout, drawing, out);
        result.moved = 0;
        c = std::move(out);
        return result;
    }
    const std::vector<cell_list> pieces = pieces_of(out);
    std::vector<const cell_list*> in_the_way;
    for (const cell_list& piece : pieces)
        if (!clear_of(blocked, piece, 0, 0, c.rows, c.cols)) in_the_way.push_back(&piece);
    for (const cell_list& piece : pieces)
        if (clear_of(blocked, piece, 0, 0, c.rows, c.cols))
            for (const auto& [r, col] : piece) blocked.mark_around(r, col);
    std::vector<std::pair<int, int>> moves;
    for (const cell_list* piece : in_the_way) {
        int dr = 0, dc = 0;
        if (!clear_move(blocked, *piece, c.rows, c.cols, dr, dc))
            return failure("no room to keep what stands at row " + std::to_string(piece->front().first) + ", column " +
                           std::to_string(piece->front().second) + " clear of the trees drawn afresh");
        for (const auto& [r, col] : *piece) blocked.mark_around(r + dr, col + dc);
        moves.push_back({dr, dc});
    }
    // Every moved piece off the chart first, then each at its new place.
    std::vector<std::vector<uint8_t>> codes(in_the_way.size());
    for (size_t i = 0; i < in_the_way.size(); ++i)
        for (const auto& [r, col] : *in_the_way[i]) {
            codes[i].push_back(*out.cell(r, col));
            *out.cell(r, col) = 0x20;
        }
    for (size_t i = 0; i < in_the_way.size(); ++i)
        for (size_t k = 0; k < in_the_way[i]->size(); ++k) {
            const auto [r, col] = (*in_the_way[i])[k];
            *out.cell(r + moves[i].first, col + moves[i].second) = codes[i][k];
        }
    put_drawing(forest, settings, placed.layout, drawing, out);
    result.moved = static_cast<int>(in_the_way.size());
    c = std::move(out);
    return result;
}

afresh_result lay_out_afresh(chart& c) {
    if (!c.has_cells()) return failure("the chart has no cells");
    const chart_trees trees = read_chart_trees(c);
    afresh_result result;
    const std::vector<bool> redrawn = redrawn_boxes(c, trees, result.kept_trees);
    return redraw(c, trees, redrawn, forest_of(c, trees, redrawn, tree_settings_of(c).margin), result);
}

tree_forest afresh_forest(const chart& c, std::vector<shape_box>* places) {
    if (places) places->clear();
    if (!c.has_cells()) return {};
    const chart_trees trees = read_chart_trees(c);
    int kept = 0;
    const std::vector<bool> redrawn = redrawn_boxes(c, trees, kept);
    for (size_t b = 0; places && b < redrawn.size(); ++b)
        if (redrawn[b]) places->push_back(trees.links.boxes[b]);
    return forest_of(c, trees, redrawn, tree_settings_of(c).margin);
}

afresh_result lay_out_afresh_as(chart& c, const tree_forest& forest) {
    if (!c.has_cells()) return failure("the chart has no cells");
    const chart_trees trees = read_chart_trees(c);
    afresh_result result;
    const std::vector<bool> redrawn = redrawn_boxes(c, trees, result.kept_trees);
    return redraw(c, trees, redrawn, forest, result);
}
