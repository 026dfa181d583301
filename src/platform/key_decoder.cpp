// The key decoder: terminal bytes in, PC key codes out.
//
// The second way to the keys that desktops and terminals take for themselves
// (F1, F10, the Alt-F keys, the Shift-F keys on the Linux console, Ctrl-Home
// and friends): press Ctrl-F, then
//
//   Ctrl-F  1 2 ... 9 0        F1 F2 ... F9 F10
//   Ctrl-F  S  1 ... 9 0       Shift-F1 ... Shift-F10
//   Ctrl-F  C  1 ... 9 0       Ctrl-F1 ... Ctrl-F10
//   Ctrl-F  A  1 ... 9 0       Alt-F1 ... Alt-F10
//   Ctrl-F  Left / Right       Ctrl-Left / Ctrl-Right
//   Ctrl-F  Home / End         Ctrl-Home / Ctrl-End
//   Ctrl-F  PgUp / PgDn        Ctrl-PgUp / Ctrl-PgDn
//   Ctrl-F  Z / Y              Ctrl-Z / Ctrl-Y (undo, redo)
//   Ctrl-F  C  letter          Ctrl and that letter, for the letters whose
//                              Ctrl keys are commands: C X V (copy, cut,
//                              paste), S G (find, find again), Z Y, and
//                              Space (Ctrl-Space, mark a rectangle)
//   Ctrl-F  Esc                nothing (the prefix is cancelled)
//
// S, C and A and the letters work in either case; Esc after S, C or A
// cancels as well. Any other key after the prefix is refused with the error
// tone. The prefix waits as long as it takes; Ctrl-F itself is no key.
//
// The bytes of the Ctrl letters that are commands (0x03 Ctrl-C, 0x18 Ctrl-X,
// 0x16 Ctrl-V, 0x13 Ctrl-S, 0x07 Ctrl-G, 0x1A Ctrl-Z, 0x19 Ctrl-Y) come out
// as minus the scan code of their letter, as the PC's Ctrl letter keys do.
// The terminal is raw, so Ctrl-C is no interrupt and Ctrl-S and Ctrl-V no
// flow control or literal next: the bytes arrive.
//
// Other byte conventions:
//   0x7F (the terminal's Backspace)       -> 8, the PC's Backspace
//   0x08 (the terminal's Ctrl-Backspace)  -> 0x7F, the PC's Ctrl-Backspace
//   0x0A -> 0x0D (Enter); 0x00 -> -0x03 (the PC's Ctrl-2, scan code 3; a
//   terminal's Ctrl-Space, Ctrl-2 and Ctrl-@ all send 0x00)
//   Esc followed by a byte that starts no sequence is Esc, then that byte
//   (so Alt-Backspace arrives as Esc, Backspace).
//   A UTF-8 character becomes its code page 437 code from 0x80 up; anything
//   else (including the PC glyphs of the control codes, which would
//   otherwise arrive as Ctrl keys) is refused with -1.
//   An escape sequence not in the table is swallowed whole and gives -1; so
//   is a control string (OSC "ESC ]" or DCS "ESC P", up to BEL or ESC \),
//   the reports and answers a terminal sends on its own. One longer than the
//   buffer is dropped from it and the rest of it swallowed as it arrives,
//   up to its end or until no byte has come within the escape delay.
//   A sequence or UTF-8 character left unfinished when a pause comes is
//   given up (-1) even if its rest arrives later: that is typing. A pause is
//   one in the input, not in the reading: bytes fed as already waiting
//   behind the read before them follow it without one, however late the
//   program gets to them, so a report too long for the buffer is swallowed
//   whole wherever the reads cut it.
//
// The mouse, in xterm's SGR form "ESC [ < b ; x ; y M" (m: a release), b
// the button with Shift 4, Alt 8, Ctrl 16, motion 32 and the wheel 64 added:
// the mouse key -SC_MOUSE with its event in the decoder's `mouse`. It goes
// by the second-way prefix, which goes on waiting. A move with no button
// held, and a wheel's release, give no key at all. A report with a field
// missing, too many, a number over 65535, a cell 0 or any other byte inside
// is swallowed as unknown (-1), up to the byte that ends it by shape. The old
// X10 form "ESC [ M" and three bytes is swallowed whole as well.
#include "platform/key_decoder.h"

#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "platform/key_codes.h"

namespace {

constexpr uint8_t ESC = 0x1B;
constexpr uint8_t BEL = 0x07;
constexpr uint8_t CTRL_F = 0x06;

// ---------------------------------------------------------------- the table

bool table_has(const key_table* t, const char* bytes) {
    for (int i = 0; i < t->count; ++i)
        if (std::strcmp(t->entries[i].bytes, bytes) == 0) return true;
    return false;
}

// Adds a sequence unless it is already there (the first one added wins).
// Only Esc sequences of two bytes or more are taken, and for Backspace a
// single BS or DEL byte: anything else would take ordinary keys away from
// the typist.
void table_add(key_table* t, const char* bytes, int key, bool backspace = false) {
    std::size_t n = std::strlen(bytes);
    if (n == 0 || n > KEY_SEQ_MAX) return;
    bool esc_sequence = n >= 2 && static_cast<uint8_t>(bytes[0]) == ESC;
    bool backspace_byte = backspace && n == 1 && (bytes[0] == 0x08 || bytes[0] == 0x7F);
    if (!esc_sequence && !backspace_byte) return;
    if (t->count >= KEY_TABLE_MAX || table_has(t, bytes)) return;
    key_sequence& e = t->entries[t->count++];
    std::memcpy(e.bytes, bytes, n + 1);
    e.key = key;
}

void table_addf(key_table* t, int key, const char* format, int a, int b = 0) {
    char s[KEY_SEQ_MAX + 1];
    int n = std::snprintf(s, sizeof s, format, a, b);
    if (n > 0 && n <= KEY_SEQ_MAX) table_add(t, s, key);
}

const char* capability(capability_lookup lookup, const char* name) {
    if (!lookup) return nullptr;
    const char* s = lookup(name);
    // tigetstr answers (char*)-1 for a name that is no string capability.
    if (s == reinterpret_cast<const char*>(-1)) return nullptr;
    return s;
}

void add_capability(key_table* t, capability_lookup lookup, const char* name, int key) {
    const char* s = capability(lookup, name);
    if (s) table_add(t, s, key, std::strcmp(name, "kbs") == 0);
}

// True for "ESC [ digits ~", the form of an F11-and-up key on a terminal
// whose shifted F keys reuse those codes.
bool is_plain_tilde_key(const char* s) {
    if (!s || static_cast<uint8_t>(s[0]) != ESC || s[1] != '[') return false;
    int i = 2;
    while (s[i] >= '0' && s[i] <= '9') ++i;
    return i > 2 && s[i] == '~' && s[i + 1] == '\0';
}

// The modifier an xterm parameter m stands for (m - 1 is a bit set of
// Shift 1, Alt 2, Ctrl 4), reduced to the one the PC has a key for:
// Ctrl before Alt before Shift. Returns 0 none, 1 Shift, 2 Ctrl, 3 Alt.
int pc_modifier(int m) {
    int bits = m - 1;
    if (bits & 4) return 2;
    if (bits & 2) return 3;
    if (bits & 1) return 1;
    return 0;
}

constexpr char kF1to4Final[] = "PQRS";
// The numbers in "ESC [ n ~" of F1 .. F10.
constexpr int kFTilde[10] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
// F11 .. F20, which the Linux console and rxvt send for Shift-F1 .. Shift-F10.
constexpr int kShiftFTilde[10] = {23, 24, 25, 26, 28, 29, 31, 32, 33, 34};

struct nav_key {
    int number;  // n of "ESC [ n ~", or 0
    char final;  // final byte of "ESC [ X" / "ESC O X", or 0
    int plain;
    int ctrl;    // with Ctrl, or the plain key when the PC has no Ctrl form
};

constexpr nav_key kNav[] = {
    {0, 'A', -SC_UP, -SC_UP},
    {0, 'B', -SC_DOWN, -SC_DOWN},
    {0, 'C', -SC_RIGHT, -SC_CTRL_RIGHT},
    {0, 'D', -SC_LEFT, -SC_CTRL_LEFT},
    {0, 'H', -SC_HOME, -SC_CTRL_HOME},
    {0, 'F', -SC_END, -SC_CTRL_END},
    {1, 0, -SC_HOME, -SC_CTRL_HOME},
    {2, 0, -SC_INS, -SC_INS},
    {3, 0, -SC_DEL, -SC_DEL},
    {4, 0, -SC_END, -SC_CTRL_END},
    {5, 0, -SC_PGUP, -SC_CTRL_PGUP},
    {6, 0, -SC_PGDN, -SC_CTRL_PGDN},
    {7, 0, -SC_HOME, -SC_CTRL_HOME},  // rxvt
    {8, 0, -SC_END, -SC_CTRL_END},    // rxvt
};

void add_terminfo_keys(key_table* t, capability_lookup lookup) {
    char name[8];
    for (int n = 1; n <= 10; ++n) {
        std::snprintf(name, sizeof name, "kf%d", n);
        add_capability(t, lookup, name, function_key(n));
    }
    // Which numbers the shifted F keys have depends on the terminal. xterm,
    // VTE, tmux and their kind number them kf13 Shift-F1, kf25 Ctrl-F1, kf49
    // Alt-F1, with modified sequences ("ESC [ 1 ; 2 P"). The Linux console
    // and rxvt send F11 .. F20 for Shift-F1 .. Shift-F10, and their kf13 is a
    // plain "ESC [ 25 ~". So: a plain kf13 (or none) means kf11 .. kf20 are
    // the shifted keys; any other kf13 means the xterm numbering. Ctrl and
    // Alt F keys of the console kind come from the built-in forms below.
    const char* kf13 = capability(lookup, "kf13");
    if (kf13 && !is_plain_tilde_key(kf13)) {
        for (int n = 1; n <= 10; ++n) {
            std::snprintf(name, sizeof name, "kf%d", 12 + n);
            add_capability(t, lookup, name, function_key(n, 1));
            std::snprintf(name, sizeof name, "kf%d", 24 + n);
            add_capability(t, lookup, name, function_key(n, 2));
            std::snprintf(name, sizeof name, "kf%d", 48 + n);
            add_capability(t, lookup, name, function_key(n, 3));
        }
    } else {
        for (int n = 1; n <= 10; ++n) {
            std::snprintf(name, sizeof name, "kf%d", 10 + n);
            add_capability(t, lookup, name, function_key(n, 1));
        }
    }
    struct named { const char* name; int key; };
    static constexpr named kNamed[] = {
        {"kcuu1", -SC_UP},         {"kcud1", -SC_DOWN},
        {"kcub1", -SC_LEFT},       {"kcuf1", -SC_RIGHT},
        {"khome", -SC_HOME},       {"kend", -SC_END},
        {"kpp", -SC_PGUP},         {"knp", -SC_PGDN},
        {"kich1", -SC_INS},        {"kdch1", -SC_DEL},
        {"kLFT5", -SC_CTRL_LEFT},  {"kRIT5", -SC_CTRL_RIGHT},
        {"kHOM5", -SC_CTRL_HOME},  {"kEND5", -SC_CTRL_END},
        {"kPRV5", -SC_CTRL_PGUP},  {"kNXT5", -SC_CTRL_PGDN},
        {"kent", KEY_ENTER},       {"kbs", KEY_BACKSPACE_PC},
        // kcbt (Shift-Tab) is left out: the program has no use for it.
    };
    for (const named& k : kNamed) add_capability(t, lookup, k.name, k.key);
}

void add_builtin_keys(key_table* t) {
    // F1 .. F10, plain.
    for (int i = 0; i < 4; ++i) table_addf(t, function_key(i + 1), "\x1bO%c", kF1to4Final[i]);
    for (int i = 0; i < 10; ++i) table_addf(t, function_key(i + 1), "\x1b[%d~", kFTilde[i]);
    for (int i = 0; i < 5; ++i) table_addf(t, function_key(i + 1), "\x1b[[%c", 'A' + i);  // Linux console
    // Modified F keys: "CSI 1 ; m P", the older "SS3 m P", "CSI n ; m ~".
    for (int m = 2; m <= 8; ++m) {
        int mod = pc_modifier(m);
        for (int i = 0; i < 4; ++i) {
            table_addf(t, function_key(i + 1, mod), "\x1b[1;%d%c", m, kF1to4Final[i]);
            table_addf(t, function_key(i + 1, mod), "\x1bO%d%c", m, kF1to4Final[i]);
        }
        for (int i = 0; i < 10; ++i) table_addf(t, function_key(i + 1, mod), "\x1b[%d;%d~", kFTilde[i], m);
    }
    // The Linux console and rxvt: Shift-Fn sends F(n+10); rxvt: Ctrl-Fn is "CSI n ^".
    for (int i = 0; i < 10; ++i) {
        table_addf(t, function_key(i + 1, 1), "\x1b[%d~", kShiftFTilde[i]);
        table_addf(t, function_key(i + 1, 2), "\x1b[%d^", kFTilde[i]);
    }
    // Cursor keys, Home, End, Ins, Del, PgUp, PgDn. The PC has Ctrl forms of
    // only some of them; Shift and Alt forms arrive as the plain key.
    for (const nav_key& k : kNav) {
        if (k.final) {
            table_addf(t, k.plain, "\x1b[%c", k.final);
            table_addf(t, k.plain, "\x1bO%c", k.final);
            for (int m = 2; m <= 8; ++m)
                table_addf(t, pc_modifier(m) == 2 ? k.ctrl : k.plain, "\x1b[1;%d%c", m, k.final);
        } else {
            table_addf(t, k.plain, "\x1b[%d~", k.number);
            for (int m = 2; m <= 8; ++m)
                table_addf(t, pc_modifier(m) == 2 ? k.ctrl : k.plain, "\x1b[%d;%d~", k.number, m);
            // rxvt: Ctrl "^", Shift "$", Ctrl-Shift "@".
            table_addf(t, k.ctrl, "\x1b[%d^", k.number);
            table_addf(t, k.plain, "\x1b[%d$", k.number);
            table_addf(t, k.ctrl, "\x1b[%d@", k.number);
        }
    }
    // rxvt: Ctrl arrows "SS3 a..d", Shift arrows "CSI a..d".
    for (int i = 0; i < 4; ++i) {
        const nav_key& k = kNav[i];
        table_addf(t, k.ctrl, "\x1bO%c", k.final - 'A' + 'a');
        table_addf(t, k.plain, "\x1b[%c", k.final - 'A' + 'a');
    }
    table_add(t, "\x1bOM", KEY_ENTER);  // keypad Enter in application mode
}

// ------------------------------------------------------ the shape of a unit

enum unit_state { UNIT_COMPLETE, UNIT_INCOMPLETE, UNIT_MALFORMED };

// "ESC [ M", then the button, column and row as one byte each.
constexpr int X10_MOUSE_LEN = 6;

// What is left to swallow of a sequence too long for buf.
enum tail_state { TAIL_NONE, TAIL_SEQUENCE, TAIL_STRING, TAIL_STRING_ESC };

bool starts_sequence(uint8_t second) { return second == '[' || second == 'O'; }
bool starts_string(uint8_t second) { return second == ']' || second == 'P'; }

bool all_digits(const uint8_t* b, int n) {
    for (int i = 0; i < n; ++i)
        if (b[i] < '0' || b[i] > '9') return false;
    return true;
}

// Length of the control sequence at b ("ESC [ ..." or "ESC O ..."), by its
// shape alone: parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F, a
// final byte 0x40-0x7E. Two additions for key input: the Linux console's
// "ESC [ [ x", and rxvt's "ESC [ n $" which ends at the '$' (only after a
// plain number: with more parameters the '$' is an intermediate byte, as in
// a mode report "ESC [ ? n ; m $ y"). A malformed sequence is as long as its
// bytes before the one that does not fit.
unit_state sequence_shape(const uint8_t* b, int len, int* used) {
    int i = 2;
    if (b[1] == '[' && len > 2 && b[2] == 'M') {  // an X10 mouse report: three raw bytes follow
        *used = len < X10_MOUSE_LEN ? len : X10_MOUSE_LEN;
        return len < X10_MOUSE_LEN ? UNIT_INCOMPLETE : UNIT_COMPLETE;
    }
    if (b[1] == '[' && len > 2 && b[2] == '[') {
        if (len < 4) { *used = len; return UNIT_INCOMPLETE; }
        if (b[3] >= 0x40 && b[3] <= 0x7E) { *used = 4; return UNIT_COMPLETE; }
        *used = 3;
        return UNIT_MALFORMED;
    }
    while (i < len && b[i] >= 0x30 && b[i] <= 0x3F) ++i;
    if (b[1] == '[' && i > 2 && i < len && b[i] == '$' && all_digits(b + 2, i - 2)) {
        *used = i + 1;
        return UNIT_COMPLETE;
    }
    while (i < len && b[i] >= 0x20 && b[i] <= 0x2F) ++i;
    if (i >= len) { *used = len; return UNIT_INCOMPLETE; }
    if (b[i] >= 0x40 && b[i] <= 0x7E) { *used = i + 1; return UNIT_COMPLETE; }
    *used = i;
    return UNIT_MALFORMED;
}

// Length of the control string at b ("ESC ] ..." or "ESC P ..."): it ends
// with BEL or with ESC \. An Esc followed by anything else begins a key of
// its own, and the string is malformed, as long as its bytes before that Esc.
unit_state string_shape(const uint8_t* b, int len, int* used) {
    for (int i = 2; i < len; ++i) {
        if (b[i] == BEL) { *used = i + 1; return UNIT_COMPLETE; }
        if (b[i] != ESC) continue;
        if (i + 1 >= len) break;
        if (b[i + 1] == '\\') { *used = i + 2; return UNIT_COMPLETE; }
        *used = i;
        return UNIT_MALFORMED;
    }
    *used = len;
    return UNIT_INCOMPLETE;
}

// The shape of the sequence or string at b (b[1] starts one), and how the
// rest of it is swallowed should it be unfinished at the end of buf.
unit_state escape_shape(const uint8_t* b, int len, int* used, int* tail) {
    if (starts_string(b[1])) {
        *tail = len > 2 && b[len - 1] == ESC ? TAIL_STRING_ESC : TAIL_STRING;
        return string_shape(b, len, used);
    }
    *tail = TAIL_SEQUENCE;
    return sequence_shape(b, len, used);
}

// One UTF-8 character at b: its code point, or malformed with the length of
// its longest valid beginning (at least 1).
unit_state utf8_shape(const uint8_t* b, int len, int* used, uint32_t* cp) {
    uint8_t lead = b[0];
    int need;
    uint32_t value;
    if (lead >= 0xC2 && lead <= 0xDF) { need = 2; value = lead & 0x1Fu; }
    else if (lead >= 0xE0 && lead <= 0xEF) { need = 3; value = lead & 0x0Fu; }
    else if (lead >= 0xF0 && lead <= 0xF4) { need = 4; value = lead & 0x07u; }
    else { *used = 1; return UNIT_MALFORMED; }
    for (int i = 1; i < need; ++i) {
        if (i >= len) { *used = len; return UNIT_INCOMPLETE; }
        uint8_t lo = 0x80, hi = 0xBF;
        if (i == 1) {  // no overlong forms, no surrogates, nothing past U+10FFFF
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        }
        if (b[i] < lo || b[i] > hi) { *used = i; return UNIT_MALFORMED; }
        value = (value << 6) | (b[i] & 0x3Fu);
    }
    *used = need;
    *cp = value;
    return UNIT_COMPLETE;
}

// The shape of the key at b by its bytes alone (no table): its length (all
// of len when unfinished) and, when unfinished, how the rest is swallowed.
unit_state unit_shape(const uint8_t* b, int len, int* used, int* tail) {
    *used = 1;
    uint32_t cp = 0;
    unit_state s = UNIT_COMPLETE;
    int rest = TAIL_NONE;
    if (b[0] == ESC && len >= 2 && (starts_sequence(b[1]) || starts_string(b[1])))
        s = escape_shape(b, len, used, &rest);
    else if (b[0] >= 0x80)
        s = utf8_shape(b, len, used, &cp);
    *tail = s == UNIT_INCOMPLETE ? rest : TAIL_NONE;
    if (s == UNIT_INCOMPLETE || *used < 1 || *used > len) *used = len;
    return s;
}

// A byte that is no key and starts none: it decodes to -1 by itself, and
// so does Esc followed by it.
constexpr uint8_t GIVEN_UP = 0xFF;

// Longer than any key: the table's sequences are at most KEY_SEQ_MAX bytes,
// a mouse report at most 21.
constexpr int LONGEST_KEY = 24;

void drop_front(key_decoder* d, int n) {
    if (n >= d->len) {
        d->len = 0;
        return;
    }
    std::memmove(d->buf, d->buf + n, static_cast<std::size_t>(d->len - n));
    d->len -= n;
}

// Room in a full buf. A sequence or string longer than any key and left
// unfinished at its end is no key whatever follows: it becomes one refused
// key in its place (its Esc and GIVEN_UP) behind the keys before it, and
// the rest of it is swallowed as it arrives. Otherwise the oldest key in
// buf is dropped whole.
void make_room(key_decoder* d) {
    int at = 0;
    while (at < d->len) {
        int used = 1;
        int tail = TAIL_NONE;
        if (unit_shape(d->buf + at, d->len - at, &used, &tail) == UNIT_INCOMPLETE) {
            if (tail == TAIL_NONE || d->len - at <= LONGEST_KEY) break;
            d->buf[at + 1] = GIVEN_UP;
            d->len = at + 2;
            d->tail = tail;
            return;
        }
        at += used;
    }
    int used = 1;
    int tail = TAIL_NONE;
    unit_shape(d->buf, d->len, &used, &tail);
    drop_front(d, used);
}

// The bytes that came before a pause are keys by themselves: the sequence
// or character they leave unfinished becomes one refused key, so that what
// comes after the pause is typed instead of taken for its rest. A sequence
// keeps its Esc, which ends a control string before it.
void give_up_unfinished(key_decoder* d) {
    int at = 0;
    while (at < d->len) {
        int used = 1;
        int tail = TAIL_NONE;
        if (unit_shape(d->buf + at, d->len - at, &used, &tail) == UNIT_INCOMPLETE) {
            if (d->buf[at] == ESC) ++at;  // an unfinished sequence is two bytes or more
            d->buf[at] = GIVEN_UP;
            d->len = at + 1;
            return;
        }
        at += used;
    }
}

// Swallows the bytes that go on with a sequence too long for buf; returns
// how many it took. What buf holds (the keys before the sequence and its
// refused key) goes out first; what follows the sequence goes behind it.
int swallow_tail(key_decoder* d, const uint8_t* bytes, int n) {
    int i = 0;
    while (i < n && d->tail != TAIL_NONE) {
        const uint8_t c = bytes[i];
        switch (d->tail) {
            case TAIL_SEQUENCE:
                // Parameter and intermediate bytes go on, a final byte is
                // the last; any other byte is no part of it but a key.
                if (c >= 0x20 && c <= 0x7E) ++i;
                if (c < 0x20 || c > 0x3F) d->tail = TAIL_NONE;
                break;
            case TAIL_STRING:
                ++i;
                if (c == BEL) d->tail = TAIL_NONE;
                else if (c == ESC) d->tail = TAIL_STRING_ESC;
                break;
            default:  // TAIL_STRING_ESC
                d->tail = TAIL_NONE;
                if (c == '\\') ++i;
                else if (d->len < DECODER_BUF_MAX) d->buf[d->len++] = ESC;  // the Esc began a key of its own
                break;
        }
    }
    return i;
}

// ----------------------------------------------------------------- the mouse

enum mouse_report { REPORT_EVENT, REPORT_NOTHING, REPORT_BROKEN };

constexpr int MOUSE_FIELD_MAX = 65535;
constexpr int SGR_SHIFT = 4, SGR_ALT = 8, SGR_CTRL = 16, SGR_MOTION = 32, SGR_WHEEL = 64;

bool is_sgr_mouse(const uint8_t* b, int len) { return len > 2 && b[1] == '[' && b[2] == '<'; }

// Reads the digits of one field at b[*i]; false when there are none or the
// number is too big for a field.
bool mouse_field(const uint8_t* b, int end, int* i, int* value) {
    int v = 0;
    int start = *i;
    while (*i < end && b[*i] >= '0' && b[*i] <= '9') {
        v = v * 10 + (b[*i] - '0');
        if (v > MOUSE_FIELD_MAX) return false;
        ++*i;
    }
    *value = v;
    return *i > start;
}

// What the button number, final byte and cell of a report mean.
mouse_report mouse_meaning(int code, bool release, int x, int y, mouse_event* ev) {
    *ev = mouse_event{};
    ev->row = y - 1;
    ev->col = x - 1;
    ev->shift = (code & SGR_SHIFT) != 0;
    ev->alt = (code & SGR_ALT) != 0;
    ev->ctrl = (code & SGR_CTRL) != 0;
    ev->motion = (code & SGR_MOTION) != 0;
    ev->release = release;
    ev->button = code & ~(SGR_SHIFT | SGR_ALT | SGR_CTRL | SGR_MOTION);
    const bool wheel = ev->button >= SGR_WHEEL && ev->button < 2 * SGR_WHEEL;
    if (wheel) {
        if (release) return REPORT_NOTHING;  // some terminals say the wheel is let go
        ev->kind = ev->button == SGR_WHEEL       ? MOUSE_WHEEL_UP
                   : ev->button == SGR_WHEEL + 1 ? MOUSE_WHEEL_DOWN
                                                 : MOUSE_OTHER;
        return REPORT_EVENT;
    }
    if (ev->motion) {
        if (ev->button == 3) return REPORT_NOTHING;  // a move with no button held
        ev->kind = ev->button == 0 && !release ? MOUSE_DRAG : MOUSE_OTHER;
        return REPORT_EVENT;
    }
    if (ev->button == 3) {
        // The older encodings' release, which does not say of which button:
        // taken as the left's, so that no drag is left unfinished.
        ev->release = true;
        ev->kind = MOUSE_LEFT_RELEASE;
    } else if (ev->button == 0) {
        ev->kind = release ? MOUSE_LEFT_RELEASE : MOUSE_LEFT_PRESS;
    } else {
        ev->kind = MOUSE_OTHER;
    }
    return REPORT_EVENT;
}

// The SGR mouse report b[0 .. used), whole by shape: "ESC [ < b ; x ; y"
// and M or m, nothing else.
mouse_report sgr_mouse(const uint8_t* b, int used, mouse_event* ev) {
    const int end = used - 1;
    const uint8_t final = b[end];
    if (final != 'M' && final != 'm') return REPORT_BROKEN;
    int field[3];
    int i = 3;
    for (int f = 0; f < 3; ++f) {
        if (f > 0) {
            if (i >= end || b[i] != ';') return REPORT_BROKEN;
            ++i;
        }
        if (!mouse_field(b, end, &i, &field[f])) return REPORT_BROKEN;
    }
    if (i != end || field[1] < 1 || field[2] < 1) return REPORT_BROKEN;
    return mouse_meaning(field[0], final == 'm', field[1], field[2], ev);
}

// --------------------------------------------------------------- decoding

int single_byte_key(uint8_t c) {
    switch (c) {
        case 0x00: return -SC_CTRL_2;
        case 0x03: return -SC_COPY;        // Ctrl-C
        case 0x07: return -SC_FIND_AGAIN;  // Ctrl-G
        case 0x08: return KEY_CTRL_BACKSPACE;
        case 0x0A: return KEY_ENTER;
        case 0x13: return -SC_FIND;        // Ctrl-S
        case 0x16: return -SC_PASTE_CELLS; // Ctrl-V
        case 0x18: return -SC_CUT;         // Ctrl-X
        case 0x19: return -SC_REDO;  // Ctrl-Y
        case 0x1A: return -SC_UNDO;  // Ctrl-Z
        case 0x7F: return KEY_BACKSPACE_PC;
        default: return c;
    }
}

bool held_long_enough(const key_decoder* d, long now_ms) {
    if (now_ms < d->last_byte_ms) return false;
    unsigned long elapsed = static_cast<unsigned long>(now_ms) - static_cast<unsigned long>(d->last_byte_ms);
    return elapsed >= static_cast<unsigned long>(d->escape_delay_ms);
}

// The key at the front of buf. Returns false when more bytes (or, with
// stale false, more time) are needed; else sets the key (0 for bytes that
// make none), how many bytes it took, for a mouse key its event and, for a
// sequence that fills buf unfinished, how to swallow the rest of it.
bool front_key(const key_decoder* d, const key_table* table, bool stale, int* key, int* used, int* tail,
               mouse_event* mouse) {
    const uint8_t* b = d->buf;
    const int len = d->len;
    *tail = TAIL_NONE;

    // The table first: the longest entry matching the front, unless more
    // bytes could still make a longer one.
    int best = 0;
    int best_key = 0;
    bool longer_possible = false;
    if (table) {
        int count = table->count < 0 ? 0 : table->count > KEY_TABLE_MAX ? KEY_TABLE_MAX : table->count;
        for (int i = 0; i < count; ++i) {
            const key_sequence& e = table->entries[i];
            if (static_cast<uint8_t>(e.bytes[0]) != b[0]) continue;
            const void* end = std::memchr(e.bytes, '\0', sizeof e.bytes);
            if (!end) continue;
            int n = static_cast<int>(static_cast<const char*>(end) - e.bytes);
            if (n == 0) continue;
            if (n <= len) {
                if (n > best && std::memcmp(e.bytes, b, static_cast<std::size_t>(n)) == 0) {
                    best = n;
                    best_key = e.key;
                }
            } else if (std::memcmp(e.bytes, b, static_cast<std::size_t>(len)) == 0) {
                longer_possible = true;
            }
        }
    }
    if (longer_possible && !stale && len < DECODER_BUF_MAX) return false;
    if (best > 0) {
        *key = best_key;
        *used = best;
        return true;
    }

    uint8_t c = b[0];
    if (c == ESC) {
        if (len == 1) {
            if (!stale) return false;
            *key = KEY_ESC;
            *used = 1;
            return true;
        }
        if (starts_sequence(b[1]) || starts_string(b[1])) {
            int rest = TAIL_NONE;
            unit_state s = escape_shape(b, len, used, &rest);
            if (s == UNIT_INCOMPLETE) {
                // A sequence cut short stays unknown; swallow what came. One
                // that fills buf is longer than any key: its rest follows.
                if (!stale && len < DECODER_BUF_MAX) return false;
                *used = len;
                if (len >= DECODER_BUF_MAX) *tail = rest;
            } else if (s == UNIT_COMPLETE && is_sgr_mouse(b, *used)) {
                mouse_report r = sgr_mouse(b, *used, mouse);
                *key = r == REPORT_EVENT ? -SC_MOUSE : r == REPORT_NOTHING ? 0 : -1;
                return true;
            }
            *key = -1;
            return true;
        }
        if (b[1] == GIVEN_UP) {
            *key = -1;
            *used = 2;
            return true;
        }
        *key = KEY_ESC;
        *used = 1;
        return true;
    }
    if (c < 0x80) {
        *key = single_byte_key(c);
        *used = 1;
        return true;
    }
    uint32_t cp = 0;
    unit_state s = utf8_shape(b, len, used, &cp);
    if (s == UNIT_INCOMPLETE) {
        if (!stale && len < DECODER_BUF_MAX) return false;
        *used = len;
        *key = -1;
        return true;
    }
    if (s == UNIT_MALFORMED) {
        *key = -1;
        return true;
    }
    int code = unicode_to_cp437(cp);
    *key = code >= 0x80 ? code : -1;
    return true;
}

enum prefix_state { PREFIX_NONE, PREFIX_CTRL_F, PREFIX_SHIFT, PREFIX_CTRL, PREFIX_ALT };

// The Ctrl key of a letter (or Space) typed after Ctrl-F C, 0 for one that
// is no command.
int ctrl_letter_key(int key) {
    switch (key) {
        case 'c': case 'C': return -SC_COPY;
        case 'x': case 'X': return -SC_CUT;
        case 'v': case 'V': return -SC_PASTE_CELLS;
        case 's': case 'S': return -SC_FIND;
        case 'g': case 'G': return -SC_FIND_AGAIN;
        case 'z': case 'Z': return -SC_UNDO;
        case 'y': case 'Y': return -SC_REDO;
        case ' ': return -SC_MARK;
        default: return 0;
    }
}

int digit_function_key(int key, int modifier) {
    if (key >= '1' && key <= '9') return function_key(key - '0', modifier);
    if (key == '0') return function_key(10, modifier);
    return 0;
}

// Passes a decoded key through the second-way prefix. Returns the key the
// program gets, or 0 when the prefix took it.
int through_prefix(key_decoder* d, int key) {
    int state = d->prefix;
    d->prefix = PREFIX_NONE;
    switch (state) {
        case PREFIX_CTRL_F: {
            if (int f = digit_function_key(key, 0)) return f;
            switch (key) {
                case 's': case 'S': d->prefix = PREFIX_SHIFT; return 0;
                case 'c': case 'C': d->prefix = PREFIX_CTRL; return 0;
                case 'a': case 'A': d->prefix = PREFIX_ALT; return 0;
                case 'z': case 'Z': return -SC_UNDO;
                case 'y': case 'Y': return -SC_REDO;
                case -SC_LEFT: return -SC_CTRL_LEFT;
                case -SC_RIGHT: return -SC_CTRL_RIGHT;
                case -SC_HOME: return -SC_CTRL_HOME;
                case -SC_END: return -SC_CTRL_END;
                case -SC_PGUP: return -SC_CTRL_PGUP;
                case -SC_PGDN: return -SC_CTRL_PGDN;
                case KEY_ESC: return 0;
                default: return -1;
            }
        }
        case PREFIX_SHIFT:
        case PREFIX_CTRL:
        case PREFIX_ALT: {
            if (int f = digit_function_key(key, state - PREFIX_SHIFT + 1)) return f;
            if (state == PREFIX_CTRL)
                if (int ctrl = ctrl_letter_key(key)) return ctrl;
            return key == KEY_ESC ? 0 : -1;
        }
        default:
            if (key == CTRL_F) {
                d->prefix = PREFIX_CTRL_F;
                return 0;
            }
            return key;
    }
}

}  // namespace

void build_key_table(key_table* table, capability_lookup lookup) {
    table->count = 0;
    if (lookup) add_terminfo_keys(table, lookup);
    add_builtin_keys(table);
}

void decoder_init(key_decoder* d, int escape_delay_ms) {
    std::memset(d, 0, sizeof *d);
    d->escape_delay_ms = escape_delay_ms < 0 ? 0 : escape_delay_ms;
    d->prefix = PREFIX_NONE;
}

int decoder_room(const key_decoder* d) {
    return DECODER_BUF_MAX - d->len;
}

void decoder_feed(key_decoder* d, const uint8_t* bytes, int n, long now_ms, bool more_waiting) {
    if (!bytes || n <= 0) return;
    // A terminal sends a sequence in one burst: after a pause the bytes are
    // keys again, so that a sequence whose end never came swallows no typing.
    // Bytes that were waiting already when the ones before them were read
    // follow those without a pause, however late the program reads them.
    if (!d->more_waiting && held_long_enough(d, now_ms)) {
        d->tail = TAIL_NONE;
        give_up_unfinished(d);
    }
    while (n > 0) {
        if (d->tail != TAIL_NONE) {
            int k = swallow_tail(d, bytes, n);
            bytes += k;
            n -= k;
            continue;
        }
        if (d->len >= DECODER_BUF_MAX) {
            make_room(d);
            continue;
        }
        int k = DECODER_BUF_MAX - d->len;
        if (k > n) k = n;
        std::memcpy(d->buf + d->len, bytes, static_cast<std::size_t>(k));
        d->len += k;
        bytes += k;
        n -= k;
    }
    d->last_byte_ms = now_ms;
    d->more_waiting = more_waiting ? 1 : 0;
}

int decoder_next(key_decoder* d, const key_table* table, long now_ms) {
    // Nothing held is given up by time while its rest may be in the input.
    bool stale = !d->more_waiting && held_long_enough(d, now_ms);
    while (d->len > 0) {
        int key = 0;
        int used = 0;
        int tail = TAIL_NONE;
        mouse_event mouse{};
        if (!front_key(d, table, stale, &key, &used, &tail, &mouse)) return 0;
        drop_front(d, used < 1 ? 1 : used);
        if (tail != TAIL_NONE) d->tail = tail;
        if (key == 0) continue;
        if (key == -SC_MOUSE) {
            d->mouse = mouse;
            return key;
        }
        key = through_prefix(d, key);
        if (key != 0) return key;
    }
    return 0;
}

long decoder_wait_ms(const key_decoder* d, const key_table* table, long now_ms) {
    if (d->len <= 0) return -1;
    int key = 0;
    int used = 0;
    int tail = TAIL_NONE;
    mouse_event mouse{};
    if (front_key(d, table, false, &key, &used, &tail, &mouse)) return 0;
    // The bytes that follow are in the input: the delay starts again once
    // they are fed.
    if (d->more_waiting) return d->escape_delay_ms;
    if (held_long_enough(d, now_ms)) return 0;
    long rest = d->escape_delay_ms;
    if (now_ms > d->last_byte_ms) {
        unsigned long elapsed = static_cast<unsigned long>(now_ms) - static_cast<unsigned long>(d->last_byte_ms);
        rest = static_cast<long>(static_cast<unsigned long>(d->escape_delay_ms) - elapsed);
    }
    return rest < 0 ? 0 : rest;
}
