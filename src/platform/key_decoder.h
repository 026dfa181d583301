// Turns the bytes a terminal sends into PC key codes. A pure function of the
// bytes and the time they arrived: no terminal is needed to test it.
//
// Sequences come from a table (terminfo capabilities plus the xterm-style
// forms every modern terminal sends). A lone Esc is given out once no further
// byte has followed it within the escape delay. Whatever else a terminal sends
// on its own (reports, title and colour answers, control strings) is
// swallowed whole, however long, and never reaches the chart as typing.
// The one report kept is the mouse's (xterm's SGR form, which the terminal
// asks for): it comes out as the mouse key with its event beside it.
#pragma once
#include <cstdint>

#include "platform/mouse_event.h"

enum { KEY_TABLE_MAX = 512, KEY_SEQ_MAX = 15, DECODER_BUF_MAX = 64 };

struct key_sequence {
    char bytes[KEY_SEQ_MAX + 1];  // NUL-terminated
    int key;                      // key code it stands for
};

struct key_table {
    key_sequence entries[KEY_TABLE_MAX];
    int count;
};

// Looks up a terminfo string capability by name ("kf1", "kHOM5", ...);
// returns null when the terminal has none.
typedef const char* (*capability_lookup)(const char* name);

// Build the table: the capabilities found through lookup (may be null), then
// the xterm, VTE, tmux, screen, rxvt and Linux console forms not yet present.
void build_key_table(key_table* table, capability_lookup lookup);

struct key_decoder {
    uint8_t buf[DECODER_BUF_MAX];
    int len;
    long last_byte_ms;   // arrival time of the newest byte in buf
    int escape_delay_ms; // 25 unless the user sets ESCDELAY
    int prefix;          // state of the second-way prefix (Ctrl-F ...)
    // A sequence too long for buf leaves one refused key in it and the rest
    // of it is swallowed as it arrives: what is being swallowed (0 nothing).
    int tail;
    // The bytes that follow those fed last were already in the input: no
    // pause can come before them, so nothing held is given up meanwhile.
    int more_waiting;
    // The event of the mouse key decoder_next gave last.
    mouse_event mouse;
};

void decoder_init(key_decoder* d, int escape_delay_ms);
// The bytes of one read, arrived at now_ms. more_waiting: the input already
// holds the bytes that follow (the read was cut short, not the sending), so
// that no pause can come before them, however late they are read.
void decoder_feed(key_decoder* d, const uint8_t* bytes, int n, long now_ms, bool more_waiting = false);
// Bytes decoder_feed can take without dropping any. When more arrive than
// fit, a sequence too long to be any key, unfinished at the end of buf,
// makes room by becoming its one refused key; else the oldest keys in buf
// are dropped whole, never half a sequence. So read at most this many bytes
// before handing them over.
int decoder_room(const key_decoder* d);
// Next complete key, or 0 when more bytes (or more time) are needed. For
// the mouse key (-SC_MOUSE) d->mouse holds its event, until the next one.
int decoder_next(key_decoder* d, const key_table* table, long now_ms);
// Milliseconds until a held Esc becomes a key by itself (the whole delay
// while more bytes are waiting to be fed); -1 when nothing is held.
long decoder_wait_ms(const key_decoder* d, const key_table* table, long now_ms);
