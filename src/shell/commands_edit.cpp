// Special symbols, the settings dialog, moves and groups.
#include "chart/grid.h"
#include "chart/groups.h"
#include "chart/moves.h"
#include "chart/settings.h"
#include "layout/tree/joined_move.h"
#include "platform/key_codes.h"
#include "shell/dispatch.h"
#include "shell/move_chart.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/keys.h"
#include "ui/line_state.h"
#include "ui/messages.h"
#include "ui/settings_dialog.h"
#include "ui/status.h"
#include "ui/symbols.h"
#include "ui/system.h"
#include "ui/view.h"
#include "ui/windows.h"

void command_pick_symbol() {
    int code = pick_symbol();
    if (code == 0x1B) return;
    ed.last_symbol = code;
    place_symbol(code);
}

void command_place_symbol() { place_symbol(ed.last_symbol); }

void command_settings() {
    settings_dialog(topic_of(MSG_SETTINGS));
    // The dialog may have changed the box line type: bring its sample up to date.
    int16_t& type = ed.doc.settings[SET_BOX_LINE_TYPE].value;
    type = static_cast<int16_t>(cycle_line_type(type - 1, 6));
}

enum { STATUS_MOVE_KEYS = 9, STATUS_ENTER_DONE = 15 };

// The direction of an arrow key, -1 for any other key.
static int arrow_direction(int key) {
    switch (key) {
        case -SC_UP: return DIR_UP;
        case -SC_RIGHT: return DIR_RIGHT;
        case -SC_DOWN: return DIR_DOWN;
        case -SC_LEFT: return DIR_LEFT;
        default: return -1;
    }
}

// The distance from the cursor to the rectangle's edge that leads the move;
// 0 when the cursor is already past that edge (a text block is found
// beside the cursor, which may stand ahead of it).
static int distance_to_edge(const box_spec& box, int direction) {
    int d;
    switch (direction) {
        case DIR_UP: d = ed.cursor_row - box.top; break;
        case DIR_RIGHT: d = box.right - ed.cursor_col; break;
        case DIR_DOWN: d = box.bottom - ed.cursor_row; break;
        default: d = ed.cursor_col - box.left; break;
    }
    return d > 0 ? d : 0;
}

// One step of F5: the box or text block at the cursor, or else the group
// below it, moved; the window is drawn again and the cursor goes along.
// -1 nothing there, 0 no room, 1 moved.
static int move_at_cursor(int count, int direction) {
    box_spec box;
    int k = move_box(ed.doc, ed.cursor_row, ed.cursor_col, count, direction, &box);
    if (k > 0) {
        // Past the leading edge and back, so the moved box's edge scrolls into view.
        int d = distance_to_edge(box, direction);
        draw_view(grid_cell(ed.doc, ed.view_row, ed.view_col), &ed.chart_window);
        move_cursor(0, d + k, direction, &ed.chart_window);
        move_cursor(1, d, (direction + 2) % 4, &ed.chart_window);
        return 1;
    }
    if (k == 0) return 0;
    k = move_group(ed.doc, ed.cursor_row, ed.cursor_col, count, direction);
    if (k <= 0) return k;
    draw_view(grid_cell(ed.doc, ed.view_row, ed.view_col), &ed.chart_window);
    move_cursor(1, k, direction, &ed.chart_window);
    return 1;
}

// F5: the box, text block or group at the cursor moves one cell per arrow
// key (five for Tab) until Enter or Esc, or until a move is not possible.
void command_move() {
    if (novice_mode(ed.doc)) tone(2000, 1);
    const int slot3 = ed.status_slots[2], slot6 = ed.status_slots[5];
    ed.status_slots[2] = STATUS_MOVE_KEYS;
    ed.status_slots[5] = STATUS_ENTER_DONE;
    show_status(0);
    if (ed.move_dir < 0) ed.move_dir = DIR_UP;
    for (;;) {
        int key = read_key();
        if (key == KEY_ENTER || key == KEY_ESC) break;
        if (key == -SC_SHIFT_F1) {
            command_help();
            continue;
        }
        int count = 1;
        int direction = arrow_direction(key);
        if (direction >= 0)
            ed.move_dir = direction;
        else if (key == KEY_TAB)
            count = 5;
        else {
            hint_beep(0);
            continue;
        }
        int moved = move_at_cursor(count, ed.move_dir);
        if (moved == -1) {
            hint_beep(MSG_NOTHING_TO_MOVE);
            break;
        }
        if (moved == 0) {
            hint_beep(MSG_CANNOT_MOVE);
            break;
        }
    }
    ed.status_slots[2] = slot3;
    ed.status_slots[5] = slot6;
    ed.status_dirty = 1;
}

// One step of Ctrl-F5, the cursor going along as with F5.
static joined_move_result joined_step_at_cursor(int direction) {
    const joined_move step = move_keeping_lines(ed.doc, ed.cursor_row, ed.cursor_col, direction);
    if (step.result != JOINED_MOVED) return step.result;
    draw_view(grid_cell(ed.doc, ed.view_row, ed.view_col), &ed.chart_window);
    if (step.piece == JOINED_GROUP) {
        move_cursor(1, 1, direction, &ed.chart_window);
    } else {
        int d = distance_to_edge(step.rect, direction);
        move_cursor(0, d + 1, direction, &ed.chart_window);
        move_cursor(1, d, (direction + 2) % 4, &ed.chart_window);
    }
    return JOINED_MOVED;
}

// Why a step of Ctrl-F5 was refused, as its hint.
static int joined_refusal(joined_move_result result) {
    switch (result) {
        case JOINED_NO_ROOM: return MSG_JOINED_NO_ROOM;
        case JOINED_CROSSING: return MSG_JOINED_CROSSING;
        default: return MSG_JOINED_CANNOT_JOIN;
    }
}

// Ctrl-F5: as F5, but every line joined to what moves stays joined. A step
// that cannot keep them is refused and the moving goes on, so that another
// way can be tried; Tab goes as far as it can of its five cells.
void command_move_joined() {
    if (novice_mode(ed.doc)) tone(2000, 1);
    const int slot3 = ed.status_slots[2], slot6 = ed.status_slots[5];
    ed.status_slots[2] = STATUS_MOVE_JOINED;
    ed.status_slots[5] = STATUS_ENTER_DONE;
    show_status(0);
    if (ed.move_dir < 0) ed.move_dir = DIR_UP;
    for (;;) {
        int key = read_key();
        if (key == KEY_ENTER || key == KEY_ESC) break;
        if (key == -SC_SHIFT_F1) {
            command_help();
            continue;
        }
        int count = 1;
        int direction = arrow_direction(key);
        if (direction >= 0)
            ed.move_dir = direction;
        else if (key == KEY_TAB)
            count = 5;
        else {
            hint_beep(0);
            continue;
        }
        joined_move_result result = JOINED_MOVED;
        int moved = 0;
        while (moved < count && (result = joined_step_at_cursor(ed.move_dir)) == JOINED_MOVED) ++moved;
        if (moved > 0) continue;
        if (result == JOINED_NOTHING) {
            hint_beep(MSG_JOINED_NOTHING_TO_MOVE);
            break;
        }
        hint_beep(joined_refusal(result));
    }
    ed.status_slots[2] = slot3;
    ed.status_slots[5] = slot6;
    ed.status_dirty = 1;
}

// Alt-F2: the box at the cursor with everything below it, or the group
// below the line at the cursor, is blanked.
void command_erase_group() {
    if (!select_group(ed.doc, ed.cursor_row, ed.cursor_col)) {
        hint_beep(MSG_ERASE_GROUP_FAILED);
        return;
    }
    blank_spans(ed.doc);
    refresh_view();
}

void command_move_chart() { move_chart(); }
