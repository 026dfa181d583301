// The settings dialog. The help topic holds the labels and names the run of
// entries (parameters 1 and 2), the window row of the first (parameter 3) and
// the topic of the header lines (parameter 4).
#include "settings_dialog.h"

#include <cstdio>

#include "chart/chart.h"
#include "chart/settings.h"
#include "platform/key_codes.h"
#include "print/printer_defs.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/help_text.h"
#include "ui/keys.h"
#include "ui/status.h"
#include "ui/system.h"
#include "ui/windows.h"

// Edits a run of the settings table in place, on a page whose layout comes from a help topic. Each
// round marks the current row, lets edit_number or edit_choice collect a working value and the key
// that ended the field, and stores the value once it passes the entry's range check. That key then
// picks the next row or leaves the dialog. Values are stored field by field, so Esc leaves but
// keeps what was entered, the current field included.
enum { VALUE_COL = 35, POINTER_COL = 55, FIELD_COL = 56, RANGE_COL = 61, MAX_DIGITS = 4 };

static void write_at(int row, int col, const char* text, int attr) {
    wk_set_attr(&ed.page_window, attr);
    wk_goto(&ed.page_window, row, col, 0);
    wk_write(&ed.page_window, text);
    wk_set_attr(&ed.page_window, ATTR_NORMAL);
}

// Both forms are right-aligned in 19 columns, 35 to 53, so a short value wipes out a longer one
// and stays clear of the pointer at 55.
static void show_value(int entry, int value, int row) {
    char text[40];
    const setting_entry& e = ed.doc.settings[entry];
    if (e.kind == 0)
        std::snprintf(text, sizeof text, "%19d", value);
    else
        std::snprintf(text, sizeof text, "%19.19s", choice_text(e.kind, value, printers.choices));
    write_at(row, VALUE_COL, text, ATTR_NORMAL);
}

// Both editors return these keys unhandled; settings_dialog decides where they lead.
static int ends_field(int key) {
    return key == KEY_ENTER || key == -SC_DOWN || key == -SC_UP || key == -SC_END || key == KEY_ESC;
}

// Edits one number field; returns the key that ended it, with the working value.
static int edit_number(int entry, int row, int* working) {
    char text[40];
    std::snprintf(text, sizeof text, "(%d-%d)", ed.doc.settings[entry].minimum, ed.doc.settings[entry].maximum);
    write_at(row, RANGE_COL, text, ATTR_NORMAL);
    write_at(row, FIELD_COL, "    ", ATTR_HIGHLIGHT);
    *working = ed.doc.settings[entry].value;
    // typed starts at 0 while the working value is still the stored one, so leaving the field
    // untouched keeps the setting. Once a digit has been typed and erased again, the working value
    // is 0, not the old value.
    int digits = 0, typed = 0;
    cursor_visible(1);
    for (;;) {
        wk_goto(&ed.page_window, row, FIELD_COL + digits, 1);
        int key = read_key();
        if (ends_field(key)) return key;
        // Four digits cap the number at 9999, which fits the int16_t it is stored in; a fifth gets
        // the error tone.
        if (key >= '0' && key <= '9' && digits < MAX_DIGITS) {
            typed = typed * 10 + (key - '0');
            char digit[2] = {static_cast<char>(key), 0};
            write_at(row, FIELD_COL + digits, digit, ATTR_HIGHLIGHT);
            ++digits;
            *working = typed;
        } else if ((key == KEY_BACKSPACE_PC || key == -SC_DEL) && digits > 0) {
            // Integer division drops the last digit: 125 becomes 12.
            --digits;
            typed /= 10;
            write_at(row, FIELD_COL + digits, " ", ATTR_HIGHLIGHT);
            *working = typed;
        } else {
            error_tone(ERROR_TONE);
        }
    }
}

// Edits one choice field; returns the key that ended it, with the working value.
static int edit_choice(int entry, int row, int* working) {
    write_at(row, FIELD_COL, "Change with \x1B\x1A keys", ATTR_HIGHLIGHT);
    const setting_entry& e = ed.doc.settings[entry];
    *working = e.value;
    for (;;) {
        int key = read_key();
        if (ends_field(key)) return key;
        // Right and Left wrap: with a range of 0 to 2, Right from 2 gives 0 and Left from 0 gives
        // 2. The new value is shown at once but stored by the caller when the field ends.
        if (key == -SC_RIGHT) {
            *working = *working >= e.maximum ? e.minimum : *working + 1;
            show_value(entry, *working, row);
        } else if (key == -SC_LEFT) {
            *working = *working <= e.minimum ? e.maximum : *working - 1;
            show_value(entry, *working, row);
        } else {
            error_tone(ERROR_TONE);
        }
    }
}

int settings_dialog(int topic) {
    wk_open(&ed.header_window);
    wk_open(&ed.page_window);
    int params[TOPIC_PARAMS] = {0, 0, 0, 0, 0, 0};
    show_topic(help_topic_offset(topic), ed.topic_text, params, ed.help_file, &ed.page_window);
    // The header topic gets its own array, so its parameters cannot overwrite the entry run still
    // needed below.
    int unused[TOPIC_PARAMS];
    show_topic(help_topic_offset(params[4]), ed.topic_text, unused, ed.help_file, &ed.header_window);

    int first = params[1], last = params[2], first_row = params[3];
    // A topic naming entries outside the table edits nothing.
    if (first < 0 || last >= SETTINGS_COUNT || first > last) first = last = -1;
    // With first 4 and first_row 3, entry 6 lands on row 3 + 6 - 4 = 5.
    for (int e = first; e >= 0 && e <= last; ++e) show_value(e, ed.doc.settings[e].value, first_row + e - first);

    // The result when there is nothing to edit and the loop below never runs.
    int key = KEY_ESC;
    int current = first;
    while (current >= 0) {
        int row = first_row + current - first;
        write_at(row, POINTER_COL, "\x11", ATTR_NORMAL);
        int working;
        key = ed.doc.settings[current].kind == 0 ? edit_number(current, row, &working)
                                                     : edit_choice(current, row, &working);
        cursor_visible(0);
        setting_entry& e = ed.doc.settings[current];
        // A rejected value leaves current as it is, whichever key ended the field, so even Esc or
        // End edits the same entry again, starting from its stored value.
        if (working < e.minimum || working > e.maximum) {
            error_tone(ERROR_TONE);
            show_value(current, e.value, row);
            continue;
        }
        e.value = static_cast<int16_t>(working);
        write_at(row, POINTER_COL, "                    ", ATTR_NORMAL);
        // edit_choice has already shown its value at each step; a typed number has so far appeared
        // in the entry field alone.
        if (e.kind == 0) show_value(current, e.value, row);
        if (key == -SC_END || key == KEY_ESC) break;
        // Enter and Down both go forward, and either direction wraps within first to last.
        if (key == -SC_UP)
            current = current == first ? last : current - 1;
        else
            current = current == last ? first : current + 1;
    }

    wk_open(&ed.status_window);
    wk_open(&ed.position_window);
    show_status(0);
    show_position();
    refresh_view();
    return key;
}
