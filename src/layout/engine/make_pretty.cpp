// Make Pretty: see make_pretty.h.
#include "layout/engine/make_pretty.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "layout/engine/chart_hash.h"
#include "layout/engine/layout_stages.h"
#include "layout/engine/layout_state.h"
#include "layout/engine/step_guard.h"
#include "layout/engine/stop_key.h"
#include "layout/engine/structure.h"

namespace {

enum { SECONDS_PER_DAY = 24 * 60 * 60 };

long seconds_since(layout_work& w, long start) {
    long passed = layout_seconds_of_day(w.watch) - start;
    if (passed < 0) passed += SECONDS_PER_DAY;  // past midnight
    return passed;
}

// The stages of the table that run at this time and that the settings ask
// for, in the table's order, each followed by its box scan when it has one.
// 1 ran through, 0 stopped.
int run_stages(layout_work& w, stage_time when, int* bottom, int* right) {
    for (const layout_stage& stage : layout_stages) {
        if (stage.when != when || !(w.settings.*stage.switched_on_by)) continue;
        if (!stage.rule(w, bottom, right)) return 0;
        if (stage.scan_after && !scan_boxes(w, *bottom, *right, bottom, right, 1)) return 0;
    }
    return 1;
}

// The rows written since the cycle hash last took the chart.
const written_rows* written_for_hash(const layout_work& w) {
    return w.changes.everything(change_reader::cycle_hash) ? nullptr : &w.changes.since(change_reader::cycle_hash);
}

// The hash of the chart's cells, reading again only the rows written since
// it was last worked out.
uint64_t cycle_hash(layout_work& w) {
    const uint64_t h = w.hashes.hash(w.doc, written_for_hash(w));
    w.changes.looked(change_reader::cycle_hash);
    return h;
}

// The chart and the limits as a cycle found them.
struct cycle_start {
    uint64_t cells;
    int bottom, right;
    auto operator<=>(const cycle_start&) const = default;
};

}  // namespace

namespace {

// The run's notes of the cells it writes are trusted while it runs, unless
// it checks itself the ways they first were (layout_checks): then every
// reader compares the whole chart.
struct open_run {
    layout_work& w;
    explicit open_run(layout_work& work) : w(work) {
        if (w.checks.reference_scan || w.checks.reference_guard) return;
        w.changes.open_run();
        // The slots after the last that holds anything are free from the start.
        w.box_slots_filled = 0;
        for (int i = 1; i <= BOX_TABLE_SLOTS; ++i) {
            const box_slot& b = w.boxes[i];
            if (b.top || b.left || b.bottom || b.right || b.done) w.box_slots_filled = i;
        }
    }
    ~open_run() { w.changes.close_run(); }
    open_run(const open_run&) = delete;
    open_run& operator=(const open_run&) = delete;
};

}  // namespace

int layout_chart(layout_work& w) {
    w.cycles = 0;
    clear_step_counts(w);
    w.last_end = layout_end::stopped;
    open_run run(w);
    step_guard_session guard(w);
    int bottom = 1, right = 1;
    if (!scan_boxes(w, w.doc.rows, w.doc.cols, &bottom, &right, 1)) return 0;
    if (!run_stages(w, stage_time::before_cycles, &bottom, &right)) return 0;
    long start = layout_seconds_of_day(w.watch);
    std::vector<cycle_start> seen;
    std::optional<cycle_start> last_of_loop;
    long loop_cycles_left = 0;
    for (;;) {
        // Tested before every cycle, so the first always runs and a cycle
        // is never cut short.
        if (w.cycles > 0 && seconds_since(w, start) > LAYOUT_TIME_LIMIT) {
            w.last_end = layout_end::time_limit;
            return 1;
        }
        // The chart the first cycle starts from is hashed only once that
        // cycle has changed it: a first cycle that leaves every cell as it
        // was has settled, whatever the hash. Nothing is seen before it to
        // compare with.
        cycle_start now = {0, bottom, right};
        if (w.cycles == 0) {
            w.hashes.keep_for_hash(w.doc, written_for_hash(w));
            w.changes.looked(change_reader::cycle_hash);
        } else {
            now.cells = cycle_hash(w);
        }
        if (last_of_loop && (now == *last_of_loop || loop_cycles_left-- <= 0)) {
            w.last_end = layout_end::repeating;
            return 1;
        }
        auto again = std::find(seen.begin(), seen.end(), now);
        if (again != seen.end() && !last_of_loop) {
            // Stages that undo each other's moves: the cycles would go round
            // the same charts until the time limit. Go round once more to the
            // least of them, so that another Make Pretty on the result comes
            // back to it too.
            last_of_loop = *std::min_element(again, seen.end());
            loop_cycles_left = seen.end() - again;
            if (now == *last_of_loop) {
                w.last_end = layout_end::repeating;
                return 1;
            }
        }
        seen.push_back(now);
        w.changed = 0;
        ++w.cycles;
        if (!run_stages(w, stage_time::each_cycle, &bottom, &right)) return 0;
        if (w.cycles == 1) {
            if (w.hashes.same_as_kept_for_hash(w.doc, written_for_hash(w))) {
                w.last_end = layout_end::settled;
                return 1;
            }
            now.cells = seen.back().cells = w.hashes.kept_hash();
        }
        // Settled once a whole cycle leaves every cell as it was (a cycle
        // that only shortened connectors leaves the flag clear, yet a
        // second run would go on from its result).
        if (cycle_hash(w) == now.cells) {
            w.last_end = layout_end::settled;
            return 1;
        }
    }
}

layout_run make_pretty_chart(chart& c, const layout_observer& observer, const layout_checks& checks) {
    layout_work w(c, observer, checks);
    layout_run run;
    run.ran_to_end = layout_chart(w);
    run.cycles = w.cycles;
    run.end = w.last_end;
    for (int i = 1; i <= BOX_TABLE_SLOTS; ++i) run.boxes += w.boxes[i].top >= 1;
    return run;
}
