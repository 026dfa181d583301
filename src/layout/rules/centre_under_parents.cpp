// Centring under the parents: see centre_under_parents.h. The table is
// walked from the last slot to the first; a box or a line that is off its
// parent's line is shifted sideways with everything below it
// (shift_sideways.h), each shift a guarded step, and the walk starts again
// after every move.
#include "layout/rules/centre_under_parents.h"

#include <algorithm>
#include <vector>

#include "chart/chart_shape.h"
#include "chart/grid.h"
#include "chart/joins.h"
#include "chart/moves.h"
#include "chart/trace_group.h"
#include "layout/engine/layout_state.h"
#include "layout/engine/step_guard.h"
#include "layout/engine/stop_key.h"
#include "layout/engine/structure.h"
#include "layout/rules/shift_sideways.h"

namespace {

// What one box asks for: the span to centre under the parent's line in
// column `line`, and the row the line meets (the box top or the bus).
struct centring {
    int line, first, last, anchor;
};

int parent_box_bottom_at(layout_work& w, int row, int col) {
    for (int j = 1; j <= BOX_TABLE_SLOTS; ++j) {
        const box_slot& b = w.boxes[j];
        if (b.top >= 1 && b.bottom == row && b.left < col && col < b.right) return j;
    }
    return 0;
}

// The end of the horizontal line of row `row` walking from col by step.
int line_end(layout_work& w, int row, int col, int step) {
    int arm = step < 0 ? ARM_LEFT : ARM_RIGHT;
    int c = col;
    while (step < 0 ? c > 1 : c < w.doc.cols) {
        int cls = layout_class(w.doc, row, c + step);
        if (cls & (CC_TEXT | CC_BLANK)) break;  // ends one column back
        c += step;
        if (!(cls & arm)) break;  // a corner or other end piece ends it there
    }
    return c;
}

// 1 with the centring the box asks for; 0 when it is not centred at all.
int find_centring(layout_work& w, const box_slot& box, centring* want) {
    int count = 0, line = 0;
    for (int c = box.left + 1; c < box.right; ++c)
        if (layout_class(w.doc, box.top, c) & ARM_UP) {
            ++count;
            line = c;
        }
    if (count != 1) return 0;
    int row = 0;
    for (int r = box.top - 1; r >= 1; --r) {
        int cls = layout_class(w.doc, r, line);
        if ((cls & HORIZONTAL_ARMS) && !(cls & ARM_UP)) {
            row = r;
            break;
        }
    }
    if (!row) return 0;
    if (parent_box_bottom_at(w, row, line)) {
        // Straight up into a parent box: the box itself is centred.
        *want = {line, box.left, box.right, box.top};
        return 1;
    }
    int first = line_end(w, row, line, -1), last = line_end(w, row, line, +1);
    int feeds = 0, fed_at = 0;
    for (int c = first; c <= last; ++c)
        if (layout_class(w.doc, row, c) & ARM_UP) {
            ++feeds;
            fed_at = c;
        }
    if (feeds != 1) return 0;
    *want = {fed_at, first, last, row};
    return 1;
}

// How far the group traced from the stub would pass column 1 moving left by n.
int shortfall_left(layout_work& w, int n) {
    int shortfall = 0;
    for (int r = 1; r <= w.doc.rows; ++r) {
        if (!w.doc.spans[r].first) continue;
        int lands = w.doc.spans[r].first - n;
        if (lands < 1 && 1 - lands > shortfall) shortfall = 1 - lands;
    }
    return shortfall;
}

// The whole chart moves right by n when every row has room.
int widen_left(layout_work& w, int n) {
    for (int r = 1; r <= w.doc.rows; ++r) {
        w.doc.spans[r] = {1, 0};
        *grid_cell(w.doc, r, 0) = 0;
    }
    return shift_right(w, n);
}

void join_grid_cell(layout_work& w, int row, int col) { join_layout_cell(w, row, col, 0); }

// A centring that would have broken the chart, by the box and what it asked.
struct taken_back {
    box_slot box;
    centring want;
    bool operator==(const taken_back& o) const {
        return box.top == o.box.top && box.left == o.box.left && box.bottom == o.box.bottom &&
               box.right == o.box.right && want.line == o.want.line && want.first == o.want.first &&
               want.last == o.want.last && want.anchor == o.want.anchor;
    }
};

// Arms of the cell that its neighbours answer.
int answered_arms(layout_work& w, int row, int col) {
    static const int dr[4] = {-1, 0, 1, 0}, dc[4] = {0, 1, 0, -1};
    static const int arm[4] = {ARM_UP, ARM_RIGHT, ARM_DOWN, ARM_LEFT};
    int answered = 0;
    for (int d = 0; d < 4; ++d)
        if ((layout_class(w.doc, row, col) & arm[d]) &&
            (layout_class(w.doc, row + dr[d], col + dc[d]) & arm[(d + 2) % 4]))
            answered |= layout_class(w.doc, row, col) & arm[d];
    return answered;
}

// A parent's line that met its children's line at an end corner leaves that
// corner behind when the line moves: the end then points at nothing. The
// line is cut back from there to the first cell where a line leaves it.
void trim_loose_line_end(layout_work& w, int row, int col) {
    for (;;) {
        int own = layout_class(w.doc, row, col);
        if (own & CC_TEXT) return;
        // Loose: the one arm its neighbours answer runs along the row.
        int answered = answered_arms(w, row, col);
        int step = !answered ? 0 : answered == (own & ARM_RIGHT) ? 1 : answered == (own & ARM_LEFT) ? -1 : 0;
        if (!step) return;
        put_cell(w, row, col, 0x20);
        col += step;
        if (layout_class(w.doc, row, col) & VERTICAL_ARMS) {
            join_grid_cell(w, row, col);
            return;
        }
    }
}

// What one centring did.
enum class centred { not_moved, moved, stopped };

// Moves the group the box asks for under its parent's line, widening the
// chart at the left edge first when the group would pass column 1.
// The middle column of the line or box a centring centres under.
int middle_of(const centring& want) { return want.first + (want.last - want.first) / 2; }

// 0 when the line is in the middle already, or has no row above to move from.
int centring_moves(const centring& want) { return want.line != middle_of(want) && want.anchor - 1 >= 1; }

centred centre_group(layout_work& w, const centring& want, int* extra, int* bottom_limit, int* right_limit) {
    int p = want.line;
    int mid = middle_of(want);
    int stub_row = want.anchor - 1;
    if (!centring_moves(want)) return centred::not_moved;
    int direction = p < mid ? DIR_LEFT : DIR_RIGHT;
    int n = p < mid ? mid - p : p - mid;
    if (direction == DIR_RIGHT) *extra = n;
    uint8_t stub = *grid_cell(w.doc, stub_row, p);
    int widened = 0, still_marked = 0;
    // A move that found no room before, and none of whose cells was
    // written since, finds none again: its group is marked as it was.
    const int known_to_fail = w.failed.known(w.doc, w.changes, stub_row, p, n, direction);
    if (direction == DIR_LEFT && (known_to_fail || trace_group_from(w.doc, stub_row, p, 0))) {
        // Room at the left edge first: the whole chart moves right.
        int shortfall = shortfall_left(w, n);
        still_marked = !shortfall;
        if (shortfall && widen_left(w, shortfall)) {
            p += shortfall;
            widened = 1;
        }
        if (shortfall > *extra) *extra = shortfall;
        if (!scan_boxes(w, *bottom_limit, *right_limit + *extra, bottom_limit, right_limit, 1)) return centred::stopped;
    }
    // The group traced for the room at the left edge is still marked when
    // the chart was not widened (the box scan writes only row 0 and column
    // 0, which a trace never reads): it is not traced again.
    int moved = 0;
    if (known_to_fail && (still_marked || direction == DIR_RIGHT)) {
        moved = 0;
    } else {
        moved = still_marked ? move_layout_marked(w, n, direction) : move_layout_group(w, stub_row, p, n, direction);
        if (moved == 0 && (still_marked || direction == DIR_RIGHT)) w.failed.add(w.doc, w.changes, stub_row, p, n, direction);
    }
    if (moved <= 0) {
        // A chart widened for a move that did not happen goes back.
        if (widened) guard_discard_step(w);
        return centred::not_moved;
    }
    // Where the stub went: at most n cells along, or n + 1 steps when not seen.
    int step = direction == DIR_LEFT ? -1 : 1;
    int went = p;
    for (int i = 0; i < n && *grid_cell(w.doc, stub_row, went) != stub; ++i) {
        if (went + step < 1 || went + step > w.doc.cols) break;  // the chart edge
        went += step;
    }
    if (went != p) w.changed = 1;
    // The parent's line keeps its cell; the line it meets gets its arm back there.
    put_cell(w, stub_row, went, 0x20);
    put_cell(w, stub_row, p, stub);
    join_grid_cell(w, want.anchor, went);
    join_grid_cell(w, want.anchor, p);
    trim_loose_line_end(w, want.anchor, went);
    return centred::moved;
}

// The rows written since the walk key last took the chart.
const written_rows* written_for_key(const layout_work& w) {
    return w.changes.everything(change_reader::walk_key) ? nullptr : &w.changes.since(change_reader::walk_key);
}

// The key of the chart's cells (chart_hash.h), reading again only the rows
// written since it was last worked out.
uint64_t walk_key(layout_work& w) {
    const uint64_t key = w.hashes.key(w.doc, written_for_key(w));
    w.changes.looked(change_reader::walk_key);
    return key;
}

}  // namespace

int center_under_parents(layout_work& w, int* bottom_limit, int* right_limit) {
    stop_check_at_once(w.watch);
    int rescan = 0, extra = 0, result = 1;
    // The charts this call has made: two moves that undo each other would
    // otherwise start the walk again for ever. The chart it started from is
    // kept, and keyed when the first move needs it.
    w.hashes.keep_for_key(w.doc, written_for_key(w));
    w.changes.looked(change_reader::walk_key);
    std::vector<uint64_t> made;
    std::vector<taken_back> given_up;
    for (int k = BOX_TABLE_SLOTS; k >= 1; --k) {
        if (stop_requested(w.watch)) {
            result = 0;
            break;
        }
        if (w.boxes[k].top < 1) continue;
        if (rescan) {
            if (!scan_boxes(w, *bottom_limit, *right_limit + (extra > 0 ? extra : 0), bottom_limit, right_limit, 1)) {
                result = 0;
                break;
            }
            extra = 0;
            rescan = 0;
            redraw_chart(w.watch);
            k = BOX_TABLE_SLOTS + 1;  // the walk starts again at the last slot
            continue;
        }
        centring want;
        // A centring that moves nothing changes nothing: no step to check.
        if (!find_centring(w, w.boxes[k], &want) || !centring_moves(want)) continue;
        const taken_back attempt = {w.boxes[k], want};
        if (std::find(given_up.begin(), given_up.end(), attempt) != given_up.end()) continue;
        centred outcome = centred::not_moved;
        int kept = guarded_step(w, step_kind::under_parent,
                                [&] { outcome = centre_group(w, want, &extra, bottom_limit, right_limit); });
        if (outcome == centred::stopped) {
            result = 0;
            break;
        }
        // A centring taken back is not tried again in this walk while the
        // box and its line stay where they were.
        if (!kept) given_up.push_back(attempt);
        if (!kept || outcome != centred::moved) continue;
        if (made.empty()) made.push_back(w.hashes.kept_key());
        uint64_t now = walk_key(w);
        if (std::find(made.begin(), made.end(), now) != made.end()) break;  // back to a chart of this walk
        made.push_back(now);
        rescan = 1;
    }
    return result;
}
