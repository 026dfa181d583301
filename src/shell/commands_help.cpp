// The help, tutorial and printer-information viewers. Not built yet: each sounds the error tone.
#include "shell/dispatch.h"
#include "ui/messages.h"

void command_help() { hint_beep(0); }
void command_tutorial() { hint_beep(0); }
void command_printer_info() { hint_beep(0); }
