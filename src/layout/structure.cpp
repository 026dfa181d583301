// The box table, the box-top counts and the loose-end test: see structure.h.
#include "structure.h"

#include <vector>

#include "chart/boxes.h"
#include "chart/grid.h"
#include "layout/stop_key.h"


namespace {

const uint16_t VERTICAL_ARMS = ARM_UP | ARM_DOWN;  // 0x0555
const uint16_t TEXT_OR_BLANK = CC_TEXT | CC_BLANK;

inline int in_chart(int row, int col) {
    return row >= 1 && row <= the_chart->rows && col >= 1 && col <= the_chart->cols;
}
inline int slot_used(const box_slot& slot) { return slot.top >= 1; }

}  // namespace

int scan_boxes(int rows, int columns, int* bottom_limit, int* right_limit, int clear_done) {
    if (!find_boxes(rows, columns, clear_done)) return 0;
    count_box_tops();
    for (int i = 1; i <= BOX_TABLE_SLOTS; ++i) {
        const box_slot& slot = the_layout.boxes[i];
        if (!slot_used(slot)) continue;
        if (slot.bottom > *bottom_limit) *bottom_limit = slot.bottom;
        if (slot.right > *right_limit) *right_limit = slot.right;
    }
    return 1;
}

namespace {

// While find_boxes fills the table: for every cell the lowest slot whose
// box holds it (0 none), and the next free slot. The table only grows then,
// slot after slot, so this answers box_containing and enter_box's search
// for a free slot at once instead of by walking the table.
struct scan_index {
    std::vector<uint16_t> slot_at;  // (rows + 1) x stride
    int stride = 0;
    int next_free = 1;
    std::vector<int> entered;  // the slots marked, to clear them again

    void start(const chart& c) {
        stride = c.stride;
        const size_t cells = static_cast<size_t>(c.rows + 1) * static_cast<size_t>(stride);
        if (slot_at.size() != cells) slot_at.assign(cells, 0);
        next_free = 1;
        entered.clear();
    }
    uint16_t& at(int row, int col) { return slot_at[static_cast<size_t>(row) * stride + col]; }
    void mark(int slot) {
        const box_slot& b = the_layout.boxes[slot];
        for (int r = b.top; r <= b.bottom; ++r)
            for (int c = b.left; c <= b.right; ++c)
                if (!at(r, c)) at(r, c) = static_cast<uint16_t>(slot);
        entered.push_back(slot);
    }
    void finish() {
        for (int slot : entered) {
            const box_slot& b = the_layout.boxes[slot];
            for (int r = b.top; r <= b.bottom; ++r)
                for (int c = b.left; c <= b.right; ++c) at(r, c) = 0;
        }
        entered.clear();
    }
};

scan_index index;

// The slot of the box around (row, col) during the scan, entered when new.
int enter_scanned_box(int row, int col) {
    if (int slot = index.at(row, col)) return slot;
    box_spec box = {};
    if (!find_box(row, col, &box)) return 0;
    if (index.next_free > BOX_TABLE_SLOTS) return 0;
    const int slot = index.next_free++;
    box_slot& free_slot = the_layout.boxes[slot];
    free_slot.top = box.top;
    free_slot.left = box.left;
    free_slot.bottom = box.bottom;
    free_slot.right = box.right;
    index.mark(slot);
    return slot;
}

}  // namespace

int find_boxes(int rows, int columns, int clear_done) {
    for (box_slot& slot : the_layout.boxes) {
        slot.top = slot.left = slot.bottom = slot.right = 0;
        if (clear_done) slot.done = 0;
    }
    if (rows > the_chart->rows) rows = the_chart->rows;
    if (columns > the_chart->cols) columns = the_chart->cols;
    const bool reference = the_layout.reference_scan;
    if (!reference) index.start(*the_chart);
    int result = 1;
    for (int r = 1; r <= rows && result; ++r) {
        if (stop_requested()) {
            result = 0;
            break;
        }
        const uint8_t* cells = grid_cell(r, 0);
        for (int c = 1; c <= columns; ++c) {
            if (!(char_class[cells[c]] & VERTICAL_ARMS)) continue;
            int slot = reference ? enter_box(r, c) : enter_scanned_box(r, c);
            // Go on after the box's right border. The cell just after it is
            // looked at too: it may be the left border of a box standing
            // against this one, which cannot be found through its right border.
            // A box found through this cell may lie to the left: never step back.
            if (slot && the_layout.boxes[slot].right > c) c = the_layout.boxes[slot].right;
        }
    }
    if (!reference) index.finish();
    return result;
}

int enter_box(int row, int col) {
    int slot = box_containing(row, col);
    if (slot) return slot;
    box_spec box = {};
    if (!find_box(row, col, &box)) return 0;
    for (int i = 1; i <= BOX_TABLE_SLOTS; ++i) {
        box_slot& free_slot = the_layout.boxes[i];
        if (slot_used(free_slot)) continue;
        free_slot.top = box.top;
        free_slot.left = box.left;
        free_slot.bottom = box.bottom;
        free_slot.right = box.right;
        return i;
    }
    return 0;
}

int box_containing(int row, int col) {
    for (int i = 1; i <= BOX_TABLE_SLOTS; ++i) {
        const box_slot& slot = the_layout.boxes[i];
        if (slot.top <= row && row <= slot.bottom && slot.left <= col && col <= slot.right && slot_used(slot)) return i;
    }
    return 0;
}

int count_box_tops() {
    for (int r = 0; r <= the_chart->rows; ++r) *grid_cell(r, 0) = 0;
    for (int c = 0; c <= the_chart->cols; ++c) *grid_cell(0, c) = 0;
    int used = 0;
    for (int i = 1; i <= BOX_TABLE_SLOTS; ++i) {
        const box_slot& slot = the_layout.boxes[i];
        if (!slot_used(slot)) continue;
        ++used;
        if (slot.top <= the_chart->rows) ++*grid_cell(slot.top, 0);  // wraps past 255 like the byte it is
    }
    return used;
}

// Walks from the junction in one direction to the first cell that is text,
// blank or has a vertical arm; 1 when that cell is text or blank.
static int walk_is_loose(int row, int col, int step) {
    for (int c = col + step; c >= 1 && c <= the_chart->cols; c += step) {
        int cls = char_class[*grid_cell(row, c)];
        if (cls & TEXT_OR_BLANK) return 1;
        if (cls & VERTICAL_ARMS) return 0;
    }
    return 0;  // ran to the chart edge
}

int line_has_loose_end(int row, int col) {
    if (!in_chart(row, col)) return 0;
    int cls = char_class[*grid_cell(row, col)];
    if ((cls & ARM_RIGHT) && walk_is_loose(row, col, +1)) return 1;
    if ((cls & ARM_LEFT) && walk_is_loose(row, col, -1)) return 1;
    return 0;
}
