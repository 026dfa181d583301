// The device interfaces the program uses in place of the PC's BIOS:
// keyboard, clock ticks, speaker, and the system clipboard of today's desktops. The terminal (terminal.h) and the headless
// devices (headless.h) implement them; devices.h says which are in use.
#pragma once
#include <cstdint>
#include <string>

#include "mouse_event.h"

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

struct clipboard_device {
    virtual ~clipboard_device() = default;
    // Text, UTF-8, for the desktop's clipboard, where the terminal passes it
    // on; elsewhere nothing happens.
    virtual void put_text(const std::string& utf8) = 0;
};
