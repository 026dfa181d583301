// Line-editing state.
#include "line_state.h"

#include "chart/grid.h"
#include "ui/chart_window.h"
#include "ui/status.h"
#include "ui/windows.h"

int edit_mode = 0;
int move_dir = DIR_RIGHT;
int came_from = -1;
int came_type = 0;
int line_type = LINE_SINGLE;

void line_state_reset() {
    edit_mode = 0;
    move_dir = DIR_RIGHT;
    came_from = -1;
    came_type = 0;
    line_type = LINE_SINGLE;
}

void end_line_mode() {
    // A line that ends on another line becomes a junction with it.
    if (in_line_mode()) join_window_cell(0, &chart_window);
    came_from = -1;
    edit_mode = 0;
    status_slots[2] = 0;
    status_slots[5] = 0;
    show_status(0);
}
