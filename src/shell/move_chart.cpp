// Move entire chart: see move_chart.h.
#include "move_chart.h"

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/chart_file.h"
#include "platform/key_codes.h"
#include "shell/disk_ops.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/messages.h"
#include "ui/pointing.h"
#include "ui/status.h"
#include "ui/system.h"
#include "ui/view.h"

enum { MSG_MOVE_CHART = 0x89, MSG_MARK_TOP_LEFT = 0x8A, MSG_DOES_NOT_FIT = 0xA5 };

// The grid emptied and the window drawn from it.
static void clear_chart() {
    clear_rect(ed.doc, 1, 1, ed.doc.rows, ed.doc.cols);
    refresh_view();
}

int move_chart() {
    view_state start;
    remember_view(&start);
    if (novice_mode(ed.doc) && message_box(topic_of(MSG_MOVE_CHART), 0) == KEY_ESC) return 0;

    please_wait(1);
    int code = save_temp_copy(&ed.disk.scratch_ref, TEMP_COPY_1);
    // Where the copy's top-left cell was, to put the chart back there.
    const int old_top = ed.doc.settings[SET_AREA_TOP].value, old_left = ed.doc.settings[SET_AREA_LEFT].value;
    int cleared = 0;
    if (code == FILE_DONE) {
        clear_chart();
        cleared = 1;
        show_status(3);
        home_view(1);
        int key = 0;
        if (novice_mode(ed.doc)) key = message_box(topic_of(MSG_MARK_TOP_LEFT), 0);
        while (key != KEY_ESC) {
            show_status(3);
            show_banner(1, 1, "Mark top left with", "cursor, press Enter.");
            if (await_enter() == KEY_ESC) break;
            please_wait(1);
            if (ed.temp_copy.place(ed.doc, ed.cursor_row, ed.cursor_col, 0, 0, 0, &latest_chart_read()) == FILE_DONE) {
                refresh_view();
                drop_temp_copy(&ed.disk.scratch_ref);
                show_status(0);
                return 1;
            }
            error_tone(ERROR_TONE);
            key = novice_mode(ed.doc) ? message_box(topic_of(MSG_DOES_NOT_FIT), 0) : 0;
        }
    }

    // Put everything back as it was.
    show_status(3);
    file_error(code);
    please_wait(1);
    int delete_copy = cleared;
    if (cleared) {
        clear_rect(ed.doc, 1, 1, ed.doc.rows, ed.doc.cols);
        int back = ed.temp_copy.place(ed.doc, old_top, old_left, 0, 0, 0, &latest_chart_read());
        if (back != FILE_DONE) {
            // The copy is the only chart left: keep it, on disk too, and say why.
            file_error(back);
            delete_copy = 0;
        }
    }
    if (delete_copy) drop_temp_copy(&ed.disk.scratch_ref);
    restore_view(start);
    show_status(0);
    return 0;
}
