// Status lines, position display and banners.
#include "status.h"

#include <cstdio>
#include <cstring>

#include "ui/editor.h"
#include "ui/view.h"
#include "ui/windows.h"

// Keeps six status slots, three on each of the two top lines, and draws them from the editor's own
// copies of the texts below. status_fill makes those copies, so it has to run before anything is
// shown. The paste and find notes rewrite a copy, point the third slots (indexes 2 and 5) at it
// and set status_dirty instead of drawing. Banners bypass the slots and write straight to the
// window, which is why show_status(0) can bring the earlier texts back.
static const char* const status_words[STATUS_TEXT_COUNT] = {
    "",
    "      F1 for Menu",
    "Shift-F1 for Help",
    " Draw lines w/cursor",
    " Erase lines w/cursor",
    "       F8 Lines \xC4\xC4\xC4\xC4",
    " Shift-F8 Boxes \xC4\xC4\xC4\xC4",
    " Cursor: Shoot line",
    " Cursor: Unshoot line",
    " Move w/cursor keys",
    " Press END when done",
    " \x18" "F1 for tutorial",
    "    Press any key",
    "       to stop",
    " Press ESC if done",
    " Press ENTER if done",
    "        ERROR",
    "",  // how many characters of a paste did not fit: written in by show_paste_note
    " did not fit",
    " Mark w/cursor keys",
    " Ctrl-C/X, Del or F5",
    " Not found:",
    "",  // the text looked for: written in by show_find_note
    " Move, lines joined",
};

void status_fill(editor& e) {
    for (int i = 0; i < STATUS_TEXT_COUNT; ++i) {
        // Each text is 21 characters, space padded, then the separator.
        std::snprintf(e.status_texts[i], sizeof e.status_texts[i], "%-21s\xB3", status_words[i]);
    }
}

// An index out of range falls back to text 0, which is blank, so a bad slot number shows an empty
// field.
static const char* status_text(int index) {
    return (index >= 0 && index < STATUS_TEXT_COUNT) ? ed.status_texts[index] : ed.status_texts[0];
}

// Mode 0 draws the stored slots, 2 the six texts given, 3 six blanks; other modes draw nothing.
// Modes 2 and 3 leave the stored slots alone, so a later mode 0 undoes them.
void show_status(int mode, int t1, int t2, int t3, int t4, int t5, int t6) {
    int shown[6];
    if (mode == 0) {
        std::memcpy(shown, ed.status_slots, sizeof shown);
    } else if (mode == 2) {
        const int given[6] = {t1, t2, t3, t4, t5, t6};
        std::memcpy(shown, given, sizeof shown);
    } else if (mode == 3) {
        std::memset(shown, 0, sizeof shown);
    } else {
        return;
    }
    for (int line = 0; line < 2; ++line) {
        wk_goto(&ed.status_window, line, 0, 0);
        for (int i = 0; i < 3; ++i) wk_write(&ed.status_window, status_text(shown[line * 3 + i]));
    }
}

void show_position() {
    char text[40];
    std::snprintf(text, sizeof text, "Row %-3d\nCol %-3d\n", ed.cursor_row, ed.cursor_col);
    wk_goto(&ed.position_window, 0, 0, 0);
    wk_write(&ed.position_window, text);
}

void show_banner(int show, int blank_first, const char* line1, const char* line2) {
    if (!show) {
        show_status(0);
        return;
    }
    // The blanks go out in the normal attribute, before the banner attribute is set, so the first
    // two slots don't take it.
    if (blank_first) show_status(3);
    int saved = ed.status_window.attr;
    wk_set_attr(&ed.status_window, ATTR_BANNER);
    const char* lines[2] = {line1 ? line1 : "", line2 ? line2 : ""};
    for (int row = 0; row < 2; ++row) {
        char cut[22];
        // The cut to 21 characters keeps the centring offset from going negative and the copy
        // inside field. "W A I T" has 7 characters, so it starts at (21 - 7) / 2 = 7.
        std::snprintf(cut, sizeof cut, "%.21s", lines[row]);
        int len = static_cast<int>(std::strlen(cut));
        char field[22];
        std::memset(field, ' ', 21);
        field[21] = 0;
        std::memcpy(field + (21 - len) / 2, cut, static_cast<size_t>(len));
        // Column 44 is the third slot, after two of 22 characters; the 21 written stop short of
        // its separator.
        wk_goto(&ed.status_window, row, 44, 0);
        wk_write(&ed.status_window, field);
    }
    wk_set_attr(&ed.status_window, saved);
}

void show_paste_note(int left_out) {
    char words[40];
    std::snprintf(words, sizeof words, " %d character%s", left_out, left_out == 1 ? "" : "s");
    std::snprintf(ed.status_texts[STATUS_LEFT_OUT], sizeof ed.status_texts[STATUS_LEFT_OUT], "%-21.21s\xB3", words);
    ed.status_slots[2] = STATUS_LEFT_OUT;
    ed.status_slots[5] = STATUS_DID_NOT_FIT;
    ed.status_dirty = 1;
}

void end_paste_note() {
    // Another text may have taken the slot since; then it stays.
    if (ed.status_slots[2] != STATUS_LEFT_OUT) return;
    ed.status_slots[2] = 0;
    ed.status_slots[5] = 0;
    ed.status_dirty = 1;
}

void show_find_note(const char* wanted) {
    char words[40];
    std::snprintf(words, sizeof words, " %.20s", wanted);
    // One space and at most 20 characters of the text fill the 21 of a slot.
    std::snprintf(ed.status_texts[STATUS_WANTED], sizeof ed.status_texts[STATUS_WANTED], "%-21.21s\xB3", words);
    ed.status_slots[2] = STATUS_NOT_FOUND;
    ed.status_slots[5] = STATUS_WANTED;
    ed.status_dirty = 1;
}

void end_find_note() {
    if (ed.status_slots[2] != STATUS_NOT_FOUND) return;
    ed.status_slots[2] = 0;
    ed.status_slots[5] = 0;
    ed.status_dirty = 1;
}

void please_wait(int show) { show_banner(show, 1, "P L E A S E", "W A I T"); }

int cycle_line_type(int current, int status_text_index) {
    int type = current + 1;
    if (type > 2) type = 0;
    static const char samples[3] = {'\xC4', '\xCD', '\xFA'};
    // The sample is characters 16 to 19 of the F8 texts, overwritten in the editor's copy. With an
    // index out of range the type still advances.
    if (status_text_index >= 0 && status_text_index < STATUS_TEXT_COUNT)
        for (int i = 16; i < 20; ++i) ed.status_texts[status_text_index][i] = samples[type];
    ed.status_dirty = 1;
    return type;
}
