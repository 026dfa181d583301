// The command dispatcher: runs the command table's row of a key, after the
// line-mode filter, then the requests that follow it (cursor step, leaving a shoot).
#include "dispatch.h"

#include "chart/grid.h"
#include "shell/program.h"
#include "ui/command_list.h"
#include "ui/editor.h"
#include "ui/line_state.h"
#include "ui/messages.h"
#include "ui/status.h"

int allowed_in_line_mode(int code) {
    const command_info* command = find_command(code);
    return command && (command->flags & CMD_IN_LINE_MODE);
}

// Runs the command of a code; 0 when the code has none.
static int run_command(int code, dispatch_request* req) {
    const command_info* command = find_command(code);
    if (!command || !command->run) return 0;
    command->run(req);
    return 1;
}

static int keeps_typing(int code) {
    const command_info* command = find_command(code);
    return command && (command->flags & CMD_KEEPS_TYPING);
}

void dispatch_key(int code) {
    if (in_line_mode() && !allowed_in_line_mode(code)) code = -1;
    if (!keeps_typing(code)) ed.typing_run = 0;
    dispatch_request req = {1, 0, 0, ed.move_dir};
    if (!run_command(code, &req)) hint_beep(0);
    if (req.end_shoot) {
        ed.status_slots[5] = 0;
        ed.status_dirty = 1;
        ed.edit_mode &= ~(MODE_SHOT | MODE_SHOOT);
        return;
    }
    if (!req.move) return;
    if ((ed.edit_mode & 0x07) == 0)
        plain_cursor_step(req);
    else
        line_cursor_step(req);
}
