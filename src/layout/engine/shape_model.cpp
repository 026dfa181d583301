// The shape kept from step to step: see shape_model.h. Boxes are found as
// the whole reading finds them, from the cell where their top and left
// borders meet, and each such cell remembers how far its search read: a
// change outside that reach cannot change what it finds. A line network
// that has no cell next to a change or to a box found again keeps its cells
// and the boxes it joins, so only the networks near those are read again.
#include "layout/engine/shape_model.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "chart/chart_shape.h"
#include "chart/grid.h"

namespace {

struct rect {
    int top, left, bottom, right;
    bool meets(const rect& o) const { return top <= o.bottom && o.top <= bottom && left <= o.right && o.left <= right; }
};
rect grown(const shape_box& b) { return {b.top - 1, b.left - 1, b.bottom + 1, b.right + 1}; }

// The box keys met (size and words, as the whole reading keys a box), each
// kept once under a number, so that the same key has the same number.
class key_pool {
public:
    int number_of(std::string key) {
        auto [at, added] = numbers_.try_emplace(std::move(key), static_cast<int>(keys_.size()));
        if (added) keys_.push_back(&at->first);
        return at->second;
    }
    const std::string& key(int number) const { return *keys_[static_cast<size_t>(number)]; }
    void clear() {
        numbers_.clear();
        keys_.clear();
    }

private:
    std::unordered_map<std::string, int> numbers_;
    std::vector<const std::string*> keys_;
};

// A cell with right and down arms, where a box may start: what its search
// found, and the rectangle of every cell the search looked at.
struct corner {
    int row, col;
    rect reach;
    int boxed;
    shape_box box;
    int key;  // in the model's key pool
};

// The whole reading's box search from one corner, noting how far it reads.
corner search_corner(const arms_view& g, key_pool& keys, int r, int c) {
    corner k = {r, c, {r, c, r, c}, 0, {}, -1};
    cell_extent read = {r, c, r, c};
    k.boxed = box_from_corner_reading(g, r, c, &k.box, &read);
    if (k.boxed) k.key = keys.number_of(box_key(g.block, k.box));
    k.reach = {read.top, read.left, read.bottom, read.right};
    return k;
}

// Cells of one row, columns left to right.
struct row_part {
    int row, left, right;
    auto operator<=>(const row_part&) const = default;
};

// Every change of text outside boxes shows in these counts by code.
using text_counts = std::array<long, 256>;

}  // namespace

// The model: the cells it follows, every box-start cell with its search,
// and per cell the boxes whose border holds it (at most four can).
class shape_model::state {
public:
    void build(const chart& doc) {
        const cell_block now = chart_cells(doc);
        cells_.assign(now.cells, now.cells + static_cast<size_t>(now.rows + 1) * static_cast<size_t>(now.stride));
        block_ = {cells_.data(), now.rows, now.cols, now.stride};
        indexed_ = index_all();
    }

    // The model was read from a chart of this chart's size.
    int same_size(const chart& doc) const {
        const cell_block now = chart_cells(doc);
        return !cells_.empty() && now.rows == block_.rows && now.cols == block_.cols && now.stride == block_.stride;
    }

    int current(const chart& doc) {
        if (!same_size(doc)) return 0;
        take_scratch_column(doc);
        return same_block(block_, chart_cells(doc));
    }

    chart_shape shape() { return read_shape_of(block_, room_); }

    void put_back(chart& doc) const {
        for (int r = 1; r <= block_.rows; ++r)
            std::copy(block_.at(r, 1), block_.at(r, 1) + block_.cols, doc.cell(r, 1));
    }

    // With `same` the shape must stay exactly, loose ends as many as before.
    int step_kept(const chart& doc, bool same = false) {
        if (!same_size(doc)) return 0;
        if (!indexed_) return whole_reading_kept(doc, same);
        const arms_view before = {block_}, after = {chart_cells(doc)};
        if (!changed_cells(doc, before, after)) return 1;
        const rect& changed = changes_.bound;
        std::vector<size_t> gone;  // corners whose search may have read a changed cell
        for (size_t i = 0; i < corners_.size(); ++i)
            if (corners_[i].reach.meets(changed)) gone.push_back(i);
        std::vector<corner> found = search_again(after, gone);
        if (!same_boxes(gone, found)) return 0;
        if (!same_free_text(before, after, gone, found)) return 0;
        const std::vector<rect> near_change = rows_near_change();
        const int loose_now = loose_ends(after, near_change), loose_before = loose_ends(before, near_change);
        if (loose_now > loose_before || (same && loose_now != loose_before)) return 0;
        std::vector<rect> near = near_change;
        for (size_t i : gone)
            if (corners_[i].boxed) near.push_back(grown(corners_[i].box));
        for (const corner& k : found)
            if (k.boxed) near.push_back(grown(k.box));
        const std::vector<row_part> near_cells = cells_of(near);
        std::vector<network_code> was = networks_near(before, near_cells);
        std::vector<int> added;
        if (!swap_boxes(gone, found, &added)) {
            undo_swap(gone, added);
            return whole_reading_kept(doc, same);
        }
        std::vector<network_code> now = networks_near(after, near_cells);
        if (was != now) {
            undo_swap(gone, added);
            return 0;
        }
        follow(doc, gone, std::move(found));
        return 1;
    }

private:
    // Box ids + 1, 0 free. A box has at least three rows and columns, so
    // ids of the boxes a grid holds stay far below 65535.
    using holders = std::array<uint16_t, 4>;

    int whole_reading_kept(const chart& doc, bool same) {
        const chart_shape before = shape(), after = read_chart_shape(doc, room_);
        const int kept = same ? before == after : shape_kept(before, after);
        if (kept) build(doc);
        return kept;
    }

    // The rows and columns of every cell that differs.
    // The model reads nothing of column 0: the chart's is taken over, so that
    // rows are compared many at once.
    void take_scratch_column(const chart& doc) {
        const cell_block now = chart_cells(doc);
        for (int r = 1; r <= block_.rows; ++r)
            cells_[static_cast<size_t>(r) * static_cast<size_t>(block_.stride)] = *now.at(r, 0);
    }

    // Rows 1 to rows as one run of cells, column 0 of each row but the first included.
    static int same_block(const cell_block& a, const cell_block& b) {
        const size_t run =
            static_cast<size_t>(a.rows - 1) * static_cast<size_t>(a.stride) + static_cast<size_t>(a.cols);
        return a.rows < 1 || std::memcmp(a.at(1, 1), b.at(1, 1), run) == 0;
    }

    // Per row the first and last column that differ (first 0: none), and
    // the rectangle round them all.
    struct changes {
        std::vector<std::pair<int, int>> rows;
        rect bound;
    };

    // The cells that differ, into changes_; 0 when none do.
    int changed_cells(const chart& doc, const arms_view& before, const arms_view& after) {
        take_scratch_column(doc);
        if (same_block(before.block, after.block)) return 0;
        const int cols = before.block.cols;
        changes_.rows.assign(static_cast<size_t>(before.block.rows + 2), {0, 0});
        rect& d = changes_.bound;
        int any = 0;
        const int rows = before.block.rows;
        const size_t stride = static_cast<size_t>(before.block.stride);
        for (int r = 1; r <= rows; ++r) {
            // Eight rows at a time while they are the same.
            if (r + 8 <= rows && std::memcmp(before.block.at(r, 0), after.block.at(r, 0), 8 * stride) == 0) {
                r += 7;
                continue;
            }
            const uint8_t* a = before.block.at(r, 1);
            const uint8_t* b = after.block.at(r, 1);
            if (std::memcmp(a, b, static_cast<size_t>(cols)) == 0) continue;
            int first = 0, last = cols - 1;
            while (first + 8 <= cols && std::memcmp(a + first, b + first, 8) == 0) first += 8;
            while (a[first] == b[first]) ++first;
            while (last >= 8 && std::memcmp(a + last - 7, b + last - 7, 8) == 0) last -= 8;
            while (a[last] == b[last]) --last;
            changes_.rows[static_cast<size_t>(r)] = {first + 1, last + 1};
            if (!any) d = {r, first + 1, r, last + 1};
            d.left = std::min(d.left, first + 1);
            d.right = std::max(d.right, last + 1);
            d.bottom = r;
            any = 1;
        }
        return any;
    }
    // Per row, the columns within one cell of a changed cell (a few more
    // at most): each cell once.
    std::vector<rect> rows_near_change() const {
        std::vector<rect> near;
        const rect& d = changes_.bound;
        for (int r = d.top - 1; r <= d.bottom + 1; ++r) {
            int left = 0, right = -1;
            for (int q = r - 1; q <= r + 1; ++q) {
                if (q < d.top || q > d.bottom) continue;
                auto [first, last] = changes_.rows[static_cast<size_t>(q)];
                if (!first) continue;
                if (right < left) left = first, right = last;
                left = std::min(left, first);
                right = std::max(right, last);
            }
            if (right >= left) near.push_back({r, left - 1, r, right + 1});
        }
        return near;
    }

    static int starts_box(const arms_view& g, int r, int c) { return has_arm(g, r, c, DIR_RIGHT) && has_arm(g, r, c, DIR_DOWN); }

    int index_all() {
        // Blank cells are outside the whole reading's region, so they must
        // carry neither arms nor text for the counts here to be its counts.
        for (int code : {0x00, 0x20, 0xFF})
            if (char_class[code] & (ARMS_MASK | CC_TEXT)) return 0;
        const arms_view g = {block_};
        corners_.clear();
        boxes_.clear();
        keys_.clear();
        free_ids_.clear();
        held_.assign(static_cast<size_t>(block_.rows + 3) * static_cast<size_t>(block_.stride + 2), holders{});
        // Straight along each row's cells: a box starts where a cell has a
        // right and a down arm, as starts_box says.
        for (int r = 1; r <= block_.rows; ++r) {
            const uint8_t* row = block_.at(r, 0);
            for (int c = 1; c <= block_.cols; ++c) {
                if (c + 8 <= block_.cols + 1 && !any_high_code(row + c)) {
                    c += 7;  // eight cells without arms
                    continue;
                }
                if ((char_class[row[c]] & ARM_RIGHT) && (char_class[row[c]] & ARM_DOWN))
                    corners_.push_back(search_corner(g, keys_, r, c));
            }
        }
        for (corner& k : corners_)
            if (k.boxed && new_box(k.box, k.key) < 0) return 0;
        return 1;
    }

    // The cells to search again: those whose search read a change, and the
    // box-start cells among the changed ones. In reading order.
    std::vector<corner> search_again(const arms_view& after, const std::vector<size_t>& gone) {
        std::vector<std::pair<int, int>> cells;
        for (size_t i : gone) {
            const corner& k = corners_[i];
            if (starts_box(after, k.row, k.col)) cells.emplace_back(k.row, k.col);
        }
        // A new box-start cell is a changed cell.
        for (int r = changes_.bound.top; r <= changes_.bound.bottom; ++r) {
            auto [first, last] = changes_.rows[static_cast<size_t>(r)];
            for (int c = first; first && c <= last; ++c)
                if (starts_box(after, r, c)) cells.emplace_back(r, c);
        }
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        std::vector<corner> found;
        for (auto [r, c] : cells) found.push_back(search_corner(after, keys_, r, c));
        return found;
    }

    int same_boxes(const std::vector<size_t>& gone, const std::vector<corner>& found) const {
        std::vector<int> was, now;
        for (size_t i : gone)
            if (corners_[i].boxed) was.push_back(corners_[i].key);
        for (const corner& k : found)
            if (k.boxed) now.push_back(k.key);
        std::sort(was.begin(), was.end());
        std::sort(now.begin(), now.end());
        return was == now;
    }

    // Text in the changed cells, less the words of the boxes found again.
    void count_changed_text(const arms_view& before, const arms_view& after, text_counts* counts) const {
        for (int r = changes_.bound.top; r <= changes_.bound.bottom; ++r) {
            auto [first, last] = changes_.rows[static_cast<size_t>(r)];
            for (int c = first; first && c <= last; ++c) {
                const uint8_t was = before.code(r, c), now = after.code(r, c);
                if (was == now) continue;
                if (char_class[now] & CC_TEXT) ++(*counts)[now];
                if (char_class[was] & CC_TEXT) --(*counts)[was];
            }
        }
    }
    static void count_box_words(const arms_view& g, const shape_box& b, long sign, text_counts* counts) {
        each_word_code(g.block, b, [&](uint8_t code) { (*counts)[code] -= sign; });
    }
    int same_free_text(const arms_view& before, const arms_view& after, const std::vector<size_t>& gone,
                       const std::vector<corner>& found) const {
        text_counts counts{};
        count_changed_text(before, after, &counts);
        for (const corner& k : found)
            if (k.boxed) count_box_words(after, k.box, 1, &counts);
        for (size_t i : gone)
            if (corners_[i].boxed) count_box_words(before, corners_[i].box, -1, &counts);
        return std::all_of(counts.begin(), counts.end(), [](long n) { return n == 0; });
    }

    static int loose_ends(const arms_view& g, const std::vector<rect>& areas) {
        int loose = 0;
        for (const rect& area : areas)
            for (int r = std::max(area.top, 1); r <= std::min(area.bottom, g.block.rows); ++r) {
                for (int c = std::max(area.left, 1); c <= std::min(area.right, g.block.cols); ++c)
                    loose += g.loose_ends_at(r, c);
            }
        return loose;
    }

    // ---- which boxes hold a cell on their border

    // Per-cell tables reach one cell past the chart on every side.
    size_t slot_of(int r, int c) const {
        return static_cast<size_t>(r + 1) * static_cast<size_t>(block_.stride + 2) + static_cast<size_t>(c + 1);
    }
    const holders& held(int r, int c) const { return held_[slot_of(r, c)]; }
    holders& held(int r, int c) { return held_[slot_of(r, c)]; }
    // The box's id, or -1 when a cell would be held by more than four.
    int new_box(const shape_box& b, int key) {
        int id;
        if (free_ids_.empty()) {
            id = static_cast<int>(boxes_.size());
            boxes_.push_back({b, key});
        } else {
            id = free_ids_.back();
            free_ids_.pop_back();
            boxes_[static_cast<size_t>(id)] = {b, key};
        }
        int ok = 1;
        each_border_cell(b, [&](int r, int c) {
            holders& h = held(r, c);
            auto slot = std::find(h.begin(), h.end(), uint16_t{0});
            if (slot == h.end())
                ok = 0;
            else
                *slot = static_cast<uint16_t>(id + 1);
        });
        if (!ok) {
            drop_box(id);
            return -1;
        }
        return id;
    }
    void drop_box(int id) {
        each_border_cell(box(id), [&](int r, int c) {
            for (uint16_t& slot : held(r, c))
                if (slot == id + 1) slot = 0;
        });
        free_ids_.push_back(id);
    }
    template <class Visit>
    static void each_border_cell(const shape_box& b, Visit visit) {
        for (int c = b.left; c <= b.right; ++c) {
            visit(b.top, c);
            visit(b.bottom, c);
        }
        for (int r = b.top + 1; r < b.bottom; ++r) {
            visit(r, b.left);
            visit(r, b.right);
        }
    }
    int box_id_of(const corner& k) const {
        for (int slot : held(k.row, k.col))
            if (slot && box(slot - 1).top == k.row && box(slot - 1).left == k.col) return slot - 1;
        return -1;
    }

    // The boxes of the cells searched again in place of those they had.
    int swap_boxes(const std::vector<size_t>& gone, const std::vector<corner>& found, std::vector<int>* added) {
        for (size_t i : gone)
            if (corners_[i].boxed) drop_box(box_id_of(corners_[i]));
        for (const corner& k : found) {
            if (!k.boxed) continue;
            int id = new_box(k.box, k.key);
            if (id < 0) return 0;
            added->push_back(id);
        }
        return 1;
    }
    void undo_swap(const std::vector<size_t>& gone, const std::vector<int>& added) {
        for (int id : added) drop_box(id);
        for (size_t i : gone)
            if (corners_[i].boxed) new_box(corners_[i].box, corners_[i].key);  // they fitted before
    }
    void follow(const chart& doc, const std::vector<size_t>& gone, std::vector<corner> found) {
        std::vector<corner> kept;
        kept.reserve(corners_.size() - gone.size() + found.size());
        size_t g = 0;
        for (size_t i = 0; i < corners_.size(); ++i) {
            if (g < gone.size() && gone[g] == i) {
                ++g;
                continue;
            }
            kept.push_back(std::move(corners_[i]));
        }
        std::vector<corner> merged;
        merged.reserve(kept.size() + found.size());
        std::merge(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()),
                   std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()),
                   std::back_inserter(merged),
                   [](const corner& a, const corner& b) { return std::tie(a.row, a.col) < std::tie(b.row, b.col); });
        corners_ = std::move(merged);
        // The changed cells and the scratch column, so that the next look at
        // an unchanged chart is one compare.
        const cell_block now = chart_cells(doc);
        for (int r = 1; r <= block_.rows; ++r) {
            uint8_t* row = cells_.data() + static_cast<size_t>(r) * static_cast<size_t>(block_.stride);
            row[0] = *now.at(r, 0);
            auto [first, last] = changes_.rows[static_cast<size_t>(r)];
            if (first) std::copy(now.at(r, first), now.at(r, last) + 1, row + first);
        }
    }

    // ---- line networks

    const shape_box& box(int id) const { return boxes_[static_cast<size_t>(id)].at; }
    const std::string& key_of_box(int id) const { return keys_.key(boxes_[static_cast<size_t>(id)].key); }
    // The number of the box's key in the pool: equal keys, equal numbers.
    int key_number_of_box(int id) const { return boxes_[static_cast<size_t>(id)].key; }

    // A network near a change as numbers, for comparing before and after a
    // step: NETWORK and the sides of the boxes a line network meets (key
    // number, side), sorted; or TOUCHING and two boxes whose borders meet
    // (key number and side of each).
    using network_code = std::vector<int>;
    enum { NETWORK = 0, TOUCHING = 1 };

    int is_line(const arms_view& g, int r, int c) const {
        if (!g.arms(r, c)) return 0;
        const holders& h = held(r, c);
        return !h[0] && !h[1] && !h[2] && !h[3];
    }
    // The box that the whole reading names for a border cell: the first
    // found, by the cell its search started from.
    int owner(int r, int c) const {
        int best = -1;
        for (int slot : held(r, c)) {
            if (!slot) continue;
            const shape_box& b = box(slot - 1);
            if (best < 0 || std::tie(b.top, b.left) < std::tie(box(best).top, box(best).left)) best = slot - 1;
        }
        return best;
    }

    // The networks with a cell in the rectangles, and the border-to-border
    // pairs starting there, as the whole reading describes them, sorted.
    std::vector<network_code> networks_near(const arms_view& g, const std::vector<row_part>& near) {
        ++stamp_;
        if (line_seen_.size() != held_.size()) line_seen_.assign(held_.size(), 0);
        std::vector<network_code> found;
        for (const row_part& part : near) {
            const uint8_t* row = g.block.at(part.row, 0);
            for (int c = part.left; c <= part.right; ++c) {
                if (!(char_class[row[c]] & ARMS_MASK)) continue;  // neither a line cell nor a border
                if (is_line(g, part.row, c) && !visited(part.row, c)) found.push_back(network_from(g, part.row, c));
                add_pairs(g, part.row, c, &found);
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    // The cells of the rectangles inside the chart, row by row, each once.
    std::vector<row_part> cells_of(const std::vector<rect>& areas) {
        parts_by_row_.resize(static_cast<size_t>(block_.rows + 1));
        int first_row = block_.rows + 1, last_row = 0;
        for (const rect& a : areas) {
            const int left = std::max(a.left, 1), right = std::min(a.right, block_.cols);
            if (left > right) continue;
            for (int r = std::max(a.top, 1); r <= std::min(a.bottom, block_.rows); ++r) {
                parts_by_row_[static_cast<size_t>(r)].push_back({left, right});
                first_row = std::min(first_row, r);
                last_row = std::max(last_row, r);
            }
        }
        std::vector<row_part> merged;
        for (int r = first_row; r <= last_row; ++r) {
            std::vector<std::pair<int, int>>& parts = parts_by_row_[static_cast<size_t>(r)];
            std::sort(parts.begin(), parts.end());
            for (auto [left, right] : parts) {
                if (!merged.empty() && merged.back().row == r && left <= merged.back().right + 1)
                    merged.back().right = std::max(merged.back().right, right);
                else
                    merged.push_back({r, left, right});
            }
            parts.clear();
        }
        return merged;
    }
    // Per cell the reading that last met it; a new stamp per reading.
    uint32_t& mark(std::vector<uint32_t>& marks, int r, int c) { return marks[slot_of(r, c)]; }
    int visited(int r, int c) { return mark(line_seen_, r, c) == stamp_; }
    void visit(int r, int c) { mark(line_seen_, r, c) = stamp_; }

    network_code network_from(const arms_view& g, int r0, int c0) {
        std::vector<std::pair<int, int>>& sides = sides_;  // box key, side
        std::vector<std::pair<int, int>>& todo = todo_;
        sides.clear();
        todo.assign(1, {r0, c0});
        visit(r0, c0);
        while (!todo.empty()) {
            auto [r, c] = todo.back();
            todo.pop_back();
            for (int d = 0; d < 4; ++d) {
                if (!arms_meet(g, r, c, d)) continue;
                const int nr = r + dir_row[d], nc = c + dir_col[d];
                const int back = reverse_dir(d);
                if (is_line(g, nr, nc)) {
                    if (!visited(nr, nc)) {
                        visit(nr, nc);
                        todo.emplace_back(nr, nc);
                    }
                    continue;
                }
                // A box border cell that the line meets: each box holding it
                // on the side facing the line.
                for (int slot : held(nr, nc)) {
                    if (!slot) continue;
                    if (faces_out(box(slot - 1), nr, nc, back)) sides.emplace_back(key_number_of_box(slot - 1), back);
                }
            }
        }
        std::sort(sides.begin(), sides.end());
        network_code code = {NETWORK};
        for (auto [key, side] : sides) code.insert(code.end(), {key, side});
        return code;
    }
    void add_pairs(const arms_view& g, int r, int c, std::vector<network_code>* found) const {
        for (int slot : held(r, c)) {
            if (!slot) continue;
            const shape_box& b = box(slot - 1);
            for (int d : {DIR_RIGHT, DIR_DOWN}) {
                if (!faces_out(b, r, c, d) || !arms_meet(g, r, c, d)) continue;
                const int other = owner(r + dir_row[d], c + dir_col[d]);
                if (other < 0) continue;
                found->push_back({TOUCHING, key_number_of_box(slot - 1), d, key_number_of_box(other), reverse_dir(d)});
            }
        }
    }

    cell_block block_ = {};
    std::vector<uint8_t> cells_;
    int indexed_ = 0;
    std::vector<corner> corners_;
    struct model_box {
        shape_box at;
        int key;
    };
    key_pool keys_;
    std::vector<model_box> boxes_;  // by id; the ids of free_ids_ are unused
    std::vector<int> free_ids_;
    std::vector<holders> held_;
    std::vector<uint32_t> line_seen_;
    std::vector<std::pair<int, int>> sides_, todo_;  // network_from's, kept for their room
    std::vector<std::vector<std::pair<int, int>>> parts_by_row_;
    changes changes_;
    uint32_t stamp_ = 0;
    shape_scratch room_;  // for the whole readings
};

shape_model::shape_model() : s_(std::make_unique<state>()) {}

shape_model::~shape_model() = default;

void shape_model::build(const chart& doc) { s_->build(doc); }

int shape_model::current(const chart& doc) { return s_->current(doc); }

chart_shape shape_model::shape() { return s_->shape(); }

int shape_model::step_kept(const chart& doc) { return s_->step_kept(doc); }

int shape_model::follow_same_shape(const chart& doc) { return s_->step_kept(doc, true); }

void shape_model::put_back(chart& doc) const { s_->put_back(doc); }
