// The undo history: see undo_history.h.
#include "undo_history.h"

// Keeps the user's commands as changes and plays them backward or forward. record compares the
// chart with seen_, stores the difference as a step and brings seen_ up to date; undo and redo
// apply a step to the caller's chart and to seen_ alike, so the two stay equal for the next
// comparison. done_ splits the steps into done and undone.
void undo_history::reset(const chart& now) {
    seen_ = now;
    steps_.clear();
    done_ = 0;
    bytes_ = 0;
}

int undo_history::record(const chart& now, const view_state& before, const view_state& after) {
    // No chart seen yet, or one of another size: start over, without a step.
    if (!seen_.has_cells() || seen_.cells.size() != now.cells.size()) {
        reset(now);
        return 0;
    }
    chart_delta change = chart_difference(seen_, now);
    if (change.empty()) return 0;
    apply_forward(seen_, change);
    while (steps_.size() > done_) {
        bytes_ -= steps_.back().change.bytes();
        steps_.pop_back();
    }
    bytes_ += change.bytes();
    steps_.push_back({std::move(change), before, after});
    // Set before the trimming, because drop_oldest lowers it along with the deque. The newest step
    // stays even if it alone exceeds MEMORY_BOUND.
    done_ = steps_.size();
    while (steps_.size() > MAX_STEPS || (steps_.size() > 1 && bytes_ > MEMORY_BOUND)) drop_oldest();
    return 1;
}

void undo_history::drop_oldest() {
    bytes_ -= steps_.front().change.bytes();
    steps_.pop_front();
    if (done_ > 0) --done_;
}

int undo_history::undo(chart& c, view_state& at) {
    if (!can_undo()) return 0;
    const undo_step& step = steps_[--done_];
    apply_backward(c, step.change);
    apply_backward(seen_, step.change);
    at = step.before;
    return 1;
}

int undo_history::redo(chart& c, view_state& at) {
    if (!can_redo()) return 0;
    const undo_step& step = steps_[done_++];
    apply_forward(c, step.change);
    apply_forward(seen_, step.change);
    at = step.after;
    return 1;
}
