// The stages of Make Pretty in the order they run, in one table: each
// stage's name, the setting that switches it on, the rule it applies
// (layout/rules/), the kinds of step it counts the steps it takes back
// under, and whether the box table is read again after it. Justifying the
// text runs once, before the cycles; the others run in every cycle.
#pragma once

#include "layout/engine/layout_work.h"
#include "layout/engine/step_guard.h"

// A stage on its run. The limits are those of the box scans and only grow.
// 1 ran through, 0 stopped by a key.
using stage_rule = int (*)(layout_work& w, int* bottom_limit, int* right_limit);

// One kind of step a stage takes, by its name in the counts.
struct stage_step {
    step_kind kind;
    const char* name;  // null: the stage takes no further kind
};

enum class stage_time { before_cycles, each_cycle };

struct layout_stage {
    const char* name;
    int make_pretty_settings::*switched_on_by;
    stage_time when;
    stage_rule rule;
    stage_step steps[2];
    bool scan_after;  // the box table read again once the stage has run
};

enum { LAYOUT_STAGES = 7 };
extern const layout_stage layout_stages[LAYOUT_STAGES];

// The name of a kind of step in the counts, as the stage table gives it.
const char* step_kind_name(step_kind kind);
