// Devices without a terminal, for tests and benchmarks: a scripted keyboard,
// a clock that never sleeps (each wait advances it one tick), a speaker that
// records what it sounded, a clipboard that keeps what it was given, and a
// fixed date.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "device_kinds.h"
#include "text_screen.h"

enum { HEADLESS_MAX_KEYS = 8192, HEADLESS_MAX_TONES = 4096 };

struct scripted_key {
    int key;
    int typed_ahead;  // 1: already in the keyboard buffer, so a flush drops it
    int rows = 0;     // a resize of the screen to rows x cols in place of a key
    int cols = 0;
};

struct headless_keyboard : keyboard_device {
    scripted_key keys[HEADLESS_MAX_KEYS];
    int count = 0;
    int next = 0;
    int ended = 0;
    // The screen as it was when the program first waited past the script's end.
    text_screen_state screen_at_end;
    // Called once when the program first waits past the script's end, before
    // input ends: a test waits there for a signal, as a program waiting for a
    // key would.
    void (*at_end)() = nullptr;
    // The texts of the paste keys scripted, in order, and the one read last.
    std::deque<std::string> pastes;
    std::string last_paste;
    // The events of the mouse keys scripted, in order, and the one read last.
    std::deque<mouse_event> mice;
    mouse_event last_mouse{};
    int read_key() override;
    std::string take_paste() override { return last_paste; }
    mouse_event take_mouse() override { return last_mouse; }
    int key_waiting() override;
    void flush() override;
    int closed() override { return ended; }
};

struct recorded_tone {
    int frequency;
    int ticks;
};

struct headless_clock : clock_device {
    uint32_t tick_count = 0;
    int year = 1988, month = 3, day = 7;
    int hour = 10, minute = 30, second = 0;
    uint32_t ticks() override { return tick_count; }
    void idle() override { ++tick_count; }
    void today(int* y, int* m, int* d) override { *y = year; *m = month; *d = day; }
    void now(int* h, int* mi, int* s) override { *h = hour; *mi = minute; *s = second; }
};

struct headless_speaker : speaker_device {
    recorded_tone tones[HEADLESS_MAX_TONES];
    int count = 0;
    int bells = 0;
    void sound(int frequency, int ticks) override;
    void bell() override { ++bells; }
};

struct headless_clipboard : clipboard_device {
    std::vector<std::string> texts;  // every text put, in order
    void put_text(const std::string& utf8) override { texts.push_back(utf8); }
};

// The four together, held by platform (devices.h) as platform.headless: a
// test empties them all at once (headless_install) and reaches each there.
struct headless_devices {
    headless_keyboard keys;
    headless_clock time;
    headless_speaker sound;
    headless_clipboard clip;
};

// Point `platform` at the headless devices, emptied.
void headless_install();
// Script keys: pressed when the program waits for them, or typed ahead.
void headless_push_key(int key);
void headless_push_ahead(int key);
void headless_push_text(const char* text);
// A paste of this text (UTF-8), as one key.
void headless_push_paste(const std::string& text);
// The terminal resized to rows x cols at this point of the script: done when
// the program next reads a key or looks for one.
void headless_push_resize(int rows, int cols);
// A mouse key with its event: kind a mouse_kind, at a screen cell.
void headless_push_mouse(int kind, int row, int col);
void headless_push_mouse(const mouse_event& event);
