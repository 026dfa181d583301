// Message boxes, hints and the welcome page.
#include "messages.h"

#include <cstdio>

#include "chart/grid.h"
#include "chart/settings.h"
#include "platform/devices.h"
#include "ui/cursor.h"
#include "ui/help_text.h"
#include "ui/help_viewer.h"
#include "ui/keys.h"
#include "ui/system.h"
#include "ui/windows.h"

struct topic_entry {
    uint8_t index;
    uint8_t topic;
};

// Keys explained by the on-screen help, then the program's messages.
static constexpr topic_entry listed_topics[] = {
    {0x08, 2}, {0x09, 3}, {0x20, 5}, {0x3B, 7}, {0x3C, 10}, {0x3D, 11}, {0x3E, 12}, {0x3F, 13}, {0x40, 14},
    {0x41, 37}, {0x42, 15}, {0x43, 26}, {0x44, 8}, {0x47, 16}, {0x48, 67}, {0x49, 67}, {0x4B, 67}, {0x4D, 67},
    {0x50, 67}, {0x51, 67}, {0x73, 67}, {0x74, 67}, {0x52, 19}, {0x53, 20}, {0x55, 22}, {0x56, 92}, {0x57, 17},
    {0x58, 95}, {0x5B, 27}, {0x5C, 65}, {0x5D, 29}, {0x5E, 25}, {0x5F, 23}, {0x60, 92}, {0x65, 9}, {0x67, 52},
    {0x68, 81}, {0x69, 24}, {0x6F, 36}, {0x77, 84},
    {0x89, 93}, {0x8A, 94}, {0x8B, 69}, {0x8C, 40}, {0x8D, 70}, {0x8E, 71}, {0x8F, 72}, {0x90, 73}, {0x91, 74},
    {0x92, 75}, {0x93, 76}, {0x94, 39}, {0x95, 56}, {0x96, 60}, {0x97, 61}, {0x98, 77}, {0x99, 62}, {0x9A, 63},
    {0x9B, 64}, {0x9C, 58}, {0x9D, 59}, {0x9E, 90}, {0xA0, 51}, {0xA1, 31}, {0xA2, 32}, {0xA3, 33}, {0xA4, 34},
    {0xA5, 35}, {0xA6, 57}, {0xA7, 78}, {0xA8, 79}, {0xA9, 50}, {0xAA, 49}, {0xAB, 41}, {0xAC, 42}, {0xAD, 43},
    {0xAE, 44}, {0xAF, 45}, {0xB0, 46}, {0xB1, 47}, {0xB2, 48}, {0xB3, 82}, {0xB4, 6}, {0xB5, 80}, {0xB6, 83},
    {0xB7, 87}, {0xB8, 85}, {0xB9, 86}, {0xBB, 88}, {0xBC, 89},
};

struct built_topic_table {
    uint8_t topics[TOPIC_TABLE_SIZE];
    constexpr built_topic_table() : topics() {
        for (int i = 0; i < TOPIC_TABLE_SIZE; ++i) topics[i] = 1;
        for (const topic_entry& e : listed_topics) topics[e.index] = e.topic;
    }
};
static constexpr built_topic_table built_topics;

const uint8_t topic_table[TOPIC_TABLE_SIZE] = {
#define T8(b) built_topics.topics[b], built_topics.topics[b + 1], built_topics.topics[b + 2], built_topics.topics[b + 3], \
              built_topics.topics[b + 4], built_topics.topics[b + 5], built_topics.topics[b + 6], built_topics.topics[b + 7]
    T8(0), T8(8), T8(16), T8(24), T8(32), T8(40), T8(48), T8(56), T8(64), T8(72), T8(80), T8(88), T8(96),
    T8(104), T8(112), T8(120), T8(128), T8(136), T8(144), T8(152), T8(160), T8(168), T8(176), T8(184), T8(192),
    built_topics.topics[200], built_topics.topics[201],
#undef T8
};

int topic_of(int index) { return (index >= 0 && index < TOPIC_TABLE_SIZE) ? topic_table[index] : 1; }

int show_help_topic(int topic, text_window* window) {
    int params[TOPIC_PARAMS];
    return show_topic(help_topic_offset(topic), topic_text, params, help_file, window);
}

int message_box(int topic, int required_key) {
    wk_open(&message_window);
    show_help_topic(topic, &message_window);
    int key = read_key();
    while (required_key && key != required_key && !platform.keyboard->closed()) {
        error_tone(ERROR_TONE);
        key = read_key();
    }
    refresh_view();
    return key;
}

int hint_beep(int message) {
    error_tone(ERROR_TONE);
    if (message > 0 && novice_mode() > 0) return message_box(topic_of(message), 0x1B);
    return 0;
}

void show_welcome(int show) {
    if (!show) {
        refresh_view();
        return;
    }
    wk_open(&page_window);
    show_help_topic(topic_of(MSG_WELCOME), &page_window);
}
