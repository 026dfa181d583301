// Centring lines, first stage: see centre_top_lines.h. The line from the
// box up to its junction is moved to the middle column as one segment
// (line_moves.h), the box and the junction staying where they are.
#include "layout/rules/centre_top_lines.h"

#include "chart/grid.h"
#include "layout/engine/layout_state.h"
#include "layout/engine/step_guard.h"
#include "layout/rules/border_lines.h"
#include "layout/rules/line_moves.h"

namespace {

void center_top_line(layout_work& w, const box_slot& box) {
    border_lines up = lines_on_row(w, box.top, box.left, box.right, ARM_UP);
    if (up.count != 1) return;
    int junction = box.top;
    for (int r = box.top - 1; r >= 1 && (layout_class(w.doc, r, up.first) & ARM_DOWN); --r) junction = r;
    int centre = middle_of(box.left + 1, box.right - 1);
    if (up.first == centre) return;
    guarded_step(w, step_kind::top_line, [&] {
        move_vertical_line(w, 
            {static_cast<int16_t>(junction), static_cast<int16_t>(up.first), box.top, static_cast<int16_t>(centre)});
    });
}

}  // namespace

int center_top_lines(layout_work& w) {
    return for_each_box(w, [&](const box_slot& box) { center_top_line(w, box); });
}
