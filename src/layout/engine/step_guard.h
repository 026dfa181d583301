// Layout steps that keep the chart whole. A step (a connector stretched, a
// box shifted, a line re-routed, a group centred) runs on the grid; when the
// chart afterwards has lost or changed a box, cut or joined a line, lost text
// or gained a loose end, the step is taken back: the grid, the box table,
// the row spans and the change flag are as before, and the stage goes on.
// The check reads again only what the step changed (shape_model.h); with
// the run's reference_guard it reads the whole chart before and after.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_shape.h"
#include "layout/engine/box_table.h"
#include "layout/engine/shape_model.h"

// The kinds of layout step, for counting which ones had to be taken back.
// Each stage of the stage table (layout_stages.h) names the kinds it takes.
enum class step_kind {
    justify,
    upper_connector,
    lower_connector,
    box_gap,
    top_line,
    bottom_line,
    side_line,
    under_parent
};
enum { STEP_KINDS = 8 };

struct layout_work;

// What the check keeps of a run (layout_work.h): what the step going on
// found before it, the shape before the next step while a session is open,
// and the model that follows the chart from step to step.
struct step_guard_state {
    // The whole block, row 0 and column 0 included; while the shape model
    // holds the chart's cells, only row 0 and then column 0.
    std::vector<uint8_t> grid;
    int in_model = 0;
    row_span spans[GRID_MAX_ROWS + 1] = {};
    box_slot boxes[BOX_TABLE_SLOTS + 1] = {};
    int16_t changed = 0;
    int depth = 0;
    int discard = 0;  // the step asked to be taken back: it made no progress
    std::optional<chart_shape> known_shape;
    int sessions = 0;
    shape_model model;
    // The chart the model is to be read from, as the session found it, while
    // no step has needed the model yet: a run whose steps never come saves
    // the reading.
    std::optional<chart> model_source;
    shape_scratch room;  // for the whole readings of the reference check
    // The regions moved whole in the step going on, and the first of them.
    int region_moves = 0;
    region_move moved;
};

// While a session is open the shape of the chart before each step is known
// from the last step kept; without one every step reads it first.
class step_guard_session {
public:
    explicit step_guard_session(layout_work& w);
    ~step_guard_session();
    step_guard_session(const step_guard_session&) = delete;
    step_guard_session& operator=(const step_guard_session&) = delete;

private:
    layout_work& w_;
};

// The counts of steps taken back (steps_undone ...) to zero.
void clear_step_counts(layout_work& w);
// A step taken back by its own check, counted with the others.
void count_step_undone(layout_work& w, step_kind kind);

void guard_begin_step(layout_work& w);
// 1 kept, 0 taken back.
int guard_end_step(layout_work& w, step_kind kind);
// The step running now is taken back at its end whatever it did: it only
// prepared a move that then could not be made.
void guard_discard_step(layout_work& w);

// A region moved whole during the step going on: the marked region of the
// row spans (chart/moves.h) k cells in direction, or one given row by row.
// A step that moved one region is checked reading again only the region's
// edges and what else it wrote (shape_model.h).
void guard_region_moved(layout_work& w, int k, int direction);
void guard_region_moved(layout_work& w, region_move move);

// Runs step() as one guarded step; 1 kept, 0 taken back.
template <typename Step>
int guarded_step(layout_work& w, step_kind kind, Step step) {
    guard_begin_step(w);
    step();
    return guard_end_step(w, kind);
}
