// The command dispatcher: the line-mode filter, the key table, and the
// requests that follow a command (cursor step, leaving a shoot).
#include "dispatch.h"

#include "chart/grid.h"
#include "chart/line_state.h"
#include "platform/key_codes.h"
#include "shell/program.h"
#include "ui/messages.h"
#include "ui/status.h"

// Keys that stay valid while a line mode is on, ended by -1.
static const int line_mode_keys[] = {
    KEY_TAB,     SC_UP,      SC_RIGHT,  SC_DOWN, SC_LEFT,     KEY_ESC, KEY_ENTER, SC_INS,      SC_DEL,      SC_F1,
    SC_SHIFT_F1, SC_CTRL_F1, SC_ALT_F1, SC_F4,   SC_SHIFT_F4, SC_F6,   SC_F8,     SC_SHIFT_F8, SC_SHIFT_F9, -1,
};

static int allowed_in_line_mode(int code) {
    for (const int* k = line_mode_keys; *k != -1; ++k)
        if (*k == code) return 1;
    return 0;
}

// Runs the command of a code; 0 when the code has none.
static int run_command(int code, dispatch_request* req) {
    switch (code) {
        case SC_UP: command_arrow(DIR_UP, req); break;
        case SC_RIGHT: command_arrow(DIR_RIGHT, req); break;
        case SC_DOWN: command_arrow(DIR_DOWN, req); break;
        case SC_LEFT: command_arrow(DIR_LEFT, req); break;
        case KEY_TAB: command_tab(req); break;
        case SC_PGUP: command_page(DIR_UP, 21); break;
        case SC_PGDN: command_page(DIR_DOWN, 21); break;
        case SC_CTRL_RIGHT: command_page(DIR_RIGHT, 76); break;
        case SC_CTRL_LEFT: command_page(DIR_LEFT, 76); break;
        case SC_HOME: command_home(); break;
        case SC_CTRL_HOME: command_clear(); break;
        case SC_INS: command_draw_mode(); break;
        case SC_DEL: command_erase_mode(); break;
        case KEY_ENTER:
        case KEY_ESC: command_line_mode_end(req); break;
        case SC_SHIFT_F1:
            command_help();
            break;
        case SC_CTRL_F1:
            command_tutorial();
            break;
        case SC_ALT_F1:
            command_novice_toggle();
            break;
        case SC_F2: command_draw_box(); break;
        case SC_SHIFT_F2:
            command_erase_box(0);
            break;
        case SC_CTRL_F2:
            command_erase_box(1);
            break;
        case SC_ALT_F2:
            command_erase_group();
            break;
        case SC_F3: command_justify(); break;
        case SC_SHIFT_F3:
            command_pick_symbol();
            break;
        case SC_CTRL_F3:
            command_place_symbol();
            break;
        case SC_F4: command_join(req); break;
        case SC_SHIFT_F4:
            command_unjoin(req);
            break;
        case SC_F5: command_move(); break;
        case SC_SHIFT_F5:
            command_move_chart();
            break;
        case SC_F6: command_shoot(req); break;
        case SC_F7: command_make_pretty(); break;
        case SC_F8: command_line_type(req); break;
        case SC_SHIFT_F8:
            command_box_line_type(req);
            break;
        case SC_CTRL_F8:
            command_box_size_toggle();
            break;
        case SC_ALT_F8:
            command_settings();
            break;
        case SC_F9: command_print(); break;
        case SC_SHIFT_F9:
            command_printer_info();
            break;
        case SC_F10: command_save_chart(); break;
        case SC_SHIFT_F10:
            command_get_chart();
            break;
        case SC_CTRL_F10:
            command_disk_menu();
            break;
        default: return 0;
    }
    return 1;
}

void dispatch_reset() {
    commands_draw_reset();
    commands_edit_reset();
}

void dispatch_key(int code) {
    if (in_line_mode() && !allowed_in_line_mode(code)) code = -1;
    // Looking at help does not end a run of typing.
    if (code != SC_SHIFT_F1 && code != SC_SHIFT_F9 && code != SC_CTRL_F1) typing_run = 0;
    dispatch_request req = {1, 0, 0, move_dir};
    if (!run_command(code, &req)) hint_beep(0);
    if (req.end_shoot) {
        status_slots[5] = 0;
        status_dirty = 1;
        edit_mode &= ~(MODE_SHOT | MODE_SHOOT);
        return;
    }
    if (!req.move) return;
    if ((edit_mode & 0x07) == 0)
        plain_cursor_step(req);
    else
        line_cursor_step(req);
}
