// Line-editing state.
#include "line_state.h"

#include "chart/grid.h"
#include "ui/chart_window.h"
#include "ui/editor.h"
#include "ui/status.h"
#include "ui/windows.h"

void end_line_mode() {
    // A line that ends on another line becomes a junction with it.
    if (in_line_mode()) join_window_cell(0, &ed.chart_window);
    ed.came_from = -1;
    ed.edit_mode = 0;
    ed.status_slots[2] = 0;
    ed.status_slots[5] = 0;
    show_status(0);
}
