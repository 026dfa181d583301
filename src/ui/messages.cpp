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
#include "ui/help_viewer.h"
#include "ui/keys.h"
#include "ui/system.h"
#include "ui/windows.h"

struct topic_entry {
    uint8_t index;
    uint8_t topic;
};

// The program's messages; the keys' topics are in the command table.
static constexpr topic_entry listed_topics[] = {
    {0x89, 93}, {0x8A, 94}, {0x8B, 69}, {0x8C, 40}, {0x8D, 70}, {0x8E, 71}, {0x8F, 72}, {0x90, 73}, {0x91, 74},
    {0x92, 75}, {0x93, 76}, {0x94, 39}, {0x95, 56}, {0x96, 60}, {0x97, 61}, {0x98, 77}, {0x99, 62}, {0x9A, 63},
    {0x9B, 64}, {0x9C, 58}, {0x9D, 59}, {0x9E, 90}, {0xA0, 51}, {0xA1, 31}, {0xA2, 32}, {0xA3, 33}, {0xA4, 34},
    {0xA5, 35}, {0xA6, 57}, {0xA7, 78}, {0xA8, 79}, {0xA9, 50}, {0xAA, 49}, {0xAB, 41}, {0xAC, 42}, {0xAD, 43},
    {0xAE, 44}, {0xAF, 45}, {0xB0, 46}, {0xB1, 47}, {0xB2, 48}, {0xB3, 82}, {0xB4, 6}, {0xB5, 80}, {0xB6, 83},
    {0xB7, 87}, {0xB8, 85}, {0xB9, 86}, {0xBB, 88}, {0xBC, 89}, {0xBD, 98}, {0xBE, 99},
    {0xBF, 68}, {0xC0, 91}, {0xC1, 100},
};

struct built_topic_table {
    uint8_t topics[TOPIC_TABLE_SIZE];
    constexpr built_topic_table() : topics() {
        for (int i = 0; i < TOPIC_TABLE_SIZE; ++i) topics[i] = 1;
        for (const topic_entry& e : listed_topics) topics[e.index] = e.topic;
    }
};
static constexpr built_topic_table built_topics;

int key_topic(int code) {
    const command_info* command = find_command(code);
    return command && command->help_topic != NO_HELP_TOPIC ? command->help_topic : 1;
}

int topic_of(int index) {
    if (index < 0 || index >= TOPIC_TABLE_SIZE) return 1;
    return index < FIRST_MESSAGE ? key_topic(index) : built_topics.topics[index];
}

int show_help_topic(int topic, text_window* window) {
    int params[TOPIC_PARAMS];
    return show_topic(help_topic_offset(topic), ed.topic_text, params, ed.help_file, window);
}

static int box_of_topic(int topic, int required_key, int (*first_key)()) {
    wk_open(&ed.message_window);
    show_help_topic(topic, &ed.message_window);
    int key = first_key();
    while (required_key && key != required_key && !platform.keyboard->closed()) {
        error_tone(ERROR_TONE);
        key = read_key();
    }
    refresh_view();
    return key;
}

int message_box(int topic, int required_key) { return box_of_topic(topic, required_key, read_key); }

int question_box(int topic) { return box_of_topic(topic, 0, read_answer_key); }

int hint_beep(int message) {
    error_tone(ERROR_TONE);
    if (message > 0 && novice_mode(ed.doc) > 0) return message_box(topic_of(message), 0x1B);
    return 0;
}

void show_welcome(int show) {
    if (!show) {
        refresh_view();
        return;
    }
    wk_open(&ed.page_window);
    show_help_topic(topic_of(MSG_WELCOME), &ed.page_window);
}
