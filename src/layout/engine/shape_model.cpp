// The shape kept from step to step: see shape_model.h. Boxes are found as
// the whole reading finds them, from the cell where their top and left
// borders meet, and each such cell remembers how far its search read: a
// change outside that reach cannot change what it finds. A line network
// that has no cell next to a change or to a box found again keeps its cells
// and the boxes it joins, so only the networks near those are read again.
#include "layout/engine/shape_model.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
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

void add_part(std::vector<row_part>& parts, int row, int left, int right) {
    if (left <= right) parts.push_back({row, left, right});
}

// The parts inside rows 1..rows and columns 1..cols, sorted, each cell once
// (parts that overlap or touch joined).
void normalize(std::vector<row_part>& parts, int rows, int cols) {
    size_t kept = 0;
    for (row_part p : parts) {
        if (p.row < 1 || p.row > rows) continue;
        p.left = std::max(p.left, 1);
        p.right = std::min(p.right, cols);
        if (p.left <= p.right) parts[kept++] = p;
    }
    parts.resize(kept);
    std::sort(parts.begin(), parts.end());
    kept = 0;
    for (const row_part& p : parts) {
        if (kept && parts[kept - 1].row == p.row && p.left <= parts[kept - 1].right + 1)
            parts[kept - 1].right = std::max(parts[kept - 1].right, p.right);
        else
            parts[kept++] = p;
    }
    parts.resize(kept);
}

// Sorted parts joined where they overlap or touch.
void join_sorted(std::vector<row_part>& parts) {
    size_t kept = 0;
    for (const row_part& p : parts) {
        if (kept && parts[kept - 1].row == p.row && p.left <= parts[kept - 1].right + 1)
            parts[kept - 1].right = std::max(parts[kept - 1].right, p.right);
        else
            parts[kept++] = p;
    }
    parts.resize(kept);
}

// Two sorted lists of parts as one, joined.
std::vector<row_part> merged(const std::vector<row_part>& a, const std::vector<row_part>& b) {
    std::vector<row_part> out;
    out.reserve(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    join_sorted(out);
    return out;
}

// Normalized parts with, per row, where that row's parts start.
struct indexed_parts {
    std::vector<row_part> parts;
    std::vector<int> row_start;  // rows + 2 entries
    rect bound = {1, 1, 0, 0};
    void index(int rows) {
        row_start.assign(static_cast<size_t>(rows) + 2, static_cast<int>(parts.size()));
        for (size_t i = parts.size(); i-- > 0;) row_start[static_cast<size_t>(parts[i].row)] = static_cast<int>(i);
        for (int r = rows; r >= 0; --r)
            row_start[static_cast<size_t>(r)] =
                std::min(row_start[static_cast<size_t>(r)], row_start[static_cast<size_t>(r) + 1]);
        if (parts.empty()) return;
        bound = {parts.front().row, parts.front().left, parts.back().row, parts.front().right};
        for (const row_part& p : parts) {
            bound.left = std::min(bound.left, p.left);
            bound.right = std::max(bound.right, p.right);
        }
    }
    bool meets(const rect& r) const {
        if (parts.empty() || !r.meets(bound)) return false;
        const int last_row = std::min(r.bottom, bound.bottom);
        for (int row = std::max(r.top, bound.top); row <= last_row; ++row)
            for (int i = row_start[static_cast<size_t>(row)]; i < row_start[static_cast<size_t>(row) + 1]; ++i)
                if (parts[static_cast<size_t>(i)].left <= r.right && r.left <= parts[static_cast<size_t>(i)].right)
                    return true;
        return false;
    }
};

// Where the cells of a moved region were and went (shape_model.h), by row
// (rows 0 to rows + 1, the outer two empty).
class moved_frame {
public:
    moved_frame(const region_move& m, int rows, int cols) : dr(m.rows_down), dc(m.cols_right), rows_(rows) {
        before_.assign(static_cast<size_t>(rows) + 2, {1, 0});
        after_.assign(static_cast<size_t>(rows) + 2, {1, 0});
        first_ = rows + 1;
        last_ = 0;
        for (size_t i = 0; i < m.spans.size(); ++i) {
            const int r = m.top + static_cast<int>(i);
            const int f = std::max<int>(m.spans[i].first, 1), l = std::min<int>(m.spans[i].second, cols);
            if (r < 1 || r > rows || f > l) continue;
            before_[static_cast<size_t>(r)] = {f, l};
            first_ = std::min(first_, r);
            last_ = std::max(last_, r);
            if (r + dr >= 1 && r + dr <= rows) after_[static_cast<size_t>(r + dr)] = {f + dc, l + dc};
        }
    }
    // The region's cells in row r, before and after: first > last for none.
    std::pair<int, int> before(int r) const {
        return r >= 0 && r <= rows_ + 1 ? before_[static_cast<size_t>(r)] : std::pair{1, 0};
    }
    std::pair<int, int> after(int r) const {
        return r >= 0 && r <= rows_ + 1 ? after_[static_cast<size_t>(r)] : std::pair{1, 0};
    }
    bool in_before(int r, int c) const {
        auto [first, last] = before(r);
        return first <= c && c <= last;
    }
    bool in_after(int r, int c) const {
        auto [first, last] = after(r);
        return first <= c && c <= last;
    }
    // The rows the region held before (first > last: none).
    int first_row() const { return first_; }
    int last_row() const { return last_; }
    // The cells of part (row r, left..right) that the region held before,
    // where they went; the others stay where they are, but for those the
    // region went over (they were overwritten), which are left out.
    void forward(int r, int left, int right, std::vector<row_part>& out) const {
        map(r, left, right, out, before(r), after(r), dr, dc);
    }
    // The other way: cells the region went to, where they came from; the
    // others stay, but for those it left (no cell before matches them).
    void back(int r, int left, int right, std::vector<row_part>& out) const {
        map(r, left, right, out, after(r), before(r), -dr, -dc);
    }

    const int dr, dc;

private:
    static void map(int r, int left, int right, std::vector<row_part>& out, std::pair<int, int> moving,
                    std::pair<int, int> unmatched, int row_step, int col_step) {
        // Inside the moving span: shifted.
        const int in_first = std::max(left, moving.first), in_last = std::min(right, moving.second);
        if (in_first <= in_last) add_part(out, r + row_step, in_first + col_step, in_last + col_step);
        // Outside it, less the unmatched span: in place.
        auto keep = [&](int a, int b) {
            if (a > b) return;
            if (unmatched.first > unmatched.second || b < unmatched.first || unmatched.second < a) {
                add_part(out, r, a, b);
                return;
            }
            add_part(out, r, a, unmatched.first - 1);
            add_part(out, r, unmatched.second + 1, b);
        };
        if (moving.first > moving.second) {
            keep(left, right);
            return;
        }
        keep(left, std::min(right, moving.first - 1));
        keep(std::max(left, moving.second + 1), right);
    }

    int rows_, first_, last_;
    std::vector<std::pair<int, int>> before_, after_;
};

// Parts built row after row: each row's parts are gathered, then sorted and
// joined, so that the whole stays normalized without sorting it.
class row_builder {
public:
    explicit row_builder(std::vector<row_part>& out, int rows, int cols) : out_(out), rows_(rows), cols_(cols) {}
    void add(int left, int right) {
        left = std::max(left, 1);
        right = std::min(right, cols_);
        if (left <= right) row_.emplace_back(left, right);
    }
    // The parts added since, as row r's.
    void end_row(int r) {
        if (r >= 1 && r <= rows_ && !row_.empty()) {
            std::sort(row_.begin(), row_.end());
            const size_t first = out_.size();
            for (auto [left, right] : row_) {
                if (out_.size() > first && left <= out_.back().right + 1)
                    out_.back().right = std::max(out_.back().right, right);
                else
                    out_.push_back({r, left, right});
            }
        }
        row_.clear();
    }

private:
    std::vector<row_part>& out_;
    int rows_, cols_;
    std::vector<std::pair<int, int>> row_;
};

// Part [a, b] of a row less [x, y], into out.
void add_less(std::vector<row_part>& out, int row, int a, int b, int x, int y) {
    if (x > y || b < x || y < a) {
        add_part(out, row, a, b);
        return;
    }
    add_part(out, row, a, x - 1);
    add_part(out, row, y + 1, b);
}

// The border ring of a box and the cells around it: every cell with arms
// within one cell of the box (its inside has none).
void add_ring(std::vector<row_part>& out, const shape_box& b) {
    for (int r = b.top - 1; r <= b.bottom + 1; ++r) {
        if (r <= b.top || r >= b.bottom) {
            add_part(out, r, b.left - 1, b.right + 1);
            continue;
        }
        add_part(out, r, b.left - 1, b.left);
        add_part(out, r, b.right, b.right + 1);
    }
}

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

    void put_back(chart& doc, const written_rows* written) const {
        if (!written || written->everything()) {
            for (int r = 1; r <= block_.rows; ++r)
                std::copy(block_.at(r, 1), block_.at(r, 1) + block_.cols, doc.cell(r, 1));
            return;
        }
        for (int i = 0; i < written->count(); ++i) {
            const int r = written->row(i);
            if (r > block_.rows) continue;
            const int first = std::max(written->first(r), 1), last = std::min(written->last(r), block_.cols);
            if (first <= last) std::copy(block_.at(r, first), block_.at(r, last) + 1, doc.cell(r, first));
        }
    }

    // With `same` the shape must stay exactly, loose ends as many as before.
    int step_kept(const chart& doc, const written_rows* written, bool same = false) {
        if (!same_size(doc)) return 0;
        if (!indexed_) return whole_reading_kept(doc, same);
        const arms_view before = {block_}, after = {chart_cells(doc)};
        if (!changed_cells(doc, before, after, written)) return 1;
        if (arms_stay(before, after)) {
            const int kept = words_kept(doc, before, after);
            if (kept >= 0) return kept;
        }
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

    // A step that moved one region whole (see region_move). Its cells are
    // looked at through the move: before, the region's cells (M), the cells
    // it went over (O) and the rest (F); after, the cells it went to (A,
    // M moved), those it left (V) and the same rest. D is where the chart
    // is not simply the model with the region moved. A cell of F, or of M,
    // is steady when it and its four neighbours read the same before and
    // after (a cell of M at its place after), and no neighbour with arms
    // lies across the region's edge: a line network of steady cells is the
    // same network after, in place or moved. A box stays when its search
    // read only cells of F, none of D; it moved when it read only cells of
    // M, none of them next to D after. Only the rest is read again: the
    // boxes searched again, and the cells that are not steady on each side
    // (Eb before, Ea after), which match each other through the move.
    int moved_step_kept(const chart& doc, const written_rows& written, const region_move& move) {
        if (!same_size(doc)) return 0;
        if (!indexed_) return whole_reading_kept(doc, false);
        const arms_view before = {block_}, after = {chart_cells(doc)};
        const int rows = block_.rows, cols = block_.cols;
        const moved_frame frame(move, rows, cols);
        const int dr = frame.dr, dc = frame.dc;
#ifndef NDEBUG
        {
            // Every cell the step changed was noted as written.
            const changes noted = changes_;
            const int any = changed_written_cells(before, after, written);
            const changes from_written = changes_;
            const int all = changed_cells(doc, before, after, nullptr);
            assert(all == any && (!any || from_written.rows == changes_.rows));
            changes_ = noted;
        }
#endif
        auto inside = [&](int r, int c) { return r >= 1 && r <= rows && c >= 1 && c <= cols; };
        auto was = [&](int r, int c) -> uint8_t { return inside(r, c) ? before.code(r, c) : 0; };
        auto now = [&](int r, int c) -> uint8_t { return inside(r, c) ? after.code(r, c) : 0; };
        auto armed = [](uint8_t code) { return (char_class[code] & ARMS_MASK) != 0; };
        auto in_moving = [&](int r, int c) { return frame.in_before(r, c) || frame.in_after(r, c); };
        // D, by rows: per row the first and last cell where the chart is
        // not the model with the region moved.
        std::vector<int> written_rows_in_order;
        written_rows_in_order.reserve(static_cast<size_t>(written.count()));
        for (int i = 0; i < written.count(); ++i)
            if (written.row(i) <= rows) written_rows_in_order.push_back(written.row(i));
        std::sort(written_rows_in_order.begin(), written_rows_in_order.end());
        std::vector<std::pair<int, int>> d_row(static_cast<size_t>(rows) + 2, {1, 0});
        indexed_parts d;
        int changed = 0;
        for (int r : written_rows_in_order) {
            const int left = std::max(written.first(r), 1), right = std::min(written.last(r), cols);
            const uint8_t* a = after.block.at(r, 0);
            const uint8_t* b = before.block.at(r, 0);
            auto [mf, ml] = frame.before(r);
            auto [af, al] = frame.after(r);
            // The model's cells moved into row r: source[c] is the cell the region brought to column c.
            const uint8_t* source = af <= al ? before.block.at(r - dr, 0) - dc : nullptr;
            int first = 0, last = -1;
            for (int c = left; c <= right; ++c) {
                if (a[c] != b[c]) changed = 1;
                const uint8_t expected = c >= af && c <= al ? source[c] : c >= mf && c <= ml ? uint8_t{0x20} : b[c];
                if (a[c] == expected) continue;
                if (!first) first = c;
                last = c;
            }
            if (!first) continue;
            d_row[static_cast<size_t>(r)] = {first, last};
            d.parts.push_back({r, first, last});
        }
        if (!changed) return 1;
        d.index(rows);

        // Cells that may not be steady: next to D, next to the region's
        // edge on either side, and the region's own edge.
        const ptrdiff_t stride = block_.stride;
        auto steady_fixed = [&](int r, int c) {
            if (r > 1 && r < rows && c > 1 && c < cols) {
                // The cell and its neighbours alike, and none with arms inside the region.
                const uint8_t* b = before.block.at(r, c);
                const uint8_t* a = after.block.at(r, c);
                if (a[0] != b[0] || a[-1] != b[-1] || a[1] != b[1] || a[-stride] != b[-stride] ||
                    a[stride] != b[stride])
                    return false;
                if (!((char_class[b[-1]] | char_class[b[1]] | char_class[b[-stride]] | char_class[b[stride]]) &
                      ARMS_MASK))
                    return true;
            }
            if (was(r, c) != now(r, c)) return false;
            for (int e = 0; e < 4; ++e) {
                const int nr = r + dir_row[e], nc = c + dir_col[e];
                const uint8_t x = was(nr, nc), y = now(nr, nc);
                if (x != y) return false;
                if (armed(x) && in_moving(nr, nc)) return false;
            }
            return true;
        };
        auto steady_moving = [&](int r, int c) {
            if (r > 1 && r < rows && c > 1 && c < cols && r + dr > 1 && r + dr < rows && c + dc > 1 &&
                c + dc < cols) {
                const uint8_t* b = before.block.at(r, c);
                const uint8_t* a = after.block.at(r + dr, c + dc);
                if (a[0] != b[0] || a[-1] != b[-1] || a[1] != b[1] || a[-stride] != b[-stride] ||
                    a[stride] != b[stride])
                    return false;
                if (!((char_class[b[-1]] | char_class[b[1]] | char_class[b[-stride]] | char_class[b[stride]]) &
                      ARMS_MASK))
                    return true;
            }
            if (was(r, c) != now(r + dr, c + dc)) return false;
            for (int e = 0; e < 4; ++e) {
                const int nr = r + dir_row[e], nc = c + dir_col[e];
                const uint8_t x = was(nr, nc), y = now(nr + dr, nc + dc);
                if (x != y) return false;
                if (armed(x) && !frame.in_before(nr, nc)) return false;
            }
            return true;
        };
        const int region_first = std::min(frame.first_row(), frame.first_row() + dr);
        const int region_last = std::max(frame.last_row(), frame.last_row() + dr);
        const int d_first = d.parts.empty() ? rows + 1 : d.parts.front().row;
        const int d_last = d.parts.empty() ? 0 : d.parts.back().row;
        auto d_of = [&](int r) { return r >= 0 && r <= rows + 1 ? d_row[static_cast<size_t>(r)] : std::pair{1, 0}; };
        std::vector<row_part> fixed_edge, moving_edge;
        row_builder fixed_rows(fixed_edge, rows, cols), moving_rows(moving_edge, rows, cols);
        const int from = std::min(region_first - 1, d_first - 1), to = std::max(region_last + 1, d_last + 1);
        for (int r = std::max(from, 1); r <= std::min(to, rows); ++r) {
            auto [mf, ml] = frame.before(r);
            auto [af, al] = frame.after(r);
            // Beside the region's spans, and under or over them where the
            // next row's span is narrower: the edge cells and those outside.
            if (mf <= ml) {
                fixed_rows.add(mf - 1, mf - 1);
                fixed_rows.add(ml + 1, ml + 1);
                moving_rows.add(mf, mf);
                moving_rows.add(ml, ml);
            }
            if (af <= al) {
                fixed_rows.add(af - 1, af - 1);
                fixed_rows.add(al + 1, al + 1);
            }
            // A part of this row outside the region's spans here.
            auto add_outside = [&](int f, int l) {
                if (f > l) return;
                const int x1 = std::min(mf <= ml ? mf : INT32_MAX, af <= al ? af : INT32_MAX);
                const int y1 = std::max(mf <= ml ? ml : INT32_MIN, af <= al ? al : INT32_MIN);
                if (x1 > y1 || l < x1 || y1 < f) {
                    fixed_rows.add(f, l);
                    return;
                }
                fixed_rows.add(f, x1 - 1);
                fixed_rows.add(y1 + 1, l);
                // Between the two spans, where they lie apart.
                if (mf <= ml && af <= al) {
                    const int gap_first = std::min(ml, al) + 1, gap_last = std::max(mf, af) - 1;
                    fixed_rows.add(std::max(f, gap_first), std::min(l, gap_last));
                }
            };
            for (int q : {r - 1, r + 1}) {
                auto [qf, ql] = frame.before(q);
                add_outside(qf, ql);
                auto [bf, bl] = frame.after(q);
                add_outside(bf, bl);
                if (mf <= ml) {
                    if (qf > ql || ql < mf || ml < qf) {
                        moving_rows.add(mf, ml);
                    } else {
                        moving_rows.add(mf, qf - 1);
                        moving_rows.add(ql + 1, ml);
                    }
                }
            }
            // Next to D, in place and before the move.
            for (int q = r - 1; q <= r + 1; ++q) {
                auto [df, dl] = d_of(q);
                if (df <= dl) fixed_rows.add(q == r ? df - 1 : df, q == r ? dl + 1 : dl);
                auto [ef, el] = d_of(q + dr);
                if (ef <= el && mf <= ml) moving_rows.add(std::max(mf, (q == r ? ef - 1 : ef) - dc), std::min(ml, (q == r ? el + 1 : el) - dc));
            }
            fixed_rows.end_row(r);
            moving_rows.end_row(r);
        }
        // Each list below comes in order, so that the sides are merged, not sorted.
        std::vector<row_part> fixed_unsteady, moving_before, moving_after, over, left_behind;
        // A cell with neither arms nor text on either side counts for nothing:
        // no loose end, no text, no line.
        const uint16_t counts_for = ARMS_MASK | CC_TEXT;
        for (const row_part& p : fixed_edge) {
            const uint8_t* b = before.block.at(p.row, 0);
            const uint8_t* a = after.block.at(p.row, 0);
            for (int c = p.left; c <= p.right; ++c)
                if (((char_class[b[c]] | char_class[a[c]]) & counts_for) && !in_moving(p.row, c) &&
                    !steady_fixed(p.row, c))
                    add_part(fixed_unsteady, p.row, c, c);
        }
        for (const row_part& p : moving_edge)
            for (int c = p.left; c <= p.right; ++c)
                if (((char_class[was(p.row, c)] | char_class[now(p.row + dr, c + dc)]) & counts_for) &&
                    frame.in_before(p.row, c) && !steady_moving(p.row, c)) {
                    add_part(moving_before, p.row, c, c);
                    add_part(moving_after, p.row + dr, c + dc, c + dc);
                }
        // The cells the region went over (before only) and left (after
        // only), where they hold anything.
        for (int r = std::max(region_first, 1); r <= std::min(region_last, rows); ++r) {
            auto [mf, ml] = frame.before(r);
            auto [af, al] = frame.after(r);
            std::vector<row_part> went_over, left;
            if (af <= al) add_less(went_over, r, af, al, mf, ml);
            if (mf <= ml) add_less(left, r, mf, ml, af, al);
            for (const row_part& p : went_over)
                for (int c = p.left; c <= p.right; ++c)
                    if (char_class[was(r, c)] & (ARMS_MASK | CC_TEXT)) add_part(over, r, c, c);
            for (const row_part& p : left)
                for (int c = p.left; c <= p.right; ++c)
                    if (char_class[now(r, c)] & (ARMS_MASK | CC_TEXT)) add_part(left_behind, r, c, c);
        }
        indexed_parts eb, ea;
        eb.parts = merged(merged(fixed_unsteady, moving_before), over);
        ea.parts = merged(merged(fixed_unsteady, moving_after), left_behind);
        const int first_row = region_first, last_row = region_last;

        // The boxes: those whose search read cells of both sides of the
        // region's edge, or of D, are searched again; the others stay, or
        // moved with the region.
        auto reads_moving = [&](const rect& k) {
            for (int r = std::max(k.top, first_row); r <= std::min(k.bottom, last_row); ++r) {
                auto [mf, ml] = frame.before(r);
                auto [af, al] = frame.after(r);
                if ((mf <= ml && mf <= k.right && k.left <= ml) || (af <= al && af <= k.right && k.left <= al))
                    return true;
            }
            return false;
        };
        auto inside_moving = [&](const rect& k) {
            for (int r = k.top; r <= k.bottom; ++r) {
                auto [mf, ml] = frame.before(r);
                if (mf > k.left || k.right > ml) return false;
            }
            return true;
        };
        std::vector<size_t> gone, moved;
        for (size_t i = 0; i < corners_.size(); ++i) {
            const corner& k = corners_[i];
            if (frame.in_before(k.row, k.col)) {
                const rect there = {k.reach.top + dr, k.reach.left + dc, k.reach.bottom + dr, k.reach.right + dc};
                if (inside_moving(k.reach) && !d.meets(there))
                    moved.push_back(i);
                else
                    gone.push_back(i);
            } else if (reads_moving(k.reach) || d.meets(k.reach)) {
                gone.push_back(i);
            }
        }
        std::vector<std::pair<int, int>> cells;
        for (size_t i : gone) {
            const corner& k = corners_[i];
            int r = k.row, c = k.col;
            if (frame.in_before(r, c)) {
                r += dr;
                c += dc;
            } else if (frame.in_after(r, c)) {
                continue;  // went over: its cell after is the region's
            }
            if (starts_box(after, r, c)) cells.emplace_back(r, c);
        }
        for (const row_part& p : d.parts)
            for (int c = p.left; c <= p.right; ++c)
                if (starts_box(after, p.row, c)) cells.emplace_back(p.row, c);
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        std::vector<corner> found;
        found.reserve(cells.size());
        for (auto [r, c] : cells) found.push_back(search_corner(after, keys_, r, c));
        if (!same_boxes(gone, found)) return 0;

        // Text outside boxes and loose ends: the cells that are not steady.
        text_counts counts{};
        int loose = 0;
        for (const row_part& p : ea.parts)
            for (int c = p.left; c <= p.right; ++c) {
                const uint8_t code = after.code(p.row, c);
                if (char_class[code] & CC_TEXT) ++counts[code];
                loose += after.loose_ends_at(p.row, c);
            }
        for (const row_part& p : eb.parts)
            for (int c = p.left; c <= p.right; ++c) {
                const uint8_t code = before.code(p.row, c);
                if (char_class[code] & CC_TEXT) --counts[code];
                loose -= before.loose_ends_at(p.row, c);
            }
        for (const corner& k : found)
            if (k.boxed) count_box_words(after, k.box, 1, &counts);
        for (size_t i : gone)
            if (corners_[i].boxed) count_box_words(before, corners_[i].box, -1, &counts);
        if (!std::all_of(counts.begin(), counts.end(), [](long n) { return n == 0; })) return 0;
        if (loose > 0) return 0;

        // The line networks with a cell that is not steady or next to a box
        // searched again, each side's matching the other's.
        std::vector<row_part> ring_before, ring_after;
        std::vector<row_part> ring;
        for (size_t i : gone)
            if (corners_[i].boxed) add_ring(ring, corners_[i].box);
        for (const row_part& p : ring) {
            ring_before.push_back(p);
            frame.forward(p.row, p.left, p.right, ring_after);
        }
        ring.clear();
        for (const corner& k : found)
            if (k.boxed) add_ring(ring, k.box);
        for (const row_part& p : ring) {
            ring_after.push_back(p);
            frame.back(p.row, p.left, p.right, ring_before);
        }
        normalize(ring_before, rows, cols);
        normalize(ring_after, rows, cols);
        const std::vector<row_part> near_before = merged(eb.parts, ring_before);
        const std::vector<row_part> near_after = merged(ea.parts, ring_after);
        std::vector<network_code> networks_was = networks_near(before, near_before);
        std::vector<int> added;
        if (!swap_moved_boxes(gone, moved, found, dr, dc, &added)) {
            undo_moved_swap(gone, moved, added);
            return whole_reading_kept(doc, false);
        }
        std::vector<network_code> networks_now = networks_near(after, near_after);
        if (networks_was != networks_now) {
            undo_moved_swap(gone, moved, added);
            return 0;
        }
        follow_moved(doc, written, gone, moved, dr, dc, std::move(found));
        return 1;
    }

private:
    // No changed cell has arms before or after: every search, line network
    // and loose end reads the same, as they read arms only.
    int arms_stay(const arms_view& before, const arms_view& after) const {
        const rect& d = changes_.bound;
        for (int r = d.top; r <= d.bottom; ++r) {
            auto [first, last] = changes_.rows[static_cast<size_t>(r)];
            for (int c = first; first && c <= last; ++c) {
                const uint8_t was = before.code(r, c), now = after.code(r, c);
                if (was != now && ((char_class[was] | char_class[now]) & ARMS_MASK)) return 0;
            }
        }
        return 1;
    }
    // Then, when the boxes that hold changed cells keep their words, the
    // shape is kept as the text outside boxes stays the same: the boxes and
    // lines are as they were. -1 when a box's words changed: boxes of one
    // size may have traded them, which only the whole check tells.
    int words_kept(const chart& doc, const arms_view& before, const arms_view& after) {
        const rect& d = changes_.bound;
        std::vector<size_t> holding;  // the boxes whose inside meets the changed rows' bound
        for (size_t i = 0; i < corners_.size(); ++i) {
            const corner& k = corners_[i];
            if (k.boxed && rect{k.box.top + 1, k.box.left + 1, k.box.bottom - 1, k.box.right - 1}.meets(d))
                holding.push_back(i);
        }
        std::vector<char> touched(holding.size(), 0);
        text_counts counts{};
        for (int r = d.top; r <= d.bottom; ++r) {
            auto [first, last] = changes_.rows[static_cast<size_t>(r)];
            for (int c = first; first && c <= last; ++c) {
                const uint8_t was = before.code(r, c), now = after.code(r, c);
                if (was == now) continue;
                size_t j = 0;
                for (; j < holding.size(); ++j) {
                    const shape_box& b = corners_[holding[j]].box;
                    if (b.top < r && r < b.bottom && b.left < c && c < b.right) break;
                }
                if (j < holding.size()) {
                    touched[j] = 1;
                    continue;
                }
                if (char_class[now] & CC_TEXT) ++counts[now];
                if (char_class[was] & CC_TEXT) --counts[was];
            }
        }
        for (size_t j = 0; j < holding.size(); ++j) {
            if (!touched[j]) continue;
            const corner& k = corners_[holding[j]];
            if (keys_.number_of(box_key(after.block, k.box)) != k.key) return -1;
        }
        if (!std::all_of(counts.begin(), counts.end(), [](long n) { return n == 0; })) return 0;
        follow(doc, {}, {});
        return 1;
    }

    // The boxes of the cells searched again in place of those they had, and
    // the boxes that moved with the region at their new places.
    int swap_moved_boxes(const std::vector<size_t>& gone, const std::vector<size_t>& moved,
                         const std::vector<corner>& found, int dr, int dc, std::vector<int>* added) {
        for (size_t i : gone)
            if (corners_[i].boxed) drop_box(box_id_of(corners_[i]));
        for (size_t i : moved)
            if (corners_[i].boxed) drop_box(box_id_of(corners_[i]));
        for (size_t i : moved) {
            const corner& k = corners_[i];
            if (!k.boxed) continue;
            const shape_box b = {k.box.top + dr, k.box.left + dc, k.box.bottom + dr, k.box.right + dc};
            int id = new_box(b, k.key);
            if (id < 0) return 0;
            added->push_back(id);
        }
        for (const corner& k : found) {
            if (!k.boxed) continue;
            int id = new_box(k.box, k.key);
            if (id < 0) return 0;
            added->push_back(id);
        }
        return 1;
    }
    void undo_moved_swap(const std::vector<size_t>& gone, const std::vector<size_t>& moved,
                         const std::vector<int>& added) {
        for (int id : added) drop_box(id);
        for (size_t i : moved)
            if (corners_[i].boxed) new_box(corners_[i].box, corners_[i].key);  // they fitted before
        for (size_t i : gone)
            if (corners_[i].boxed) new_box(corners_[i].box, corners_[i].key);
    }
    void follow_moved(const chart& doc, const written_rows& written, const std::vector<size_t>& gone,
                      const std::vector<size_t>& moved, int dr, int dc, std::vector<corner> found) {
        // The corners in no order: those that moved at their new places,
        // those searched again for those gone.
        for (size_t i : moved) {
            corner& k = corners_[i];
            k.row += dr;
            k.col += dc;
            k.reach = {k.reach.top + dr, k.reach.left + dc, k.reach.bottom + dr, k.reach.right + dc};
            k.box = {k.box.top + dr, k.box.left + dc, k.box.bottom + dr, k.box.right + dc};
        }
        size_t kept = 0, g = 0;
        for (size_t i = 0; i < corners_.size(); ++i) {
            if (g < gone.size() && gone[g] == i) {
                ++g;
                continue;
            }
            if (kept != i) corners_[kept] = std::move(corners_[i]);
            ++kept;
        }
        corners_.resize(kept);
        for (corner& k : found) corners_.push_back(std::move(k));
        // The written cells and the scratch column.
        const cell_block now = chart_cells(doc);
        for (int r = 1; r <= block_.rows; ++r)
            cells_[static_cast<size_t>(r) * static_cast<size_t>(block_.stride)] = *now.at(r, 0);
        for (int i = 0; i < written.count(); ++i) {
            const int r = written.row(i);
            if (r > block_.rows) continue;
            const int first = std::max(written.first(r), 1), last = std::min(written.last(r), block_.cols);
            uint8_t* row = cells_.data() + static_cast<size_t>(r) * static_cast<size_t>(block_.stride);
            if (first <= last) std::copy(now.at(r, first), now.at(r, last) + 1, row + first);
        }
    }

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

    // The cells that differ, into changes_; 0 when none do. Only the
    // written rows are compared when they are given.
    int changed_cells(const chart& doc, const arms_view& before, const arms_view& after,
                      const written_rows* written) {
        if (written && !written->everything()) {
            const int any = changed_written_cells(before, after, *written);
#ifndef NDEBUG
            // Every cell the step changed was noted as written.
            changes noted = changes_;
            const int all = changed_cells(doc, before, after, nullptr);
            assert(all == any && (!any || (noted.rows == changes_.rows && noted.bound.top == changes_.bound.top &&
                                           noted.bound.left == changes_.bound.left &&
                                           noted.bound.bottom == changes_.bound.bottom &&
                                           noted.bound.right == changes_.bound.right)));
#endif
            return any;
        }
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
    // The cells that differ among those written, into changes_.
    int changed_written_cells(const arms_view& before, const arms_view& after, const written_rows& written) {
        changes_.rows.assign(static_cast<size_t>(before.block.rows + 2), {0, 0});
        rect& d = changes_.bound;
        int any = 0;
        for (int i = 0; i < written.count(); ++i) {
            const int r = written.row(i);
            if (r > before.block.rows) continue;
            int first = std::max(written.first(r), 1), last = std::min(written.last(r), before.block.cols);
            const uint8_t* a = before.block.at(r, 0);
            const uint8_t* b = after.block.at(r, 0);
            while (first <= last && a[first] == b[first]) ++first;
            while (last >= first && a[last] == b[last]) --last;
            if (first > last) continue;
            changes_.rows[static_cast<size_t>(r)] = {first, last};
            if (!any) d = {r, first, r, last};
            d.top = std::min(d.top, r);
            d.bottom = std::max(d.bottom, r);
            d.left = std::min(d.left, first);
            d.right = std::max(d.right, last);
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
        // The corners in no order: those searched again in place of those gone.
        size_t kept = 0, g = 0;
        for (size_t i = 0; i < corners_.size(); ++i) {
            if (g < gone.size() && gone[g] == i) {
                ++g;
                continue;
            }
            if (kept != i) corners_[kept] = std::move(corners_[i]);
            ++kept;
        }
        corners_.resize(kept);
        for (corner& k : found) corners_.push_back(std::move(k));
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
                const holders& h = held(part.row, c);
                if (h[0] || h[1] || h[2] || h[3])
                    add_pairs(g, part.row, c, &found);
                else if (!visited(part.row, c))
                    found.push_back(network_from(g, part.row, c));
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
            const int arms = g.arms(r, c);
            for (int d = 0; d < 4; ++d) {
                // The arms meet: the neighbour has arms, so it is a line cell
                // unless a box holds it.
                if (!(arms & dir_arm[d])) continue;
                const int nr = r + dir_row[d], nc = c + dir_col[d];
                const int back = reverse_dir(d);
                if (!(g.arms(nr, nc) & dir_arm[back])) continue;
                const holders& h = held(nr, nc);
                if (!h[0] && !h[1] && !h[2] && !h[3]) {
                    if (!visited(nr, nc)) {
                        visit(nr, nc);
                        todo.emplace_back(nr, nc);
                    }
                    continue;
                }
                // A box border cell that the line meets: each box holding it
                // on the side facing the line.
                for (int slot : h) {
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

int shape_model::step_kept(const chart& doc, const written_rows* written) { return s_->step_kept(doc, written); }

int shape_model::follow_same_shape(const chart& doc, const written_rows* written) {
    return s_->step_kept(doc, written, true);
}

void shape_model::put_back(chart& doc, const written_rows* written) const { s_->put_back(doc, written); }

int shape_model::moved_step_kept(const chart& doc, const written_rows& written, const region_move& move) {
    return s_->moved_step_kept(doc, written, move);
}
