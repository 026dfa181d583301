// The box table, the box-top counts and the loose-end test: see structure.h.
#include "layout/engine/structure.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "chart/boxes.h"
#include "chart/grid.h"
#include "layout/engine/layout_work.h"


namespace {

const uint16_t VERTICAL_ARMS = ARM_UP | ARM_DOWN;  // 0x0555
const uint16_t TEXT_OR_BLANK = CC_TEXT | CC_BLANK;

inline int in_chart(const chart& doc, int row, int col) {
    return row >= 1 && row <= doc.rows && col >= 1 && col <= doc.cols;
}
inline int slot_used(const box_slot& slot) { return slot.top >= 1; }

// The slots that can be in use: in a run, none past the last a scan has
// filled (the steps that take a table back put back one the run had).
inline int slots_to_read(const layout_work& w) {
    return w.changes.in_run() ? std::min<int>(w.box_slots_filled, BOX_TABLE_SLOTS) : BOX_TABLE_SLOTS;
}
inline void filled_slot(layout_work& w, int slot) { w.box_slots_filled = std::max(w.box_slots_filled, slot); }

}  // namespace

int scan_boxes(layout_work& w, int rows, int columns, int* bottom_limit, int* right_limit, int clear_done) {
    if (!find_boxes(w, rows, columns, clear_done)) return 0;
    count_box_tops(w);
    const int slots = slots_to_read(w);
    for (int i = 1; i <= slots; ++i) {
        const box_slot& slot = w.boxes[i];
        if (!slot_used(slot)) continue;
        if (slot.bottom > *bottom_limit) *bottom_limit = slot.bottom;
        if (slot.right > *right_limit) *right_limit = slot.right;
    }
    return 1;
}

namespace {

// What the scans found from one scan to the next: per row the columns whose
// cells have up or down arms (the only ones a scan searches from), and per
// such cell the box its search found and the cells it looked at. Before a
// scan the chart is compared with the cells of the last one, and a search
// that looked at a changed cell is made again.
class search_memo {
public:
    // 1 when the chart's cells (rows and columns from 1) changed since the
    // last scan. Given the rows written since, only those are compared.
    int follow_chart(const chart& c, const written_rows* written) {
        if (c.rows != rows_ || c.cols != cols_ || c.stride != stride_) {
            start(c);
            written = nullptr;
        }
        changed_rows_.clear();
        dirty_first_ = rows_ + 1;
        dirty_last_ = 0;
        if (written && !written->everything()) {
            written_.assign(written->count(), 0);
            for (int i = 0; i < written->count(); ++i) written_[static_cast<size_t>(i)] = written->row(i);
            std::sort(written_.begin(), written_.end());
            for (int r : written_) {
                if (r > rows_) continue;
                follow_row(c, r, std::max(written->first(r), 1) - 1, std::min(written->last(r), cols_) - 1);
            }
        } else {
            // One compare for all rows, column 0 (scratch, copied below) included.
            const size_t run =
                static_cast<size_t>(rows_ - 1) * static_cast<size_t>(stride_) + static_cast<size_t>(cols_);
            if (rows_ < 1 || std::memcmp(cell_of(1, 1), c.cell(1, 1), run) == 0) return 0;
            for (int r = 1; r <= rows_; ++r) *cell_of(r, 0) = *c.cell(r, 0);
            for (int r = 1; r <= rows_; ++r) follow_row(c, r, 0, cols_ - 1);
        }
        if (changed_rows_.empty()) return 0;
        changed_bound_ = {changed_rows_.front().row, cols_ + 1, changed_rows_.back().row, 0};
        for (const row_change& row : changed_rows_) {
            changed_bound_.left = std::min(changed_bound_.left, row.first);
            changed_bound_.right = std::max(changed_bound_.right, row.last);
        }
        dirty_first_ = changed_rows_.front().row;
        dirty_last_ = changed_rows_.back().row;
        // A search whose cells include a changed one is made again when asked.
        size_t kept = 0;
        for (size_t i = 0; i < searched_.size(); ++i) {
            const size_t at = static_cast<size_t>(searched_[i]);
            if (touches_change(found_[at].read)) {
                valid_[at] = 0;
                const int row = searched_[i] / stride_;
                dirty_first_ = std::min(dirty_first_, row);
                dirty_last_ = std::max(dirty_last_, row);
            } else {
                searched_[kept++] = searched_[i];
            }
        }
        searched_.resize(kept);
        return 1;
    }

    // The first and last row where a scan like the last one may enter
    // other boxes: rows that changed and rows with a search to make again
    // (first > last: none).
    int dirty_first() const { return dirty_first_; }
    int dirty_last() const { return dirty_last_; }

    // No cell with up or down arms in rows 1..rows between the two columns.
    int none_between(int rows, int a, int b) const {
        if (a > b) std::swap(a, b);
        for (int r = 1; r <= rows && r <= rows_; ++r) {
            const std::vector<int16_t>& cols = vertical_[static_cast<size_t>(r)];
            const auto at = std::upper_bound(cols.begin(), cols.end(), a);
            if (at != cols.end() && *at <= b) return 0;
        }
        return 1;
    }

    // Empty for rows outside the chart.
    const std::vector<int16_t>& vertical_cells(int row) const {
        static const std::vector<int16_t> none;
        return row >= 1 && row <= rows_ ? vertical_[static_cast<size_t>(row)] : none;
    }

    // find_box from the cell, as it would find it now.
    int find(const chart& doc, int row, int col, box_spec* box) {
        const int at = row * stride_ + col;
        search& s = found_[static_cast<size_t>(at)];
        if (!valid_[static_cast<size_t>(at)]) {
            s.read = {row, col, row, col};
            s.found = static_cast<int16_t>(find_box_reading(doc, row, col, &s.box, &s.read));
            valid_[static_cast<size_t>(at)] = 1;
            searched_.push_back(at);
        }
        *box = s.box;
        return s.found;
    }

private:
    // What a search found; read only once the cell's valid_ mark says it was made.
    struct search {
        cell_extent read;
        box_spec box;
        int16_t found;
    };
    struct row_change {
        int row, first, last;
    };

    void start(const chart& c) {
        rows_ = c.rows;
        cols_ = c.cols;
        stride_ = c.stride;
        // Cells no chart has: every row differs from them at first.
        cells_.assign(static_cast<size_t>(rows_ + 1) * static_cast<size_t>(stride_), 0);
        for (int r = 1; r <= rows_; ++r) *cell_of(r, 1) = static_cast<uint8_t>(~*c.cell(r, 1));
        vertical_.assign(static_cast<size_t>(rows_ + 1), {});
        // The searches need no clearing: no search is valid yet. Most cells
        // are never searched from, and the table is large.
        found_.reset(new search[cells_.size()]);
        valid_.assign(cells_.size(), 0);
        searched_.clear();
    }
    uint8_t* cell_of(int row, int col) { return cells_.data() + static_cast<size_t>(row) * stride_ + col; }
    // Row r's cells from..to (from 0) compared with the chart's, and what
    // changed taken over.
    void follow_row(const chart& c, int r, int from, int to) {
        const uint8_t* was = cell_of(r, 1);
        const uint8_t* now = c.cell(r, 1);
        if (from > to || std::equal(was + from, was + to + 1, now + from)) return;
        int first = from, last = to;
        while (first + 8 <= to + 1 && std::memcmp(was + first, now + first, 8) == 0) first += 8;
        while (was[first] == now[first]) ++first;
        while (last - 8 >= from - 1 && std::memcmp(was + last - 7, now + last - 7, 8) == 0) last -= 8;
        while (was[last] == now[last]) --last;
        changed_rows_.push_back({r, first + 1, last + 1});
        std::copy(now + first, now + last + 1, cell_of(r, 1) + first);
        list_vertical_cells(r, first + 1, last + 1);
    }
    // The row's list again where columns first to last changed.
    void list_vertical_cells(int row, int first, int last) {
        std::vector<int16_t>& cols = vertical_[static_cast<size_t>(row)];
        const auto from = std::lower_bound(cols.begin(), cols.end(), first);
        const auto to = std::upper_bound(from, cols.end(), last);
        std::vector<int16_t> after(to, cols.end());
        cols.erase(from, cols.end());
        const uint8_t* cells = cell_of(row, 0);
        for (int c = first; c <= last; ++c) {
            if (c + 8 <= last + 1 && !any_high_code(cells + c)) {
                c += 7;  // eight cells without arms
                continue;
            }
            if (char_class[cells[c]] & VERTICAL_ARMS) cols.push_back(static_cast<int16_t>(c));
        }
        cols.insert(cols.end(), after.begin(), after.end());
    }
    int touches_change(const cell_extent& read) const {
        const cell_extent& b = changed_bound_;
        if (read.bottom < b.top || b.bottom < read.top || read.right < b.left || b.right < read.left) return 0;
        auto row = std::lower_bound(changed_rows_.begin(), changed_rows_.end(), read.top,
                                    [](const row_change& a, int r) { return a.row < r; });
        for (; row != changed_rows_.end() && row->row <= read.bottom; ++row)
            if (row->first <= read.right && read.left <= row->last) return 1;
        return 0;
    }

    int rows_ = -1, cols_ = -1, stride_ = -1;
    std::vector<uint8_t> cells_;                  // as the last scan found them
    std::vector<std::vector<int16_t>> vertical_;  // per row, the columns with up or down arms
    std::unique_ptr<search[]> found_;             // per cell
    std::vector<uint8_t> valid_;                  // per cell: 1 when its search is in found_
    std::vector<int> searched_;                   // the cells whose search is valid
    std::vector<row_change> changed_rows_;
    cell_extent changed_bound_ = {};
    int dirty_first_ = 1, dirty_last_ = 0;
    std::vector<int> written_;  // the rows written, in order
};

// While find_boxes fills the table: for every cell the scan searches from
// (those with up or down arms), the lowest slot whose box holds it (0 none),
// and the next free slot. The table only grows then, slot after slot, so
// this answers box_containing and enter_box's search for a free slot at once
// instead of by walking the table.
struct scan_index {
    std::vector<uint16_t> slot_at;  // (rows + 1) x stride
    int stride = 0;
    int next_free = 1;
    std::vector<size_t> marked;  // the cells marked, to clear them again

    void start(const chart& c) {
        stride = c.stride;
        const size_t cells = static_cast<size_t>(c.rows + 1) * static_cast<size_t>(stride);
        if (slot_at.size() != cells) slot_at.assign(cells, 0);
        next_free = 1;
        marked.clear();
    }
    uint16_t& at(int row, int col) { return slot_at[static_cast<size_t>(row) * stride + col]; }
    void mark(const box_slot& b, int slot, const search_memo& memo, int from_row = 1) {
        for (int r = std::max<int>(b.top, from_row); r <= b.bottom; ++r) {
            const std::vector<int16_t>& cols = memo.vertical_cells(r);
            for (auto c = std::lower_bound(cols.begin(), cols.end(), b.left); c != cols.end() && *c <= b.right; ++c) {
                uint16_t& cell = at(r, *c);
                if (cell) continue;
                cell = static_cast<uint16_t>(slot);
                marked.push_back(static_cast<size_t>(&cell - slot_at.data()));
            }
        }
    }
    void finish() {
        for (size_t cell : marked) slot_at[cell] = 0;
        marked.clear();
    }
};

// find_boxes' scan of the cells with up or down arms, from the memo.
// The boxes the last whole scan entered, slot after slot, and how far it
// looked: a scan as far of the same cells enters the same.
struct last_scan {
    int rows = -1, columns = -1;
    std::vector<box_slot> boxes;
    std::vector<int> entered_before;  // per row r from 1 to rows + 1: the boxes entered before it
};

}  // namespace

struct box_scan_memo::state {
    search_memo memo;
    scan_index index;
    last_scan last;
    std::vector<int> entered_before;  // the scan's own, while it runs
};

box_scan_memo::box_scan_memo() : s(std::make_unique<state>()) {}

box_scan_memo::~box_scan_memo() = default;

namespace {

// The slot of the box around (row, col) during the scan, entered when new.
int enter_scanned_box(layout_work& w, box_scan_memo::state& m, int row, int col) {
    if (int slot = m.index.at(row, col)) return slot;
    box_spec box = {};
    if (!m.memo.find(w.doc, row, col, &box)) return 0;
    if (m.index.next_free > BOX_TABLE_SLOTS) return 0;
    const int slot = m.index.next_free++;
    box_slot& free_slot = w.boxes[slot];
    free_slot.top = box.top;
    free_slot.left = box.left;
    free_slot.bottom = box.bottom;
    free_slot.right = box.right;
    m.index.mark(free_slot, slot, m.memo);
    return slot;
}

// The scan state before row r is the last scan's there: as many boxes
// entered, and the boxes entered in this scan from slot `from` on that
// reach row r or below the same, so that the rest of the scan enters what
// the last one entered.
int same_as_last_scan(const layout_work& w, const last_scan& last, const scan_index& index, int from, int r) {
    const int entered = index.next_free - 1;
    if (entered != last.entered_before[static_cast<size_t>(r)]) return 0;
    for (int s = from; s <= entered; ++s) {
        const box_slot& now = w.boxes[s];
        const box_slot& was = last.boxes[static_cast<size_t>(s - 1)];
        if (now.bottom < r && was.bottom < r) continue;
        if (now.top != was.top || now.left != was.left || now.bottom != was.bottom || now.right != was.right) return 0;
    }
    return 1;
}

int quick_scan(layout_work& w, int rows, int columns) {
    box_scan_memo::state& m = *w.scan.s;
    search_memo& memo = m.memo;
    scan_index& index = m.index;
    last_scan& last = m.last;
    index.start(w.doc);
    const int changed = memo.follow_chart(w.doc, w.changes.everything(change_reader::box_scan)
                                                      ? nullptr
                                                      : &w.changes.since(change_reader::box_scan));
    w.changes.looked(change_reader::box_scan);
    // A scan as far as the last one, or further only over columns without
    // cells to search from, enters what the last one entered from the
    // rows that did not change.
    const int same_reach =
        rows == last.rows && (columns == last.columns || memo.none_between(rows, last.columns, columns));
    if (!changed && same_reach) {
        if (stop_requested(w.watch)) return 0;
        for (size_t i = 0; i < last.boxes.size(); ++i) {
            box_slot& slot = w.boxes[i + 1];
            slot.top = last.boxes[i].top;
            slot.left = last.boxes[i].left;
            slot.bottom = last.boxes[i].bottom;
            slot.right = last.boxes[i].right;
        }
        return 1;
    }
    // The rows before the first that may enter other boxes enter what they
    // did; the boxes of those rows that reach further mark their cells there.
    const int from = same_reach ? std::max(1, std::min(memo.dirty_first(), rows + 1)) : 1;
    const int kept = last.entered_before.empty() || from == 1 ? 0 : last.entered_before[static_cast<size_t>(from)];
    for (int s = 1; s <= kept; ++s) {
        const box_slot& was = last.boxes[static_cast<size_t>(s - 1)];
        box_slot& slot = w.boxes[s];
        slot.top = was.top;
        slot.left = was.left;
        slot.bottom = was.bottom;
        slot.right = was.right;
        if (was.bottom >= from) index.mark(slot, s, memo, from);
    }
    index.next_free = kept + 1;
    std::vector<int>& before = m.entered_before;
    before.assign(static_cast<size_t>(rows) + 2, 0);
    if (kept) std::copy(last.entered_before.begin() + 1, last.entered_before.begin() + from + 1, before.begin() + 1);
    const int dirty_last = same_reach ? memo.dirty_last() : rows;
    int tries_left = 4;  // of taking over the rest of the last scan
    int converged = 0;
    last.rows = -1;
    int result = 1;
    int r = from;
    for (; r <= rows; ++r) {
        before[static_cast<size_t>(r)] = index.next_free - 1;
        if (r > dirty_last && tries_left > 0 && (--tries_left, same_as_last_scan(w, last, index, kept + 1, r))) {
            converged = 1;
            break;
        }
        if (stop_requested(w.watch)) {
            result = 0;
            break;
        }
        int passed = 0;  // the right border of the box last met: the scan goes on after it
        for (int c : memo.vertical_cells(r)) {
            if (c > columns) break;
            if (c <= passed) continue;
            int slot = enter_scanned_box(w, m, r, c);
            // The cell just after a box is looked at too (see the reference
            // scan); a box found through this cell may lie to the left.
            if (slot && w.boxes[slot].right > c) passed = w.boxes[slot].right;
        }
    }
    if (converged) {
        // The rest enters what the last scan entered.
        for (size_t i = static_cast<size_t>(index.next_free - 1); i < last.boxes.size(); ++i) {
            box_slot& slot = w.boxes[i + 1];
            slot.top = last.boxes[i].top;
            slot.left = last.boxes[i].left;
            slot.bottom = last.boxes[i].bottom;
            slot.right = last.boxes[i].right;
        }
        index.next_free = static_cast<int>(last.boxes.size()) + 1;
        std::copy(last.entered_before.begin() + r, last.entered_before.begin() + rows + 2, before.begin() + r);
    } else {
        before[static_cast<size_t>(rows) + 1] = index.next_free - 1;
    }
    index.finish();
    filled_slot(w, index.next_free - 1);
    if (result) {
        last.rows = rows;
        last.columns = columns;
        last.boxes.assign(w.boxes + 1, w.boxes + index.next_free);
        last.entered_before.swap(before);
    } else {
        last.entered_before.clear();
    }
    return result;
}

}  // namespace

int find_boxes(layout_work& w, int rows, int columns, int clear_done) {
    stop_check_at_once(w.watch);
    const int slots = slots_to_read(w);
    for (int i = 0; i <= slots; ++i) {
        box_slot& slot = w.boxes[i];
        slot.top = slot.left = slot.bottom = slot.right = 0;
        if (clear_done) slot.done = 0;
    }
    if (rows > w.doc.rows) rows = w.doc.rows;
    if (columns > w.doc.cols) columns = w.doc.cols;
    const bool reference = w.checks.reference_scan;
    if (!reference) return quick_scan(w, rows, columns);
    int result = 1;
    for (int r = 1; r <= rows && result; ++r) {
        if (stop_requested(w.watch)) {
            result = 0;
            break;
        }
        const uint8_t* cells = w.doc.cell(r, 0);
        for (int c = 1; c <= columns; ++c) {
            if (!(char_class[cells[c]] & VERTICAL_ARMS)) continue;
            int slot = enter_box(w, r, c);
            // Go on after the box's right border. The cell just after it is
            // looked at too: it may be the left border of a box standing
            // against this one, which cannot be found through its right border.
            // A box found through this cell may lie to the left: never step back.
            if (slot && w.boxes[slot].right > c) c = w.boxes[slot].right;
        }
    }
    return result;
}

int enter_box(layout_work& w, int row, int col) {
    int slot = box_containing(w, row, col);
    if (slot) return slot;
    box_spec box = {};
    if (!find_box(w.doc, row, col, &box)) return 0;
    for (int i = 1; i <= BOX_TABLE_SLOTS; ++i) {
        box_slot& free_slot = w.boxes[i];
        if (slot_used(free_slot)) continue;
        free_slot.top = box.top;
        free_slot.left = box.left;
        free_slot.bottom = box.bottom;
        free_slot.right = box.right;
        filled_slot(w, i);
        return i;
    }
    return 0;
}

int box_containing(const layout_work& w, int row, int col) {
    for (int i = 1; i <= BOX_TABLE_SLOTS; ++i) {
        const box_slot& slot = w.boxes[i];
        if (slot.top <= row && row <= slot.bottom && slot.left <= col && col <= slot.right && slot_used(slot)) return i;
    }
    return 0;
}

int count_box_tops(layout_work& w) {
    chart& doc = w.doc;
    for (int r = 0; r <= doc.rows; ++r) *doc.cell(r, 0) = 0;
    std::memset(doc.cell(0, 0), 0, static_cast<size_t>(doc.cols) + 1);
    int used = 0;
    const int slots = slots_to_read(w);
    for (int i = 1; i <= slots; ++i) {
        const box_slot& slot = w.boxes[i];
        if (!slot_used(slot)) continue;
        ++used;
        if (slot.top <= doc.rows) ++*doc.cell(slot.top, 0);  // wraps past 255 like the byte it is
    }
    return used;
}

// Walks from the junction in one direction to the first cell that is text,
// blank or has a vertical arm; 1 when that cell is text or blank.
static int walk_is_loose(const chart& doc, int row, int col, int step) {
    for (int c = col + step; c >= 1 && c <= doc.cols; c += step) {
        int cls = char_class[*doc.cell(row, c)];
        if (cls & TEXT_OR_BLANK) return 1;
        if (cls & VERTICAL_ARMS) return 0;
    }
    return 0;  // ran to the chart edge
}

int line_has_loose_end(const chart& doc, int row, int col) {
    if (!in_chart(doc, row, col)) return 0;
    int cls = char_class[*doc.cell(row, col)];
    if ((cls & ARM_RIGHT) && walk_is_loose(doc, row, col, +1)) return 1;
    if ((cls & ARM_LEFT) && walk_is_loose(doc, row, col, -1)) return 1;
    return 0;
}
