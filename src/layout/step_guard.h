// Layout steps that keep the chart whole. A step (a connector stretched, a
// box shifted, a line re-routed, a group centred) runs on the grid; when the
// chart afterwards has lost or changed a box, cut or joined a line, lost text
// or gained a loose end, the step is taken back: the grid, the box table,
// the row spans and the change flag are as before, and the stage goes on.
// The check reads again only what the step changed (shape_model.h); with
// the_layout.reference_guard it reads the whole chart before and after.
#pragma once

#include "layout/layout_work.h"

// While a session is open the shape of the chart before each step is known
// from the last step kept; without one every step reads it first.
struct step_guard_session {
    step_guard_session();
    ~step_guard_session();
    step_guard_session(const step_guard_session&) = delete;
    step_guard_session& operator=(const step_guard_session&) = delete;
};

extern const char* const step_kind_names[STEP_KINDS];

// The counts of steps taken back (the_layout.steps_undone ...) to zero.
void clear_step_counts();
// A step taken back by its own check, counted with the others.
void count_step_undone(step_kind kind);

void guard_begin_step();
// 1 kept, 0 taken back.
int guard_end_step(step_kind kind);
// The step running now is taken back at its end whatever it did: it only
// prepared a move that then could not be made.
void guard_discard_step();

// Runs step() as one guarded step; 1 kept, 0 taken back.
template <typename Step>
int guarded_step(step_kind kind, Step step) {
    guard_begin_step();
    step();
    return guard_end_step(kind);
}
