// Guarded layout steps: see step_guard.h.
#include "step_guard.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "chart/grid.h"
#include "layout/chart_integrity.h"
#include "layout/layout_state.h"
#include "layout/shape_model.h"
#include "layout/structure.h"

const char* const step_kind_names[STEP_KINDS] = {"justify",  "upper connector", "lower connector", "box gap",
                                                 "top line", "bottom line",     "side line",       "under parent"};

void clear_step_counts() {
    the_layout.steps_undone = 0;
    for (int& n : the_layout.steps_undone_by_kind) n = 0;
}

void count_step_undone(step_kind kind) {
    ++the_layout.steps_undone;
    ++the_layout.steps_undone_by_kind[static_cast<int>(kind)];
}

namespace {

struct step_state {
    // The whole block, row 0 and column 0 included; while the shape model
    // holds the chart's cells, only row 0 and then column 0.
    std::vector<uint8_t> grid;
    int in_model = 0;
    row_span spans[GRID_MAX_ROWS + 1];
    box_slot boxes[BOX_TABLE_SLOTS + 1];
    int16_t changed;
    int depth = 0;
    int discard = 0;  // the step asked to be taken back: it made no progress
};
step_state saved;
// The shape before the next step, while a session is open.
std::optional<chart_shape> known_shape;
int sessions = 0;

size_t grid_bytes() { return the_chart->cell_count(); }

// With the quick check the known shape, while none is held, is the one of
// the cells the shape model follows.
int quick_check() { return !the_layout.reference_guard; }

// The known shape before a step, and the model following the chart.
void know_shape_before_step() {
    if (!quick_check()) {
        if (!known_shape) known_shape = read_chart_shape();
        return;
    }
    if (known_shape || shape_model_current()) return;
    // The chart changed since the model last followed it: by work outside a
    // step (the known shape stays that of the cells the model holds), or
    // outside a session, where each step starts from the chart as it is.
    if (sessions) {
        if (shape_model_follow_same_shape()) return;
        known_shape = shape_model_shape();
    }
    shape_model_build();
}

int step_kept() {
    chart_shape after = read_chart_shape();
    const int kept = shape_kept(*known_shape, after);
    if (kept && quick_check()) {
        known_shape.reset();
        shape_model_build();
    } else if (kept) {
        known_shape = std::move(after);
    }
    return kept;
}

void save_scratch_cells() {
    saved.grid.assign(the_chart->cell(0, 0), the_chart->cell(0, 0) + the_chart->stride);
    for (int r = 1; r <= the_chart->rows; ++r) saved.grid.push_back(*the_chart->cell(r, 0));
}

void put_back_cells() {
    if (!saved.in_model) {
        std::memcpy(the_chart->cells.data(), saved.grid.data(), grid_bytes());
        return;
    }
    shape_model_put_back();
    std::copy(saved.grid.begin(), saved.grid.begin() + the_chart->stride, the_chart->cell(0, 0));
    for (int r = 1; r <= the_chart->rows; ++r)
        *the_chart->cell(r, 0) = saved.grid[static_cast<size_t>(the_chart->stride + r - 1)];
}

}  // namespace

step_guard_session::step_guard_session() {
    if (sessions++ > 0) return;
    known_shape.reset();
    if (!quick_check())
        known_shape = read_chart_shape();
    else if (!shape_model_current())
        shape_model_build();
}

step_guard_session::~step_guard_session() {
    if (--sessions == 0) known_shape.reset();
}

void guard_begin_step() {
    // A step inside a step is checked as part of the outer one.
    if (saved.depth++ > 0) return;
    know_shape_before_step();
    saved.in_model = quick_check() && !known_shape;
    if (saved.in_model)
        save_scratch_cells();
    else
        saved.grid.assign(the_chart->cells.data(), the_chart->cells.data() + grid_bytes());
    std::memcpy(saved.spans, the_chart->spans, sizeof the_chart->spans);
    std::memcpy(saved.boxes, the_layout.boxes, sizeof the_layout.boxes);
    saved.changed = the_layout.changed;
    saved.discard = 0;
}

void guard_discard_step() { saved.discard = 1; }

int guard_end_step(step_kind kind) {
    if (--saved.depth > 0) return 1;
    int kept = 1;
    if (saved.discard)
        kept = 0;
    else if (quick_check() && !known_shape)
        kept = shape_model_step_kept();  // a step that left the chart's rows as they were is kept
    else if (std::memcmp(saved.grid.data(), the_chart->cells.data(), grid_bytes()) != 0)
        kept = step_kept();
    if (!kept) {
        put_back_cells();
        std::memcpy(the_chart->spans, saved.spans, sizeof the_chart->spans);
        std::memcpy(the_layout.boxes, saved.boxes, sizeof the_layout.boxes);
        the_layout.changed = saved.changed;
        if (!saved.discard) count_step_undone(kind);
    }
    if (the_layout.verdicts) the_layout.verdicts->push_back(static_cast<uint8_t>(kept));
    if (!sessions) known_shape.reset();
    return kept;
}
