// Marking, copying, cutting, moving and pasting rectangles: see
// rectangle_commands.h.
#include "rectangle_commands.h"

#include "chart/grid.h"
#include "chart/rectangles.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "print/export.h"
#include "shell/dispatch.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/keys.h"
#include "ui/marked_cells.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/mouse_view.h"
#include "ui/status.h"
#include "ui/view.h"

namespace {

enum { STATUS_MOVE_KEYS = 9, STATUS_ENTER_DONE = 15 };

const int step_row[4] = {-1, 0, 1, 0};
const int step_col[4] = {0, 1, 0, -1};

// The direction of an arrow key, -1 for any other key.
int arrow_direction(int key) {
    switch (key) {
        case -SC_UP: return DIR_UP;
        case -SC_RIGHT: return DIR_RIGHT;
        case -SC_DOWN: return DIR_DOWN;
        case -SC_LEFT: return DIR_LEFT;
        default: return -1;
    }
}

// The third slots of both status lines for a while.
struct status_note {
    int slot3, slot6;
    status_note(int line1, int line2) : slot3(ed.status_slots[2]), slot6(ed.status_slots[5]) {
        ed.status_slots[2] = line1;
        ed.status_slots[5] = line2;
        show_status(0);
    }
    ~status_note() {
        ed.status_slots[2] = slot3;
        ed.status_slots[5] = slot6;
        ed.status_dirty = 1;
    }
};

// The next key, mouse reports and pastes too (a paste is no key here: it
// ends the marking and is typed). While the program waits, a resize draws
// the chart window whole, with the marked cells.
int next_key() {
    redraw_after_resize();
    ed.chart_showing = 1;
    const int key = ed.pending_key ? ed.pending_key : platform.keyboard->read_key();
    ed.chart_showing = 0;
    ed.pending_key = 0;
    return key;
}

// The rectangle held now, and on the desktop's clipboard as text.
void hold(const cell_rect& rect) {
    ed.held_cells = copy_cells(ed.doc, rect);
    platform.clipboard->put_text(cells_as_utf8(ed.held_cells));
}

// F5 while marking: the rectangle, the cursor at its corner, slides with
// the arrows (Tab: five cells) until Enter or Esc. A step with no room
// sounds the tone; the moving goes on.
void move_marked() {
    const status_note note(STATUS_MOVE_KEYS, STATUS_ENTER_DONE);
    int direction = ed.move_dir;
    for (;;) {
        const int key = next_key();
        if (key == KEY_ENTER || key == KEY_ESC || platform.keyboard->closed()) return;
        if (key == -SC_MOUSE) continue;  // the keys move it
        if (key == -SC_PASTE) {
            refuse_paste();
            continue;
        }
        if (key == -SC_SHIFT_F1) {
            command_help();
            refresh_view();
            continue;
        }
        int count = 1;
        if (arrow_direction(key) >= 0)
            direction = ed.move_dir = arrow_direction(key);
        else if (key == KEY_TAB)
            count = 5;
        else {
            hint_beep(0);
            continue;
        }
        cell_rect rect = marked_rect();
        const int moved = move_cells(ed.doc, &rect, count, direction);
        if (moved == 0) {
            hint_beep(MSG_RECT_CANNOT_MOVE);
            continue;
        }
        ed.mark_row += step_row[direction] * moved;
        ed.mark_col += step_col[direction] * moved;
        move_cursor(1, moved, direction, &ed.chart_window);
        refresh_view();
    }
}

// What the mouse does while marking: a click begins the rectangle again at
// its cell, a drag takes the cursor corner along, the wheel scrolls.
void mouse_marking(const mouse_event& event) {
    switch (event.kind) {
        case MOUSE_LEFT_PRESS:
            if (click_to_cursor(event)) start_marking(ed.cursor_row, ed.cursor_col);
            break;
        case MOUSE_DRAG: click_to_cursor(event); break;
        case MOUSE_WHEEL_UP:
        case MOUSE_WHEEL_DOWN: wheel_scroll(event); break;
        default: break;
    }
}

// One key while marking; false when the marking is over.
bool marking_key(int key, int* direction) {
    const cell_rect rect = marked_rect();
    if (const int d = arrow_direction(key); d >= 0) {
        *direction = d;
        if (move_cursor(1, 1, d, &ed.chart_window)) hint_beep(0);  // the chart's edge
        return true;
    }
    switch (key) {
        case KEY_TAB:
            if (move_cursor(1, 5, *direction, &ed.chart_window)) hint_beep(0);
            return true;
        case -SC_PGUP: page_view(DIR_UP, page_rows(), &ed.chart_window); return true;
        case -SC_PGDN: page_view(DIR_DOWN, page_rows(), &ed.chart_window); return true;
        case -SC_CTRL_LEFT: page_view(DIR_LEFT, page_cols(), &ed.chart_window); return true;
        case -SC_CTRL_RIGHT: page_view(DIR_RIGHT, page_cols(), &ed.chart_window); return true;
        case -SC_HOME: home_view(0); return true;
        case -SC_MOUSE: mouse_marking(platform.keyboard->take_mouse()); return true;
        case -SC_SHIFT_F1: command_help(); return true;
        case -SC_COPY: hold(rect); return false;
        case -SC_CUT:
            hold(rect);
            blank_cells(ed.doc, rect);
            return false;
        case -SC_DEL: blank_cells(ed.doc, rect); return false;
        case -SC_F5: move_marked(); return false;
        case 0:  // a menu given up
            return true;
        case KEY_ENTER:
        case KEY_ESC:
        case -SC_MARK: return false;
        default:
            // Any other key ends the marking and does what it does anyway.
            ed.pending_key = key;
            return false;
    }
}

void go_on_marking() {
    {
        const status_note note(STATUS_MARK_KEYS, STATUS_MARK_DONE);
        refresh_view();
        int direction = ed.move_dir;
        for (;;) {
            int key = next_key();
            if (platform.keyboard->closed()) break;
            if (key == -SC_F1) {
                // The menu's items work as their keys do here.
                show_status(3);
                key = run_menu(main_menu, &ed.menu_window, &ed.submenu_window);
                show_status(0);
            }
            const bool going_on = marking_key(key, &direction);
            if (!going_on) break;
            refresh_view();
        }
    }
    stop_marking();
    refresh_view();
}

}  // namespace

void mark_rectangle() {
    start_marking(ed.cursor_row, ed.cursor_col);
    go_on_marking();
}

void mark_by_drag(const mouse_event& drag) {
    start_marking(ed.cursor_row, ed.cursor_col);
    click_to_cursor(drag);
    go_on_marking();
}

void copy_or_cut_unmarked() { hint_beep(MSG_NOTHING_MARKED); }

void paste_cells() {
    if (ed.held_cells.empty()) {
        hint_beep(MSG_NOTHING_TO_PASTE);
        return;
    }
    if (place_cells(ed.doc, ed.held_cells, ed.cursor_row, ed.cursor_col) != PLACE_DONE) {
        hint_beep(MSG_PASTE_AREA_TAKEN);
        return;
    }
    refresh_view();
}
