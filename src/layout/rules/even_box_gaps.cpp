// Spacing, second stage: even box gaps (see even_box_gaps.h). Each box,
// from the last slot of the table to the first, gets the run's box gap in
// blank columns to its nearest neighbour on the left in the same rows: it is
// pushed right or pulled left with everything that goes with it
// (shift_sideways.h), unless the gap is already wider than the reach.
#include "layout/rules/even_box_gaps.h"

#include "layout/engine/layout_state.h"
#include "layout/engine/step_guard.h"
#include "layout/engine/stop_key.h"
#include "layout/engine/structure.h"
#include "layout/rules/shift_sideways.h"

int even_box_gaps(layout_work& w, int* bottom_limit, int* right_limit) {
    stop_check_at_once(w.watch);
    int wanted = w.settings.box_gap;
    int reach = w.settings.gap_reach > wanted ? w.settings.gap_reach : wanted;
    int extra = 0, rescan = 0, result = 1;
    for (int k = BOX_TABLE_SLOTS; k >= 1; --k) {
        if (stop_requested(w.watch)) {
            result = 0;
            break;
        }
        if (rescan) {
            if (!scan_boxes(w, *bottom_limit, *right_limit + extra, bottom_limit, right_limit, 0)) {
                result = 0;
                break;
            }
            extra = 0;
            rescan = 0;
            k = BOX_TABLE_SLOTS + 1;  // the walk starts again at the last slot
            continue;
        }
        box_slot& box = w.boxes[k];
        if (box.top < 1) continue;
        // Blank columns to the nearest box on the left in the same rows.
        int gap = w.doc.cols - 1;
        for (int j = 1; j <= BOX_TABLE_SLOTS; ++j) {
            const box_slot& other = w.boxes[j];
            if (j == k || other.top < 1) continue;
            if (other.bottom >= box.top && other.top <= box.bottom && other.left <= box.left) {
                int between = box.left - other.right - 1;
                if (between < gap) gap = between;
            }
        }
        if (box.done || gap == wanted || gap > reach) continue;
        box.done = 1;
        int shifted = 0;
        int kept = guarded_step(w, step_kind::box_gap, [&] {
            shifted = gap < wanted ? push_box_right(w, wanted - gap, k) : pull_box_left(w, gap - wanted, k);
        });
        redraw_chart(w.watch);
        if (!kept) continue;  // a shift that would break the chart: the next box
        if (!shifted) break;  // the first refused shift ends the stage
        if (gap < wanted) extra = wanted - gap;
        rescan = 1;
    }
    return result;
}
