// Message boxes, hints and the welcome page.
#include "messages.h"

#include <cstdio>

#include "chart/grid.h"
#include "chart/settings.h"
#include "platform/devices.h"
#include "ui/command_list.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/help_text.h"
#include "ui/help_topics.h"
#include "ui/help_viewer.h"
#include "ui/keys.h"
#include "ui/system.h"
#include "ui/windows.h"

// Maps key codes and message numbers to help topics and shows those topics in windows. Message
// numbers index a table built at compile time from a sparse list, while lower indexes are looked
// up as key codes in the command table. A box opens the message window, shows its topic, waits for
// a key and refreshes the view; hint_beep puts a tone before this and may skip the box, and the
// welcome page stays up until a second call.
struct topic_entry {
    uint8_t index;
    help_topic_number topic;
};

// The program's messages; the keys' topics are in the command table.
static constexpr topic_entry listed_topics[] = {
    {0x89, TOPIC_MOVE_CHART_BEFORE},
    {0x8A, TOPIC_MOVE_CHART_MARK},
    {0x8B, TOPIC_PRINT_TO_DISK_PAGE},
    {0x8C, TOPIC_QUIT_QUESTION},
    {0x8D, TOPIC_SAVE_PARTIAL_BEFORE},
    {0x8E, TOPIC_SAVE_PARTIAL_NO_GROUP},
    {0x8F, TOPIC_NOTHING_TO_MOVE},
    {0x90, TOPIC_SHOOT_OUTSIDE_LINE_MODE},
    {0x91, TOPIC_JUSTIFY_NO_BOX},
    {0x92, TOPIC_JOIN_FAILED},
    {0x93, TOPIC_ERASE_BOX_FAILED},
    {0x94, TOPIC_CLEAR_QUESTION},
    {0x95, TOPIC_PRINT_SETTINGS_PAGE},
    {0x96, TOPIC_VALUE_OUT_OF_RANGE},
    {0x97, TOPIC_SETTINGS_PAGE},
    {0x98, TOPIC_ERASE_GROUP_FAILED},
    {0x99, TOPIC_MAKE_PRETTY_SETTINGS_PAGE},
    {0x9A, TOPIC_MAKE_PRETTY_BEFORE},
    {0x9B, TOPIC_MAKE_PRETTY_AFTER},
    {0x9C, TOPIC_FILE_DIALOG_HEADER},
    {0x9D, TOPIC_FILE_DIALOG_PAGE},
    {0x9E, TOPIC_IMPORT_BEFORE},
    {0xA0, TOPIC_HELP_HEADER},
    {0xA1, TOPIC_GET_PARTIAL_BEFORE},
    {0xA2, TOPIC_GET_PARTIAL_SOURCE},
    {0xA3, TOPIC_GET_PARTIAL_NO_GROUP},
    {0xA4, TOPIC_GET_PARTIAL_PLACING},
    {0xA5, TOPIC_DOES_NOT_FIT},
    {0xA6, TOPIC_TITLES_PAGE},
    {0xA7, TOPIC_PRINT_BEFORE},
    {0xA8, TOPIC_PRINT_SETTINGS_NEXT},
    {0xA9, TOPIC_TITLES_HEADER},
    {0xAA, TOPIC_PRINT_PREVIEW},
    {0xAB, TOPIC_DISK_NO_NAME},
    {0xAC, TOPIC_DISK_CANNOT_OPEN},
    {0xAD, TOPIC_DISK_FULL},
    {0xAE, TOPIC_DISK_WRITE_FAILED},
    {0xAF, TOPIC_DISK_CANNOT_READ_OR_WRITE},
    {0xB0, TOPIC_DISK_DOES_NOT_FIT},
    {0xB1, TOPIC_DISK_CANNOT_USE},
    {0xB2, TOPIC_DISK_NOT_A_CHART},
    {0xB3, TOPIC_DRAW_BOX_FAILED},
    {0xB4, TOPIC_PRINT_LAST_SCREEN},
    {0xB5, TOPIC_WELCOME},
    {0xB6, TOPIC_CANNOT_MOVE},
    {0xB7, TOPIC_PRINTING_STOPPED},
    {0xB8, TOPIC_PRINTER_NOT_READY},
    {0xB9, TOPIC_CANNOT_DRAW},
    {0xBB, TOPIC_CANNOT_ERASE},
    {0xBC, TOPIC_PAGE_PAUSE},
    {0xBD, TOPIC_NOTHING_TO_UNDO},
    {0xBE, TOPIC_NOTHING_TO_REDO},
    {0xBF, TOPIC_AFRESH_BEFORE},
    {0xC0, TOPIC_AFRESH_AFTER},
    {0xC1, TOPIC_AFRESH_NO_TREE},
    {0xC2, TOPIC_NOTHING_MARKED},
    {0xC3, TOPIC_NOTHING_TO_PASTE},
    {0xC4, TOPIC_PASTE_AREA_TAKEN},
    {0xC5, TOPIC_RECT_CANNOT_MOVE},
    {0xC6, TOPIC_NOT_FOUND},
    {0xC7, TOPIC_JOINED_NOTHING_TO_MOVE},
    {0xC8, TOPIC_JOINED_NO_ROOM},
    {0xC9, TOPIC_JOINED_CROSSING},
    {0xCA, TOPIC_JOINED_CANNOT_JOIN},
    {0xCB, TOPIC_BOX_CANNOT_WIDEN},
};

// Fills each slot with the help's first page, then lets the listed entries overwrite theirs, so
// gaps such as 0x9F and 0xBA give that page. The size 204 is 0xCB + 1: a higher message number
// needs a larger table, and since the table is constexpr, an index past its end stops the build.
struct built_topic_table {
    uint8_t topics[TOPIC_TABLE_SIZE];
    constexpr built_topic_table() : topics() {
        for (int i = 0; i < TOPIC_TABLE_SIZE; ++i) topics[i] = TOPIC_HELP_FIRST_PAGE;
        for (const topic_entry& e : listed_topics) topics[e.index] = e.topic;
    }
};
static constexpr built_topic_table built_topics;

int key_topic(int code) {
    const command_info* command = find_command(code);
    return command && command->help_topic != NO_HELP_TOPIC ? command->help_topic : TOPIC_HELP_FIRST_PAGE;
}

int topic_of(int index) {
    if (index < 0 || index >= TOPIC_TABLE_SIZE) return TOPIC_HELP_FIRST_PAGE;
    // FIRST_MESSAGE is 0x85, so 0x84 still goes to the command table, while 0x85 reads the array.
    return index < FIRST_MESSAGE ? key_topic(index) : built_topics.topics[index];
}

// The parameters are dropped when this returns; settings_dialog calls show_topic directly because
// it needs them.
int show_help_topic(int topic, text_window* window) {
    int params[TOPIC_PARAMS];
    return show_topic(help_topic_offset(topic), ed.topic_text, params, ed.help_file, window);
}

// first_key supplies the first key alone; after a wrong one the loop goes on with read_key. With
// required_key 0, that first key ends the box.
static int box_of_topic(int topic, int required_key, int (*first_key)()) {
    wk_open(&ed.message_window);
    show_help_topic(topic, &ed.message_window);
    int key = first_key();
    // Closed input also ends the wait, so the key returned may then differ from the required one.
    while (required_key && key != required_key && !platform.keyboard->closed()) {
        error_tone(ERROR_TONE);
        key = read_key();
    }
    refresh_view();
    return key;
}

int message_box(int topic, int required_key) { return box_of_topic(topic, required_key, read_key); }

// No key is required, so the caller must decide which answers count as yes.
int question_box(int topic) { return box_of_topic(topic, 0, read_answer_key); }

// The tone sounds in either case. The box needs a positive message number and novice mode, and
// waits for Esc (0x1B); 0 means no box was shown.
int hint_beep(int message) {
    error_tone(ERROR_TONE);
    if (message > 0 && novice_mode(ed.doc) > 0) return message_box(topic_of(message), 0x1B);
    return 0;
}

// Showing the page does not wait for a key: the caller does that, then calls again with 0 to bring
// the view back.
void show_welcome(int show) {
    if (!show) {
        refresh_view();
        return;
    }
    wk_open(&ed.page_window);
    show_help_topic(topic_of(MSG_WELCOME), &ed.page_window);
}
