// Centring lines, third stage: see centre_side_lines.h. The line from the
// side out to its far end is moved to the middle row as one segment
// (line_moves.h); a side line that leads nowhere stays.
#include "layout/rules/centre_side_lines.h"

#include "chart/grid.h"
#include "layout/engine/layout_state.h"
#include "layout/engine/step_guard.h"
#include "layout/rules/border_lines.h"
#include "layout/rules/line_moves.h"

namespace {

void center_side_line(layout_work& w, const box_slot& box, int side_col, int arm, int step) {
    border_lines side = lines_on_column(w, side_col, box.top, box.bottom, arm);
    if (side.count != 1) return;
    // Out along the line while its cells point back at the box.
    int back = step < 0 ? ARM_RIGHT : ARM_LEFT;
    int far_end = 0;
    for (int c = side_col + step; c >= 1 && c <= w.doc.cols && (layout_class(w.doc, side.first, c) & back); c += step)
        far_end = c;
    int middle = middle_of(box.top + 1, box.bottom - 1);
    if (!far_end || side.first == middle) return;
    guarded_step(w, step_kind::side_line, [&] {
        move_horizontal_line(w, {static_cast<int16_t>(side.first), static_cast<int16_t>(side_col),
                              static_cast<int16_t>(middle), static_cast<int16_t>(far_end)});
    });
}

}  // namespace

int center_side_lines(layout_work& w) {
    return for_each_box(w, [&](const box_slot& box) {
        center_side_line(w, box, box.left, ARM_LEFT, -1);
        center_side_line(w, box, box.right, ARM_RIGHT, +1);
    });
}
