// Lines, joins, boxes and justification. Not built yet: each sounds the error tone.
#include "shell/dispatch.h"
#include "ui/messages.h"

void commands_draw_reset() {}

void command_draw_mode() { hint_beep(0); }
void command_erase_mode() { hint_beep(0); }
void command_shoot(dispatch_request*) { hint_beep(0); }
void command_line_mode_end(dispatch_request*) { hint_beep(0); }
void command_draw_box() { hint_beep(0); }
void command_justify() { hint_beep(0); }
void command_join(dispatch_request*) { hint_beep(0); }
void command_unjoin(dispatch_request*) { hint_beep(0); }
void command_erase_box(int) { hint_beep(0); }
void line_cursor_step(const dispatch_request&) { hint_beep(0); }
