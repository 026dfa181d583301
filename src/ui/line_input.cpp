// The line input field: typing replaces the old value as a whole; Enter
// without typing keeps it.
#include "line_input.h"

#include <cstring>

#include "platform/devices.h"
#include "platform/key_codes.h"
#include "platform/paste_scanner.h"
#include "ui/cursor.h"
#include "ui/keys.h"
#include "ui/windows.h"

// Edits one line of text in a field that starts at the window's cursor. line_input limits the
// length, gathers keys and pastes in a local buffer and copies that over the caller's text once a
// finishing key arrives. show_field draws the stored value before typing starts and after it ends.
// FIELD_MAX bounds the local buffers of both.
enum { FIELD_MAX = 80 };

static int ends_input(int key) {
    return key == KEY_ENTER || key == KEY_ESC || key == -SC_END || key == -SC_UP || key == -SC_DOWN;
}

// Background and text of the field at its start, cursor back at the start.
static void show_field(text_window* w, int row, int col, int maximum, const char* text) {
    wk_goto(w, row, col, 0);
    wk_put_chars(w, ' ', maximum);
    char shown[FIELD_MAX + 1];
    // strncpy adds no zero when text fills the field, so the next line does; maximum must lie
    // within 0 and FIELD_MAX.
    std::strncpy(shown, text, static_cast<size_t>(maximum));
    shown[maximum] = 0;
    wk_write_fast(w, row, col, shown);
    wk_goto(w, row, col, 0);
}

int line_input(char* text, int maximum, text_window* window, int edit) {
    int row = window->row, col = window->col;
    // With a width of 60 and a start at column 22, 38 columns remain, so a maximum of 60 becomes
    // 38.
    int room = wk_width(window) - col;
    if (maximum > room) maximum = room;
    if (maximum > FIELD_MAX) maximum = FIELD_MAX;
    if (maximum < 0) maximum = 0;
    int saved_attr = window->attr;
    if (edit) wk_set_attr(window, ATTR_HIGHLIGHT);
    show_field(window, row, col, maximum, text);
    if (!edit) return 0;

    cursor_visible(1);
    char typed[FIELD_MAX + 1];
    int count = 0;
    int key;
    for (;;) {
        // Deleting back to nothing brings the old value onto the screen again.
        if (count == 0) show_field(window, row, col, maximum, text);
        wk_goto(window, row, col + count, 1);
        // read_key would refuse a paste, so the field reads with the function that passes it on.
        key = read_text_key();
        if (ends_input(key)) break;
        if (count == 0) {
            // The old value goes as soon as anything else is pressed.
            wk_goto(window, row, col, 0);
            wk_put_chars(window, ' ', maximum);
        }
        if (key == -SC_PASTE) {
            // A paste fills the field up to its length; a line break ends it.
            for (uint8_t code : paste_codes(platform.keyboard->take_paste())) {
                // With a maximum of 8 and 5 characters typed, a longer paste adds only 3.
                if (code == 0x0D || count >= maximum) break;
                if (code < 0x20 || code > 0x7E) continue;
                typed[count] = static_cast<char>(code);
                wk_goto(window, row, col + count, 0);
                wk_put_char(window, code);
                ++count;
            }
        } else if (key == KEY_BACKSPACE_PC || key == -SC_DEL) {
            if (count > 0) {
                --count;
                wk_goto(window, row, col + count, 0);
                wk_put_char(window, ' ');
            }
        } else if (key == KEY_CTRL_BACKSPACE) {
            // This empties the caller's text at once, so it stays empty even when Esc follows.
            text[0] = 0;
            count = 0;
        } else if (key >= 0x20 && key <= 0x7E) {
            if (count < maximum) {
                typed[count] = static_cast<char>(key);
                wk_goto(window, row, col + count, 0);
                wk_put_char(window, static_cast<uint8_t>(key));
                ++count;
            }
        }
    }
    cursor_visible(0);
    // Typed text is stored whichever key ended the input, Esc included, so the caller goes by the
    // returned key. text needs room for maximum + 1 bytes.
    if (count > 0) {
        std::memcpy(text, typed, static_cast<size_t>(count));
        text[count] = 0;
    }
    wk_set_attr(window, saved_attr);
    show_field(window, row, col, maximum, text);
    return key;
}
