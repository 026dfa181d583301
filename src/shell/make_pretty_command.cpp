// Make Pretty (F7): see make_pretty_command.h.
#include "make_pretty_command.h"

#include "chart/chart.h"
#include "layout/make_pretty.h"
#include "layout/stop_key.h"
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

}  // namespace

void make_pretty(chart& c) {
    active_chart_scope use(c);  // the layout works on the active chart
    layout_observer_scope watch(editor_observer());
    show_status(3);
    work_backup backup;
    for (;;) {  // one pass; break goes to the ending
        if (novice_mode(*the_chart) && message_box(topic_of(MSG_MAKE_PRETTY_BEFORE), 0) == KEY_ESC) break;
        if (settings_dialog(topic_of(MSG_MAKE_PRETTY_SETTINGS)) == KEY_ESC) break;
        backup.state = KEEP;
        show_status(2, 0, STATUS_PRESS_ANY_KEY, 0, 0, STATUS_TO_STOP, 0);
        show_banner(1, 0, "W O R K I N G", "Please Wait");
        back_up_chart(c, backup);
        // A key while the copy was written stops before anything moves.
        if (stop_requested() || backup.state != BACKUP_WRITTEN) {
            backup.state = KEEP;
            break;
        }
        layout_chart();
        if (user_keeps(topic_of(MSG_MAKE_PRETTY_AFTER))) backup.state = KEEP;
        break;
    }
    end_backed_up_work(c, backup);
}
