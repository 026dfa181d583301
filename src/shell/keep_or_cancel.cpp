// Keep or cancel after a whole-chart command: see keep_or_cancel.h.
#include "keep_or_cancel.h"

#include "chart/chart.h"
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

namespace {

// The copy back where it was, with the view and the cursor. The reader's
// status code; on a failure the copy stays, on disk too.
int restore_backup(chart& c, int top, int left) {
    clear_rect(ed.doc, 1, 1, c.rows, c.cols);
    refresh_view();
    int code = ed.temp_copy.place(c, top, left, 0, 0, 0, &latest_chart_read());
    if (code) return code;
    drop_temp_copy(&ed.disk.scratch_ref);
    restore_view(ed.saved_view);
    return 0;
}

}  // namespace

void back_up_chart(chart& c, work_backup& backup) {
    backup.state = KEEP;
    backup.code = save_temp_copy(&ed.disk.scratch_ref, TEMP_COPY_1);
    // Writing the copy set the area to the rows taken: its top-left cell.
    backup.top = c.settings[SET_AREA_TOP].value;
    backup.left = c.settings[SET_AREA_LEFT].value;
    if (backup.code == FILE_DONE) backup.state = BACKUP_WRITTEN;
}

int user_keeps(int after_topic) {
    show_status(3);
    beeps(3);
    refresh_view();
    int answer = 0;
    if (novice_mode(ed.doc)) answer = message_box(after_topic, 0);
    if (answer != KEY_ESC) {
        show_banner(1, 1, "Press Enter to KEEP", "Press Esc to CANCEL");
        answer = await_enter();
    }
    return answer != KEY_ESC;
}

void end_backed_up_work(chart& c, const work_backup& backup) {
    show_status(3);
    file_error(backup.code);
    please_wait(1);
    if (backup.state == BACKUP_WRITTEN) {
        // The copy is the only chart left: say so (it stays on disk).
        if (int back = restore_backup(c, backup.top, backup.left)) file_error(back);
    } else if (backup.state == KEEP) {
        drop_temp_copy(&ed.disk.scratch_ref);
    }
    show_status(0);
}
