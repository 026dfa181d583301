// Find and Find again: see find_command.h.
#include "find_command.h"

#include <cstring>

#include "chart/find_text.h"
#include "platform/key_codes.h"
#include "platform/window_kit.h"
#include "ui/editor.h"
#include "ui/line_input.h"
#include "ui/messages.h"
#include "ui/status.h"
#include "ui/view.h"

namespace {

enum { FIELD_COL = 6 };

// The text to look for, asked for in the status lines with the last one as
// it was; false when given up (Esc) or left empty.
bool ask_text() {
    text_window* w = &ed.status_window;
    show_status(3);
    wk_write_fast(w, 0, 0, "Find:");
    wk_write_fast(w, 1, 0, "Enter finds the text, Esc gives up");
    char text[FIND_TEXT_MAX + 1];
    std::memcpy(text, ed.find_text, sizeof text);
    wk_goto(w, 0, FIELD_COL, 0);
    const int key = line_input(text, FIND_TEXT_MAX, w, 1);
    show_status(0);
    ed.status_dirty = 1;
    if (key == KEY_ESC) return false;
    std::memcpy(ed.find_text, text, sizeof text);
    return ed.find_text[0] != 0;
}

void find_next() {
    text_found found;
    if (!find_text_after(ed.doc, ed.cursor_row, ed.cursor_col, ed.find_text, &found)) {
        show_find_note(ed.find_text);
        hint_beep(MSG_NOT_FOUND);
        return;
    }
    cursor_to_cell(found.row, found.col);
}

}  // namespace

void find_command() {
    if (ask_text()) find_next();
}

void find_again_command() {
    if (!ed.find_text[0]) {
        find_command();
        return;
    }
    find_next();
}
