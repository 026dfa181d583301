// The devices in use: `platform` points at a keyboard, a clock, a speaker
// and a clipboard (device_kinds.h), a terminal's or the headless ones it holds and starts
// with, and has the drives' free space, what a change of the screen's size
// calls, and the emulated text screen (text_screen.h), which both kinds share.
#pragma once
#include <cstdint>

#include "device_kinds.h"
#include "headless.h"
#include "text_screen.h"

struct platform_devices {
    // The headless devices, dos_free_space, no redraw and a blank screen. Out
    // of line, so that the object is set up at start-up: written out by the
    // compiler, its screen and scripts would be half a megabyte of zeros in
    // the program file.
    platform_devices();
    keyboard_device* keyboard;
    clock_device* clock;
    speaker_device* speaker;
    clipboard_device* clipboard;
    // How a writer learns the free bytes of a drive (-1: not ready):
    // dos_free_space, unless a test stands for a full disk.
    long long (*free_space)(int letter);
    // Called after the screen's size changed (text_screen_resize), by the
    // device that saw the change; the program redraws there. Null: nothing.
    void (*screen_resized)();
    // The cells the program shows, its video mode and cursor: one screen,
    // whichever devices read and present it.
    text_screen_state screen;
    // The devices without a terminal that the pointers start at; a test
    // scripts and reads them here (headless_install empties them).
    headless_devices headless;
};

extern platform_devices platform;

// Waits until the clock has ticked this many times.
void delay_ticks(uint16_t ticks);
