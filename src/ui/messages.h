// Message boxes, hint tones with their explanations, and the welcome page.
// Every message is a topic of the help text (called by its name, from
// ui/help_topics.h); topic_of maps key codes (0-0x84, through the command
// table) and message numbers (0x85-0xCB) to topics.
#pragma once
#include <cstdint>

struct text_window;

enum { FIRST_MESSAGE = 0x85, TOPIC_TABLE_SIZE = 204 };

enum message_number {
    MSG_QUIT = 0x8C,
    MSG_NOTHING_TO_MOVE = 0x8F,
    MSG_SHOOT_OUTSIDE_LINE_MODE = 0x90,
    MSG_JUSTIFY_NO_BOX = 0x91,
    MSG_JOIN_FAILED = 0x92,
    MSG_ERASE_BOX_FAILED = 0x93,
    MSG_CLEAR = 0x94,
    MSG_SETTINGS = 0x97,
    MSG_ERASE_GROUP_FAILED = 0x98,
    MSG_HELP_HEADER = 0xA0,
    MSG_DISK_ERROR_BASE = 0xAA,
    MSG_DRAW_BOX_FAILED = 0xB3,
    MSG_WELCOME = 0xB5,
    MSG_CANNOT_MOVE = 0xB6,
    MSG_CANNOT_DRAW = 0xB9,
    MSG_CANNOT_ERASE = 0xBB,
    MSG_NOTHING_TO_UNDO = 0xBD,
    MSG_NOTHING_TO_REDO = 0xBE,
    MSG_NOTHING_MARKED = 0xC2,
    MSG_NOTHING_TO_PASTE = 0xC3,
    MSG_PASTE_AREA_TAKEN = 0xC4,
    MSG_RECT_CANNOT_MOVE = 0xC5,
    MSG_NOT_FOUND = 0xC6,
    MSG_JOINED_NOTHING_TO_MOVE = 0xC7,
    MSG_JOINED_NO_ROOM = 0xC8,
    MSG_JOINED_CROSSING = 0xC9,
    MSG_JOINED_CANNOT_JOIN = 0xCA,
    MSG_BOX_CANNOT_WIDEN = 0xCB,
};

// The on-screen help's topic of a key code: its command's topic, else the
// help's first page.
int key_topic(int code);
// The topic of a key code or a message number, the help's first page
// outside both.
int topic_of(int index);
// Shows a help topic in a window; returns its parameter 0.
int show_help_topic(int topic, text_window* window);
// The topic in the message window until a key (the required one, when not 0)
// is pressed; the key.
int message_box(int topic, int required_key);
// A question whose yes replaces or erases: the same box, but its answer is
// only a key pressed once it is shown (see read_answer_key).
int question_box(int topic);
int hint_beep(int message);
void show_welcome(int show);
