// Special symbols, the settings dialog, moves and groups.
#include "chart/symbols.h"
#include "shell/dispatch.h"
#include "ui/messages.h"
#include "ui/settings.h"
#include "ui/settings_dialog.h"
#include "ui/status.h"

void commands_edit_reset() { symbols_reset(); }

void command_pick_symbol() {
    int code = pick_symbol();
    if (code == 0x1B) return;
    last_symbol = code;
    place_symbol(code);
}

void command_place_symbol() { place_symbol(last_symbol); }

void command_settings() {
    settings_dialog(topic_of(MSG_SETTINGS));
    // The dialog may have changed the box line type: bring its sample up to date.
    int16_t& type = settings_table[SET_BOX_LINE_TYPE].value;
    type = static_cast<int16_t>(cycle_line_type(type - 1, 6));
}

// Moves and groups are not built yet: each sounds the error tone.
void command_move() { hint_beep(0); }
void command_erase_group() { hint_beep(0); }
void command_move_chart() { hint_beep(0); }
