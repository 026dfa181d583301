// The undo history: the whole commands the user gave, each as the change it
// made to the chart (the rows that changed, the settings, the title lines)
// with the view and cursor before and after it. Undo takes the last one
// back, redo gives it again; a new command after an undo drops the steps
// that could have been redone. The history keeps at most MAX_STEPS steps
// and drops the oldest while its changes hold more than MEMORY_BOUND bytes.
#pragma once
#include <cstddef>
#include <deque>

#include "chart/chart.h"
#include "chart/chart_delta.h"

// The view, cursor and typing origin of the editor at some moment.
struct view_state {
    int view_row, view_col, cursor_row, cursor_col, text_row, text_col;
};

struct undo_step {
    chart_delta change;
    view_state before, after;
};

class undo_history {
public:
    static constexpr size_t MAX_STEPS = 1000;
    static constexpr size_t MEMORY_BOUND = size_t{8} << 20;  // 8 MB

    // An empty history of a chart as it is now.
    void reset(const chart& now);
    // The chart after a command, against the chart the history last saw: a
    // step when anything changed (then 1), else nothing (0).
    int record(const chart& now, const view_state& before, const view_state& after);
    bool can_undo() const { return done_ > 0; }
    bool can_redo() const { return done_ < steps_.size(); }
    // The last step taken back in c (which must be as the history last saw
    // it); at gets the view before it. 0 when there is nothing to undo.
    int undo(chart& c, view_state& at);
    // The next step given again; at gets the view after it.
    int redo(chart& c, view_state& at);

    size_t steps() const { return steps_.size(); }
    size_t bytes() const { return bytes_; }

private:
    void drop_oldest();

    chart seen_;  // the chart as the last step, undo or redo left it
    std::deque<undo_step> steps_;
    size_t done_ = 0;  // steps_[0 .. done_) are done, the rest undone
    size_t bytes_ = 0;
};
