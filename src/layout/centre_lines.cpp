// Line centring: see centre_lines.h.
#include "centre_lines.h"

#include "chart/grid.h"
#include "chart/joins.h"
#include "chart/moves.h"
#include "layout/layout_state.h"
#include "layout/line_moves.h"
#include "layout/step_guard.h"
#include "layout/stop_key.h"
#include "layout/structure.h"

namespace {

// The left one of the two middle cells when the count is even.
inline int middle_of(int first, int last) { return first + (last - first) / 2; }

// Cells of the border run that carry the arm: how many (up to 2) and where
// the first is.
struct border_lines {
    // Counting stops at the second line, so 2 means two or more.
    int count;
    int first;
};

// Corners are left out, and the search ends at the second arm because the callers act only on
// exactly one line.
border_lines lines_on_row(layout_work& w, int row, int left, int right, int arm) {
    border_lines found = {0, 0};
    for (int c = left + 1; c < right && found.count < 2; ++c)
        if (layout_class(w.doc, row, c) & arm) {
            if (!found.count) found.first = c;
            ++found.count;
        }
    return found;
}

// As lines_on_row, but first is a row here.
border_lines lines_on_column(layout_work& w, int col, int top, int bottom, int arm) {
    border_lines found = {0, 0};
    for (int r = top + 1; r < bottom && found.count < 2; ++r)
        if (layout_class(w.doc, r, col) & arm) {
            if (!found.count) found.first = r;
            ++found.count;
        }
    return found;
}

void join_grid_cell(chart& doc, int row, int col) { join_cell(doc, row, col, 0); }

// Follows the box's single upward line to the last cell that still points down, then moves that
// stretch to the middle column: borders at columns 10 and 21 leave 11 to 20 inside, so the middle
// is 11 + 9 / 2 = 15.
void center_top_line(layout_work& w, const box_slot& box) {
    border_lines up = lines_on_row(w, box.top, box.left, box.right, ARM_UP);
    if (up.count != 1) return;
    int junction = box.top;
    // Row 0 is scratch, so the climb ends at row 1; junction stays on the border when nothing
    // above points down.
    for (int r = box.top - 1; r >= 1 && (layout_class(w.doc, r, up.first) & ARM_DOWN); --r) junction = r;
    int centre = middle_of(box.left + 1, box.right - 1);
    if (up.first == centre) return;
    guarded_step(w, step_kind::top_line, [&] {
        move_vertical_line(w, 
            {static_cast<int16_t>(junction), static_cast<int16_t>(up.first), box.top, static_cast<int16_t>(centre)});
    });
}

// Like center_top_line downwards, except that a line with a loose end goes to align_hanging_group,
// which places it by branch_position and not always in the middle.
void center_bottom_line(layout_work& w, const box_slot& box) {
    border_lines down = lines_on_row(w, box.bottom, box.left, box.right, ARM_DOWN);
    if (down.count != 1) return;
    int end = box.bottom;
    for (int r = box.bottom + 1; r <= w.doc.rows && (layout_class(w.doc, r, down.first) & ARM_UP); ++r) end = r;
    // Branches that end loosely belong to what hangs there: the whole group moves.
    for (int r = box.bottom + 1; r <= end; ++r)
        if (line_has_loose_end(w.doc, r, down.first)) {
            guarded_step(w, step_kind::bottom_line,
                         [&] { align_hanging_group(w, box.top, box.left, box.bottom, box.right); });
            return;
        }
    int centre = middle_of(box.left + 1, box.right - 1);
    if (down.first == centre) return;
    guarded_step(w, step_kind::bottom_line, [&] {
        move_vertical_line(w, 
            {box.bottom, static_cast<int16_t>(down.first), static_cast<int16_t>(end), static_cast<int16_t>(centre)});
    });
}

// arm is the direction that leaves the box at side_col, and step the same direction in columns.
// The line goes to the middle inner row: borders at rows 5 and 9 give row 7.
void center_side_line(layout_work& w, const box_slot& box, int side_col, int arm, int step) {
    border_lines side = lines_on_column(w, side_col, box.top, box.bottom, arm);
    if (side.count != 1) return;
    // Out along the line while its cells point back at the box.
    int back = step < 0 ? ARM_RIGHT : ARM_LEFT;
    // 0 stands for no cell outside that points back, as columns count from 1.
    int far_end = 0;
    for (int c = side_col + step; c >= 1 && c <= w.doc.cols && (layout_class(w.doc, side.first, c) & back); c += step)
        far_end = c;
    int middle = middle_of(box.top + 1, box.bottom - 1);
    if (!far_end || side.first == middle) return;
    guarded_step(w, step_kind::side_line, [&] {
        move_horizontal_line(w, {static_cast<int16_t>(side.first), static_cast<int16_t>(side_col),
                              static_cast<int16_t>(middle), static_cast<int16_t>(far_end)});
    });
}

// Calls handle for every box of the table, polling the stop key per slot
// and redrawing after each box. 1, or 0 when a key stopped it.
template <typename Handler>
int for_each_box(layout_work& w, Handler handle) {
    stop_check_at_once(w.watch);
    for (int k = 1; k <= BOX_TABLE_SLOTS; ++k) {
        if (stop_requested(w.watch)) return 0;
        // A copy, so handle keeps these corners even if a move writes to the slot.
        const box_slot box = w.boxes[k];
        if (box.top < 1) continue;
        // Cleared to learn whether this one box changed anything, which decides the redraw; the
        // earlier value is merged back below so that no change is lost.
        int changed = w.changed;
        w.changed = 0;
        handle(box);
        if (w.changed) redraw_chart(w.watch);
        w.changed = static_cast<int16_t>(w.changed | changed);
    }
    return 1;
}

}  // namespace

int center_top_lines(layout_work& w) {
    return for_each_box(w, [&](const box_slot& box) { center_top_line(w, box); });
}

int center_bottom_lines(layout_work& w) {
    return for_each_box(w, [&](const box_slot& box) { center_bottom_line(w, box); });
}

int center_side_lines(layout_work& w) {
    return for_each_box(w, [&](const box_slot& box) {
        center_side_line(w, box, box.left, ARM_LEFT, -1);
        center_side_line(w, box, box.right, ARM_RIGHT, +1);
    });
}

// Takes the leftmost line leaving the bottom border, corners included, shifts the group under it
// to the column the settings ask for, then rejoins the border at the old and the new place.
void align_hanging_group(layout_work& w, int top, int left, int bottom, int right) {
    (void)top;
    int c = 0;
    for (int col = left; col <= right; ++col)
        if (layout_class(w.doc, bottom, col) & ARM_DOWN) {
            c = col;
            break;
        }
    if (!c || bottom + 1 > w.doc.rows) return;
    int position = w.settings.branch_position;
    // Borders at columns 10 and 20 give 12 for position 0, 18 for position 2 and 15 for any other.
    int target = position == 0 ? left + 2 : position == 2 ? right - 2 : left + (right - left) / 2;
    int direction = target < c ? DIR_LEFT : DIR_RIGHT;
    int amount = target < c ? c - target : target - c;
    if (amount == 0) return;
    if (move_group(w.doc, bottom + 1, c, amount, direction) > 0) w.changed = 1;
    // The border loses the old line's arm and gains the moved one's.
    join_grid_cell(w.doc, bottom, c);
    // Walks from the old column towards the target to the first cell below that points up, so a
    // group that moved less far than asked, or not at all, is joined where it stands.
    int step = direction == DIR_LEFT ? -1 : 1;
    int col = c;
    while (col != target && !(layout_class(w.doc, bottom + 1, col) & ARM_UP)) col += step;
    join_grid_cell(w.doc, bottom, col);
}
