// The command dispatcher and the commands it carries out itself.
#include "dispatch.h"

#include "chart/grid.h"
#include "chart/line_state.h"
#include "chart/view.h"
#include "files/titles.h"
#include "platform/key_codes.h"
#include "shell/program.h"
#include "ui/cursor.h"
#include "ui/messages.h"
#include "ui/settings.h"
#include "ui/status.h"
#include "ui/system.h"
#include "ui/windows.h"

// Keys that stay valid while a line mode is on.
static const int line_mode_keys[] = {
    KEY_TAB, SC_UP,      SC_RIGHT,   SC_DOWN,     SC_LEFT,   KEY_ESC, KEY_ENTER, SC_INS, SC_DEL, SC_F1,
    SC_SHIFT_F1, SC_CTRL_F1, SC_ALT_F1, SC_F4, SC_F4 + 0x19, SC_F6, SC_F8, 0x5B, 0x5C, -1,
};

struct dispatch_request {
    int steps;
    int move;
    int end_shoot;
};

void dispatch_reset() {}

static int allowed_in_line_mode(int code) {
    for (const int* k = line_mode_keys; *k != -1; ++k)
        if (*k == code) return 1;
    return 0;
}

static void arrow(int direction, dispatch_request* req) {
    req->move = 1;
    if (edit_mode & MODE_SHOOT)
        edit_mode |= MODE_SHOT;  // the shoot itself lands with line drawing
    else
        move_dir = direction;
}

static void toggle_banner(const char* line) {
    show_banner(1, 1, line, "");
    delay_ticks(30);
    show_banner(0, 0, "", "");
}

static void clear_chart() {
    int answer = message_box(topic_of(MSG_CLEAR), 0);
    if (answer < 0 || (answer != 'y' && answer != 'Y')) return;
    please_wait(1);
    clear_rect(1, 1, chart_rows, chart_cols);
    end_line_mode();
    home_view(1);
    for (int i = 0; i < TITLE_LINES - 1; ++i) title_lines[i][0] = 0;
}

static void cursor_step(const dispatch_request& req) {
    switch (edit_mode & 0x07) {
        case 0:
            if (move_cursor(1, req.steps, move_dir, &chart_window)) hint_beep(0);
            break;
        default:
            // Line drawing and erasing steps are not built yet.
            hint_beep(0);
            break;
    }
}

void dispatch_key(int code) {
    if (in_line_mode() && !allowed_in_line_mode(code)) code = -1;
    if (code != SC_SHIFT_F1 && code != 0x5C && code != SC_CTRL_F1) typing_run = 0;
    dispatch_request req = {1, 0, 0};

    switch (code) {
        case SC_UP: arrow(DIR_UP, &req); break;
        case SC_RIGHT: arrow(DIR_RIGHT, &req); break;
        case SC_DOWN: arrow(DIR_DOWN, &req); break;
        case SC_LEFT: arrow(DIR_LEFT, &req); break;
        case KEY_TAB:
            if (edit_mode & MODE_SHOOT) {
                edit_mode &= ~MODE_SHOOT;
                status_slots[5] = 0;
                status_dirty = 1;
            }
            req.move = 1;
            req.steps = 5;
            break;
        case SC_PGUP: page_view(DIR_UP, 21, &chart_window); break;
        case SC_PGDN: page_view(DIR_DOWN, 21, &chart_window); break;
        case SC_CTRL_RIGHT: page_view(DIR_RIGHT, 76, &chart_window); break;
        case SC_CTRL_LEFT: page_view(DIR_LEFT, 76, &chart_window); break;
        case SC_HOME:
            refresh_view(1);
            end_line_mode();
            home_view(1);
            break;
        case SC_CTRL_HOME: clear_chart(); break;
        case SC_ALT_F1:
            novice_mode() = static_cast<int16_t>((novice_mode() + 1) % 2);
            toggle_banner(novice_mode() ? "Novice" : "Expert");
            break;
        case SC_CTRL_F1 + 7:  // Ctrl-F8
            settings_table[SET_BOX_SIZE].value = static_cast<int16_t>((settings_table[SET_BOX_SIZE].value + 1) % 2);
            toggle_banner(settings_table[SET_BOX_SIZE].value ? "Variable-size box" : "Fixed-size box");
            break;
        case SC_F8:
            if (edit_mode & MODE_SHOOT) req.end_shoot = 1;
            line_type = cycle_line_type(line_type, 5);
            break;
        case SC_SHIFT_F1 + 7:  // Shift-F8
            if (edit_mode & MODE_SHOOT) req.end_shoot = 1;
            settings_table[SET_BOX_LINE_TYPE].value =
                static_cast<int16_t>(cycle_line_type(settings_table[SET_BOX_LINE_TYPE].value, 6));
            break;
        default:
            // Every other key, and the commands not built yet, sound the error tone.
            hint_beep(0);
            break;
    }

    if (req.end_shoot) {
        status_slots[5] = 0;
        status_dirty = 1;
        edit_mode &= ~(MODE_SHOT | MODE_SHOOT);
        return;
    }
    if (req.move) cursor_step(req);
}
