// Make Pretty (F7): see make_pretty_command.h.
#include "make_pretty_command.h"

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/chart_file.h"
#include "files/file_names.h"
#include "layout/make_pretty.h"
#include "layout/stop_key.h"
#include "platform/key_codes.h"
#include "shell/disk_ops.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/messages.h"
#include "ui/pointing.h"
#include "ui/settings_dialog.h"
#include "ui/status.h"
#include "ui/system.h"
#include "ui/view.h"
#include "ui/work_observer.h"

namespace {

enum {
    MSG_MAKE_PRETTY_SETTINGS = 0x99,
    MSG_MAKE_PRETTY_BEFORE = 0x9A,
    MSG_MAKE_PRETTY_AFTER = 0x9B,
    STATUS_PRESS_ANY_KEY = 12,
    STATUS_TO_STOP = 13,
};

// Where the command got to.
enum { NOTHING_DONE = 0, KEEP = 1, BACKUP_WRITTEN = 2 };

// The chart copied before the layout, back where it was, with the view and
// the cursor. The status code of the reader; on a failure the copy stays,
// on disk too.
int restore_backup(int top, int left) {
    clear_rect(1, 1, the_chart->rows, the_chart->cols);
    refresh_view();
    int code = ed.temp_copy.place(top, left, the_chart->spans, 0, 0, 0);
    if (code) return code;
    drop_temp_copy(&disk.scratch_ref);
    restore_view(ed.saved_view);
    return 0;
}

}  // namespace

void make_pretty() {
    layout_observer_scope watch(editor_observer());
    show_status(3);
    int state = NOTHING_DONE;
    int code = FILE_DONE;
    int old_top = 1, old_left = 1;
    for (;;) {  // one pass; break goes to the ending
        if (novice_mode() && message_box(topic_of(MSG_MAKE_PRETTY_BEFORE), 0) == KEY_ESC) break;
        if (settings_dialog(topic_of(MSG_MAKE_PRETTY_SETTINGS)) == KEY_ESC) break;
        state = KEEP;
        show_status(2, 0, STATUS_PRESS_ANY_KEY, 0, 0, STATUS_TO_STOP, 0);
        show_banner(1, 0, "W O R K I N G", "Please Wait");
        code = save_temp_copy(&disk.scratch_ref, TEMP_COPY_1);
        // The copy's top-left cell, so that Cancel puts the chart back there.
        old_top = the_chart->settings[SET_AREA_TOP].value;
        old_left = the_chart->settings[SET_AREA_LEFT].value;
        if (stop_requested() || code != FILE_DONE) break;

        state = BACKUP_WRITTEN;
        layout_chart();
        show_status(3);
        beeps(3);
        refresh_view();

        int answer = 0;
        if (novice_mode()) answer = message_box(topic_of(MSG_MAKE_PRETTY_AFTER), 0);
        if (answer != KEY_ESC) {
            show_banner(1, 1, "Press Enter to KEEP", "Press Esc to CANCEL");
            answer = await_enter();
        }
        if (answer != KEY_ESC) state = KEEP;
        break;
    }
    show_status(3);
    file_error(code);
    please_wait(1);
    if (state == BACKUP_WRITTEN) {
        int back = restore_backup(old_top, old_left);
        // The copy is the only chart left: say so (it stays on disk).
        if (back) file_error(back);
    } else if (state == KEEP) {
        drop_temp_copy(&disk.scratch_ref);
    }
    show_status(0);
}
