// Make Pretty: see make_pretty.h.
#include "make_pretty.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "chart/boxes.h"
#include "chart/chart_shape.h"
#include "chart/grid.h"
#include "chart/settings.h"
#include "chart/text_block.h"
#include "layout/centre_lines.h"
#include "layout/centre_parent.h"
#include "layout/chart_hash.h"
#include "layout/layout_state.h"
#include "layout/spacing.h"
#include "layout/step_guard.h"
#include "layout/stop_key.h"
#include "layout/structure.h"


namespace {

enum { SECONDS_PER_DAY = 24 * 60 * 60 };

long seconds_since(layout_work& w, long start) {
    long passed = layout_seconds_of_day(w.watch) - start;
    if (passed < 0) passed += SECONDS_PER_DAY;  // past midnight
    return passed;
}

// One cycle of the stages the settings ask for. 1 ran through, 0 stopped.
int layout_cycle(layout_work& w, int* bottom, int* right) {
    if (w.settings.spacing) {
        if (!even_line_lengths(w, 1, w.doc.rows, *right)) return 0;
        if (!scan_boxes(w, *bottom, *right, bottom, right, 1)) return 0;
        if (!even_box_gaps(w, bottom, right)) return 0;
        if (!scan_boxes(w, *bottom, *right, bottom, right, 1)) return 0;
    }
    if (w.settings.center_lines) {
        if (!center_top_lines(w) || !center_bottom_lines(w) || !center_side_lines(w)) return 0;
    }
    if (w.settings.center_children) {
        if (!center_under_parents(w, bottom, right)) return 0;
        if (!scan_boxes(w, *bottom, *right, bottom, right, 1)) return 0;
    }
    return 1;
}

// The non-blank cells of a row part in order, one blank where blanks were.
std::string words_of(const uint8_t* cells, int count) {
    std::string words;
    for (int i = 0; i < count; ++i) {
        if (!is_blank_code(cells[i]))
            words += static_cast<char>(cells[i]);
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

// Justifies the text of one box. Justifying moves one run of words in each
// row; rows whose words it would change (a second run overwritten) are put
// back as they were.
void justify_box_rows(layout_work& w, const box_spec& area) {
    if (area.top < 1 || area.bottom > w.doc.rows || area.left < 1 || area.right > w.doc.cols ||
        area.left > area.right)
        return;
    const int width = area.right - area.left + 1;
    std::vector<std::string> rows;
    for (int r = area.top; r <= area.bottom; ++r)
        rows.emplace_back(reinterpret_cast<const char*>(grid_cell(w.doc, r, area.left)), static_cast<size_t>(width));
    justify_text(w.doc, &area);
    for (int r = area.top; r <= area.bottom; ++r) {
        const std::string& was = rows[static_cast<size_t>(r - area.top)];
        if (words_of(grid_cell(w.doc, r, area.left), width) ==
            words_of(reinterpret_cast<const uint8_t*>(was.data()), width))
            continue;
        std::copy(was.begin(), was.end(), grid_cell(w.doc, r, area.left));
        count_step_undone(w, step_kind::justify);
    }
}

}  // namespace

int justify_all_boxes(layout_work& w) {
    stop_check_at_once(w.watch);
    int margin = w.settings.box_margin;
    int flags = w.settings.justification << BOX_JUSTIFY_SHIFT;
    int result = 1;
    for (int k = 1; k <= BOX_TABLE_SLOTS; ++k) {
        if (stop_requested(w.watch)) {
            result = 0;
            break;
        }
        const box_slot& box = w.boxes[k];
        if (box.top < 1) continue;
        box_spec area = {static_cast<int16_t>(box.top + 1), static_cast<int16_t>(box.left + margin + 1),
                         static_cast<int16_t>(box.bottom - 1), static_cast<int16_t>(box.right - margin - 1),
                         static_cast<int16_t>(flags)};
        justify_box_rows(w, area);
    }
    redraw_chart(w.watch);
    return result;
}

namespace {

// The chart and the limits as a cycle found them.
struct cycle_start {
    uint64_t cells;
    int bottom, right;
    auto operator<=>(const cycle_start&) const = default;
};

}  // namespace

int layout_chart(layout_work& w) {
    w.cycles = 0;
    clear_step_counts(w);
    w.last_end = layout_end::stopped;
    step_guard_session guard(w);
    int bottom = 1, right = 1;
    if (!scan_boxes(w, w.doc.rows, w.doc.cols, &bottom, &right, 1)) return 0;
    if (w.settings.justify_text && !justify_all_boxes(w)) return 0;
    long start = layout_seconds_of_day(w.watch);
    std::vector<cycle_start> seen;
    std::optional<cycle_start> last_of_loop;
    long loop_cycles_left = 0;
    // The chart the first cycle starts from is hashed only once that cycle
    // has changed it: a first cycle that leaves every cell as it was has
    // settled, whatever the hash. Nothing is seen before it to compare with.
    std::optional<chart> first_start;
    for (;;) {
        // Tested before every cycle, so the first always runs and a cycle
        // is never cut short.
        if (w.cycles > 0 && seconds_since(w, start) > LAYOUT_TIME_LIMIT) {
            w.last_end = layout_end::time_limit;
            return 1;
        }
        cycle_start now = {w.cycles == 0 ? 0 : w.hashes.hash(w.doc), bottom, right};
        if (w.cycles == 0) first_start = w.doc;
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
        if (!layout_cycle(w, &bottom, &right)) return 0;
        if (first_start) {
            if (same_hashed_cells(*first_start, w.doc)) {
                w.last_end = layout_end::settled;
                return 1;
            }
            now.cells = seen.back().cells = w.hashes.hash(*first_start);
            first_start.reset();
        }
        // Settled once a whole cycle leaves every cell as it was (a cycle
        // that only shortened connectors leaves the flag clear, yet a
        // second run would go on from its result).
        if (w.hashes.hash(w.doc) == now.cells) {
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
