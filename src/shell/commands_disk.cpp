// Save, get and the disk features menu; Make Pretty and Print come with their
// own families. Not built yet: each sounds the error tone.
#include "shell/dispatch.h"
#include "ui/messages.h"

void command_save_chart() { hint_beep(0); }
void command_get_chart() { hint_beep(0); }
void command_make_pretty() { hint_beep(0); }
void command_print() { hint_beep(0); }
