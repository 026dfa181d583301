// Make Pretty (F7): see make_pretty_command.h.
#include "make_pretty_command.h"

#include "chart/chart.h"
#include "layout/engine/make_pretty.h"
#include "platform/key_codes.h"
#include "shell/keep_or_cancel.h"
#include "ui/messages.h"
#include "ui/settings_dialog.h"
#include "ui/status.h"
#include "ui/work_observer.h"

namespace {

enum {
    MSG_MAKE_PRETTY_SETTINGS = 0x99,
    MSG_MAKE_PRETTY_BEFORE = 0x9A,
    MSG_MAKE_PRETTY_AFTER = 0x9B,
    STATUS_PRESS_ANY_KEY = 12,
    STATUS_TO_STOP = 13,
};

layout_run last_run;

}  // namespace

const layout_run& last_make_pretty_run() { return last_run; }

void make_pretty(chart& c) {
    last_run = {};
    show_status(3);
    work_backup backup;
    for (;;) {  // one pass; break goes to the ending
        if (novice_mode(c) && message_box(topic_of(MSG_MAKE_PRETTY_BEFORE), 0) == KEY_ESC) break;
        if (settings_dialog(topic_of(MSG_MAKE_PRETTY_SETTINGS)) == KEY_ESC) break;
        backup.state = KEEP;
        show_status(2, 0, STATUS_PRESS_ANY_KEY, 0, 0, STATUS_TO_STOP, 0);
        show_banner(1, 0, "W O R K I N G", "Please Wait");
        back_up_chart(c, backup);
        // The run starts from the settings as the page left them. A key
        // while the copy was written stops before anything moves.
        layout_work run(c, editor_observer());
        if (stop_requested(run.watch) || backup.state != BACKUP_WRITTEN) {
            backup.state = KEEP;
            break;
        }
        last_run.ran_to_end = layout_chart(run);
        last_run.cycles = run.cycles;
        last_run.end = run.last_end;
        if (user_keeps(topic_of(MSG_MAKE_PRETTY_AFTER))) backup.state = KEEP;
        break;
    }
    end_backed_up_work(c, backup);
}
