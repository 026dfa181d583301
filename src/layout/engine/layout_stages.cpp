// The stage table: see layout_stages.h. Spacing is two stages, each with a
// scan after it; centring the lines is three with no scan between them;
// centring under the parents one with a scan after it.
#include "layout/engine/layout_stages.h"

#include "layout/rules/centre_bottom_lines.h"
#include "layout/rules/centre_side_lines.h"
#include "layout/rules/centre_top_lines.h"
#include "layout/rules/centre_under_parents.h"
#include "layout/rules/even_box_gaps.h"
#include "layout/rules/even_line_lengths.h"
#include "layout/rules/justify_boxes.h"

namespace {

// Fills the second slot of a stage that takes one kind of step. The null name marks the slot as
// empty; the kind beside it counts for nothing.
constexpr stage_step no_step = {step_kind::justify, nullptr};

}  // namespace

// run_stages walks these rows from the top, so their order is the order of work, and a rule that
// returns 0 ends the run there. Even line lengths gets the right limit by value, so only the scan
// after it can move that limit. All LAYOUT_STAGES rows must be filled: one left out would be
// zeroed, a before_cycles stage whose null setting pointer run_stages would read through.
const layout_stage layout_stages[LAYOUT_STAGES] = {
    {"justify all boxes", &make_pretty_settings::justify_text, stage_time::before_cycles,
     [](layout_work& w, int*, int*) { return justify_all_boxes(w); }, {{step_kind::justify, "justify"}, no_step},
     false},
    {"even line lengths", &make_pretty_settings::spacing, stage_time::each_cycle,
     [](layout_work& w, int*, int* right) { return even_line_lengths(w, 1, w.doc.rows, *right); },
     {{step_kind::upper_connector, "upper connector"}, {step_kind::lower_connector, "lower connector"}}, true},
    {"even box gaps", &make_pretty_settings::spacing, stage_time::each_cycle,
     [](layout_work& w, int* bottom, int* right) { return even_box_gaps(w, bottom, right); },
     {{step_kind::box_gap, "box gap"}, no_step}, true},
    {"centre top lines", &make_pretty_settings::center_lines, stage_time::each_cycle,
     [](layout_work& w, int*, int*) { return center_top_lines(w); }, {{step_kind::top_line, "top line"}, no_step},
     false},
    {"centre bottom lines", &make_pretty_settings::center_lines, stage_time::each_cycle,
     [](layout_work& w, int*, int*) { return center_bottom_lines(w); },
     {{step_kind::bottom_line, "bottom line"}, no_step}, false},
    {"centre side lines", &make_pretty_settings::center_lines, stage_time::each_cycle,
     [](layout_work& w, int*, int*) { return center_side_lines(w); }, {{step_kind::side_line, "side line"}, no_step},
     false},
    {"centre under parents", &make_pretty_settings::center_children, stage_time::each_cycle,
     [](layout_work& w, int* bottom, int* right) { return center_under_parents(w, bottom, right); },
     {{step_kind::under_parent, "under parent"}, no_step}, true},
};

const char* step_kind_name(step_kind kind) {
    // The first match in table order wins. The name is tested too because no_step carries the kind
    // justify, and an empty slot must not answer for it.
    for (const layout_stage& stage : layout_stages)
        for (const stage_step& step : stage.steps)
            if (step.name && step.kind == kind) return step.name;
    // A kind that no stage lists has no name, so callers must be ready for null.
    return nullptr;
}
