// The small device interfaces the program uses in place of the PC's BIOS:
// keyboard, clock ticks, speaker. A terminal and a headless implementation
// of each exist; `platform` points at the ones in use, with the drives'
// free space and what a change of the screen's size calls, and holds the
// emulated text screen (text_screen.h), which both kinds share.
#pragma once
#include <cstdint>
#include <string>

#include "mouse_event.h"
#include "text_screen.h"

struct keyboard_device {
    virtual ~keyboard_device() = default;
    // Wait for a key: ASCII code, or minus the BIOS scan code. Shows the
    // screen first where there is one. Returns Esc (0x1B) once closed.
    virtual int read_key() = 0;
    // 1 when a key is waiting (no wait). Where there is a screen, a long
    // command that polls this keeps it up to date.
    virtual int key_waiting() = 0;
    // Drop every key waiting.
    virtual void flush() = 0;
    // 1 once input has ended for good (end of a script, hang-up, signal).
    virtual int closed() = 0;
    // The text of the paste key read last (UTF-8, as the terminal sent it).
    virtual std::string take_paste() { return {}; }
    // The event of the mouse key (-SC_MOUSE) read last; no event before one.
    virtual mouse_event take_mouse() { return {}; }
};

struct clock_device {
    virtual ~clock_device() = default;
    // BIOS time-of-day tick count, about 18.2 per second.
    virtual uint32_t ticks() = 0;
    // Called while waiting for the tick count to change: sleep a little
    // (and show the screen) or, headless, advance time.
    virtual void idle() = 0;
    // Today's date in local time.
    virtual void today(int* year, int* month, int* day) = 0;
    // Current time of day.
    virtual void now(int* hour, int* minute, int* second) = 0;
};

struct speaker_device {
    virtual ~speaker_device() = default;
    // The speaker sounds at this frequency for this many ticks (the caller waits).
    virtual void sound(int frequency, int ticks) = 0;
    // An audible signal that a terminal can give: the bell.
    virtual void bell() = 0;
};

struct platform_devices {
    keyboard_device* keyboard;
    clock_device* clock;
    speaker_device* speaker;
    // How a writer learns the free bytes of a drive (-1: not ready):
    // dos_free_space, unless a test stands for a full disk.
    long long (*free_space)(int letter);
    // Called after the screen's size changed (text_screen_resize), by the
    // device that saw the change; the program redraws there. Null: nothing.
    void (*screen_resized)();
    // The cells the program shows, its video mode and cursor: one screen,
    // whichever devices read and present it.
    text_screen_state screen;
};

extern platform_devices platform;

// Waits until the clock has ticked this many times.
void delay_ticks(uint16_t ticks);
