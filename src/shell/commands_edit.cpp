// Special symbols, settings, moves and groups. Not built yet: each sounds the error tone.
#include "shell/dispatch.h"
#include "ui/messages.h"

void commands_edit_reset() {}

void command_pick_symbol() { hint_beep(0); }
void command_place_symbol() { hint_beep(0); }
void command_settings() { hint_beep(0); }
void command_move() { hint_beep(0); }
void command_erase_group() { hint_beep(0); }
void command_move_chart() { hint_beep(0); }
