// The on-screen help and the page viewer. The help keeps no state between
// calls; the two viewers remember the page they showed last.
#include "help_viewer.h"

#include <cstring>

#include "platform/key_codes.h"
#include "platform/window_kit.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/help_text.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/status.h"
#include "ui/windows.h"

// Shows topics of the text files in a header window and a page window and loops on keys until one
// ends it. help_viewer picks the next topic from the key pressed, while page_viewer steps through
// index entries from 2 upward. Both read through show_topic into the one ed.topic_text buffer, so
// each topic replaces the one before, and both leave through back_to_chart.
static const char goto_prompt[] = "Go to page ";
static const border_def goto_border = {ATTR_HIGHLIGHT, {' ', ' ', ' ', ' ', ' ', ' '}};

// Neither viewer closes its header or page window; the chart's own windows are opened again and
// redrawn instead.
static void back_to_chart() {
    wk_open(&ed.status_window);
    wk_open(&ed.position_window);
    show_status(0);
    show_position();
    refresh_view();
}

// The help code of a key: Enter 0 (follow the link), the keys with topics of
// their own as they are, other typing keys Space, extended keys their scan
// code.
static int help_code(int key) {
    if (key == KEY_ENTER) return 0;
    if (key >= 0) {
        if (key == KEY_BACKSPACE_PC || key == KEY_TAB || key == KEY_ESC || key == KEY_SPACE) return key;
        return KEY_SPACE;
    }
    return -key;
}

void help_viewer(int first_topic) {
    int params[TOPIC_PARAMS];
    wk_open(&ed.header_window);
    show_topic(help_topic_offset(topic_of(MSG_HELP_HEADER)), ed.topic_text, params, ed.help_file, &ed.header_window);
    wk_open(&ed.page_window);
    // read_key hands out a pushed-back key first, so a leftover one would be taken as the first
    // choice here.
    ed.pending_key = 0;

    int topic = first_topic;
    int previous = 0;
    int have_previous = 0;
    for (;;) {
        int link = show_topic(help_topic_offset(topic), ed.topic_text, params, ed.help_file, &ed.page_window);
        // A positive parameter 0 is the topic's link. Enter leaves topic at that link, or shows
        // the same topic again when there is none; another key overrides it below.
        if (link > 0) topic = link;
        int key = read_key();
        // The second press in a row is pushed back, so the first read after the help gets it as a
        // command. Enter and function_key(1, 1) are exempt and can be repeated inside the help.
        if (have_previous && key == previous && key != KEY_ENTER && key != function_key(1, 1)) {
            ed.pending_key = key;
            break;
        }
        previous = key;
        have_previous = 1;
        int code = help_code(key);
        if (code == KEY_ESC) break;
        if (code != 0) topic = key_topic(code);
    }
    back_to_chart();
}

// page points into the editor's state, which is how the last page outlives the call; highest is
// the last valid subscript of index.
struct viewer_file {
    FILE* file;
    int32_t* index;
    int* page;
    int highest;
};

static viewer_file viewer_for(int which) {
    if (which == 0) return {ed.tutorial_file, ed.tutorial_index, &ed.tutorial_page, TUTORIAL_TOPICS};
    return {ed.printer_info_file, ed.printer_index, &ed.printer_page, PRINTER_TOPICS};
}

// "Go to page " and up to two digits. Returns the number, or -1 after Esc.
static int ask_page() {
    int width = static_cast<int>(std::strlen(goto_prompt)) + 6;
    text_window goto_window;
    wk_define(&goto_window, 21, 77 - width + 1, 23, 77, 1, 1, &goto_border, ATTR_HIGHLIGHT, ATTR_HIGHLIGHT, 1);
    wk_open(&goto_window);
    wk_goto(&goto_window, 0, 0, 0);
    wk_write(&goto_window, goto_prompt);
    int start = goto_window.col;
    char digits[3] = {0, 0, 0};
    int count = 0;
    cursor_visible(1);
    wk_place_hardware_cursor(&goto_window);
    int key = 0;
    for (;;) {
        key = read_key();
        if (key == KEY_ENTER || key == KEY_ESC) break;
        if (key >= '0' && key <= '9' && count < 2) {
            digits[count++] = static_cast<char>(key);
        } else if ((key == KEY_BACKSPACE_PC || key == -SC_DEL) && count > 0) {
            digits[--count] = 0;
        } else {
            continue;
        }
        wk_goto(&goto_window, 0, start, 0);
        wk_write(&goto_window, digits);
        wk_write(&goto_window, "  ");
        wk_goto(&goto_window, 0, start + count, 1);
    }
    cursor_visible(0);
    wk_close(&goto_window);
    // -1 keeps Esc apart from Enter without digits, which returns 0.
    if (key == KEY_ESC) return -1;
    int number = 0;
    for (int i = 0; i < count; ++i) number = number * 10 + (digits[i] - '0');
    return number;
}

// An offset of 0 marks a topic the file does not have; entry 1, the header, is not a page.
static int topic_exists(const viewer_file& v, int page) { return page >= 2 && page <= v.highest && v.index[page] != 0; }

int page_viewer(int which, int page_selection) {
    viewer_file v = viewer_for(which);
    int params[TOPIC_PARAMS];
    int& page = *v.page;
    wk_open(&ed.header_window);
    show_topic(v.index[1], ed.topic_text, params, v.file, &ed.header_window);
    wk_open(&ed.page_window);

    int show = 1;
    int key = 0;
    for (;;) {
        if (show) show_topic(v.index[page], ed.topic_text, params, v.file, &ed.page_window);
        key = read_key();
        if (key == KEY_ESC) break;
        show = 1;
        if (key == function_key(10) && page_selection) {
            // Page n is index entry n + 1: 5 gives entry 6, and an empty answer gives 1, which is
            // raised to 2 below.
            int number = ask_page();
            if (number < 0)
                show = 0;
            else
                page = number + 1;
        } else if (key == -SC_END) {
            page = v.highest;
        } else if (key == -SC_HOME) {
            page = 2;
        } else if (key == -SC_PGUP || key == -SC_UP || key == KEY_BACKSPACE_PC) {
            page = page - 1 < 2 ? v.highest : page - 1;
        } else {
            page = topic_exists(v, page + 1) ? page + 1 : 2;
        }
        // The page must end on an entry that has a topic: 99 typed in the tutorial gives 100, is
        // cut to 60, then walks down past the zero entries. Going back from entry 2 finds the last
        // page the same way.
        if (page > v.highest) page = v.highest;
        while (page > 2 && v.index[page] == 0) --page;
        if (page < 2) page = 2;
    }
    ed.status_slots[0] = 1;
    back_to_chart();
    return key;
}
