// The real terminal: see terminal.h.
//
// ncursesw draws the emulated text screen; the keyboard reads raw bytes from
// the input descriptor itself (keypad off) and turns them into PC key codes
// with the key decoder. Signals only set flags and wake the input wait through
// a pipe, so every wait of the program ends and it leaves through its normal
// exit path.
#define NCURSES_WIDECHAR 1
#include "terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <deque>
#include <string>
#include <vector>

#include "cp437.h"
#include "devices.h"
#include "key_decoder.h"
#include "paste_scanner.h"
#include "terminal_colors.h"
#include "terminal_glyphs.h"
#include "text_screen.h"

// Checks the terminal type without touching the terminal; defined at the end
// of this file, where term.h (and its capability macros) cannot get in the way.
static int check_terminal_type(const char* term_type, int fd, FILE* message_out);
// The clipboard capability's string with its two parameters put in; there too.
static std::string clipboard_string(const char* form, const char* selection, const std::string& base64);

namespace {

// ---- constants -------------------------------------------------------------

// A long command that only polls the keyboard still gets its banners and
// redraws shown this often.
const long BUSY_PRESENT_MS = 50;
// A hang-up often comes twice, from the kernel and again from the shell
// passing it on to its jobs, and a session that ends sends SIGTERM and SIGHUP
// together. A repeat this soon is the same request, and the program goes on
// leaving through its exit path, rescuing the chart on the way; only a signal
// that comes later means it did not get out in time.
const long REPEAT_SIGNAL_MS = 2000;
const int quit_signals[] = {SIGINT, SIGTERM, SIGHUP};

// Bracketed paste; a pause this long in the input flushes what the paste
// scanner holds.
const char PASTE_ON[] = "\x1b[?2004h";
const char PASTE_OFF[] = "\x1b[?2004l";
enum { MARKER_PAUSE_MS = 50, PASTE_PAUSE_MS = 500 };
// The paste key, minus SC_PASTE of key_codes.h (whose key names curses.h
// takes for its own macros, so it is not included here).
const int PASTE_KEY = -0x7C;

// The mouse: reported in xterm's SGR form (1006) for clicks (1000) and drags
// with a button held (1002), never for moves alone.
const char MOUSE_ON[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
const char MOUSE_OFF[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// Minus SC_MOUSE of key_codes.h, as with the paste key.
const int MOUSE_KEY = -0x7D;

enum { KEY_QUEUE_MAX = 256 };

// Setting the clipboard: xterm's control string OSC 52, "ESC ] 52 ; c ;"
// and the text in base64, ended by BEL, as terminfo's Ms has it for xterm
// and tmux. Sent only where the terminal says it takes it (terminfo's Ms),
// or where MARVELUX_CLIPBOARD=1 says so: a terminal that does not know
// OSC strings (the Linux console) would show the text on the screen.
const char CLIPBOARD_FORM[] = "\x1b]52;%p1%s;%p2%s\x07";

// ---- the devices -----------------------------------------------------------
// They keep nothing of their own: what they read and write is in tty below.

struct terminal_keyboard_device : keyboard_device {
    int read_key() override;
    int key_waiting() override;
    void flush() override;
    int closed() override;
    std::string take_paste() override;
    mouse_event take_mouse() override;
};

struct terminal_clock_device : clock_device {
    uint32_t ticks() override;
    void idle() override;
    void today(int* year, int* month, int* day) override;
    void now(int* hour, int* minute, int* second) override;
};

struct terminal_speaker_device : speaker_device {
    void sound(int, int) override {}  // a terminal has no tone generator
    void bell() override;
};

struct terminal_clipboard_device : clipboard_device {
    void put_text(const std::string& utf8) override;
};

// ---- state of the terminal in use ------------------------------------------

struct terminal_state {
    // The terminal itself.
    SCREEN* screen = nullptr;  // null while the program has no terminal
    int in_fd = -1;            // the keyboard's descriptor
    int out_fd = -1;           // the screen's descriptor
    FILE* out = nullptr;       // the screen's stream, which curses writes
    bool own_signals = false;  // terminal_start installed the handlers
    bool exit_hook = false;    // terminal_stop is set to run at exit
    bool utf8 = false;         // the locale writes UTF-8
    int colours = 0;           // 0: no colours; else COLORS
    wchar_t glyph[256];        // what each character of the PC set is drawn as
    attr_t glyph_attr[256];    // A_ALTCHARSET for a line-drawing letter

    // What the terminal shows now, so that a present sends only the changes.
    screen_cell shadow[SCREEN_MAX_ROWS][SCREEN_MAX_COLS];
    int shadow_mode = -1;         // the video mode the shadow was drawn in
    bool shadow_valid = false;    // false: the next present draws every cell
    bool showing_note = false;    // the too-small note is up in the screen's place
    long last_present_ms = 0;     // when the screen was last sent
    int cursor_shown = -1;        // as curs_set last had it; -1: not known

    // Colour pairs, given out as attributes need them.
    short pair_of[16][8];  // the pair of a foreground and background; 0: none yet
    int next_pair = 1;     // the next pair number free

    // Signals.
    int wake_pipe[2] = {-1, -1};   // a signal writes a byte to wake the input wait
    long quit_ms = 0;              // when the first quit signal came; only the handler uses it
    struct sigaction old_quit[3];  // the handlers in place before, of quit_signals
    struct sigaction old_winch;    // and of SIGWINCH

    // Restoring the terminal from a signal handler: saved before curses starts.
    struct termios saved_termios;
    bool termios_saved = false;
    char restore[256];    // what the handler writes, without padding
    int restore_len = 0;

    // Bracketed paste.
    paste_scanner scanner;            // takes pastes out of the input
    std::deque<std::string> pastes;   // the texts of the paste keys in the queue, in order
    std::string last_paste;           // the text of the paste key read last
    long last_input_ms = 0;           // when the last input byte came

    // The mouse.
    bool mouse_wanted = true;      // terminal_set_mouse
    bool mouse_on = false;         // the terminal was asked to report it
    std::deque<mouse_event> mice;  // the events of the mouse keys in the queue, in order
    mouse_event last_mouse{};      // the event of the mouse key read last

    // The keyboard.
    key_table keys;             // the key sequences of this terminal
    key_decoder decoder;        // input bytes not yet made into keys
    int queue[KEY_QUEUE_MAX];   // keys decoded, not yet read: a ring
    int queue_head = 0;         // the oldest of them
    int queue_count = 0;
    bool input_ended = false;   // end of file, or an error, on the input

    // The system clipboard: the terminal's string for setting it (tmux's
    // Ms capability, as its terminfo gives it), empty when it has none.
    std::string clipboard_form;

    // The devices handed out.
    terminal_keyboard_device keyboard;
    terminal_clock_device clock;
    terminal_speaker_device speaker;
    terminal_clipboard_device clipboard;
};

terminal_state tty;

// What the signal handlers tell the rest of the program, apart from tty:
// flags of this type are what a handler may write for others to read.
volatile sig_atomic_t g_quit = 0;   // SIGINT, SIGTERM, SIGHUP
volatile sig_atomic_t g_winch = 0;  // SIGWINCH

// ---- signals ---------------------------------------------------------------

long monotonic_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void wake_input_wait() {
    if (tty.wake_pipe[1] >= 0) {
        char byte = 1;
        ssize_t ignored = write(tty.wake_pipe[1], &byte, 1);
        (void)ignored;
    }
}

void emergency_restore() {
    if (tty.restore_len > 0) {
        ssize_t ignored = write(tty.out_fd, tty.restore, static_cast<size_t>(tty.restore_len));
        (void)ignored;
    }
    if (tty.termios_saved) tcsetattr(tty.in_fd, TCSANOW, &tty.saved_termios);
}

// clock_gettime is async-signal-safe, so the handler may call this.
void on_quit_signal(int) {
    int saved_errno = errno;
    const long now = monotonic_ms();
    if (g_quit) {
        if (now - tty.quit_ms >= REPEAT_SIGNAL_MS) {
            // The program did not get out in time. Only async-signal-safe
            // calls from here on.
            emergency_restore();
            _exit(1);
        }
    } else {
        g_quit = 1;
        tty.quit_ms = now;
    }
    wake_input_wait();
    errno = saved_errno;
}

void on_winch_signal(int) {
    int saved_errno = errno;
    g_winch = 1;
    wake_input_wait();
    errno = saved_errno;
}

void install_signal_handlers() {
    if (tty.wake_pipe[0] < 0 && pipe(tty.wake_pipe) == 0) {
        for (int fd : tty.wake_pipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    // One quit handler at a time: a second signal waits until the first has
    // noted its time.
    for (int sig : quit_signals) sigaddset(&sa.sa_mask, sig);
    sa.sa_flags = SA_RESTART;  // poll() still returns on a signal; other calls go on
    sa.sa_handler = on_quit_signal;
    for (int i = 0; i < 3; ++i) sigaction(quit_signals[i], &sa, nullptr);
    sa.sa_handler = on_winch_signal;
    sigaction(SIGWINCH, &sa, nullptr);
    tty.own_signals = true;
}

void save_old_signal_handlers() {
    for (int i = 0; i < 3; ++i) sigaction(quit_signals[i], nullptr, &tty.old_quit[i]);
    sigaction(SIGWINCH, nullptr, &tty.old_winch);
}

void restore_signal_handlers() {
    if (!tty.own_signals) return;
    for (int i = 0; i < 3; ++i) sigaction(quit_signals[i], &tty.old_quit[i], nullptr);
    sigaction(SIGWINCH, &tty.old_winch, nullptr);
    tty.own_signals = false;
}

// Appends a terminfo string without its padding ($<5>): the signal handler
// writes it as it is.
void add_restore_string(const char* cap_name) {
    const char* s = tigetstr(cap_name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return;
    for (; *s; ++s) {
        if (s[0] == '$' && s[1] == '<') {
            const char* close = std::strchr(s, '>');
            if (close != nullptr) {
                s = close;
                continue;
            }
        }
        if (tty.restore_len < static_cast<int>(sizeof tty.restore)) tty.restore[tty.restore_len++] = *s;
    }
}

void add_restore_bytes(const char* s) {
    for (; *s && tty.restore_len < static_cast<int>(sizeof tty.restore); ++s) tty.restore[tty.restore_len++] = *s;
}

bool mouse_refused_by_environment() {
    const char* no_mouse = std::getenv("MARVELUX_NOMOUSE");
    return no_mouse != nullptr && std::strcmp(no_mouse, "1") == 0;
}

void start_mouse(FILE* out) {
    tty.mice.clear();
    tty.last_mouse = mouse_event{};
    tty.mouse_on = tty.mouse_wanted && !mouse_refused_by_environment();
    if (!tty.mouse_on) return;
    add_restore_bytes(MOUSE_OFF);
    std::fputs(MOUSE_ON, out);
}

// ---- locale and glyphs -----------------------------------------------------

bool locale_is_utf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// ncursesw writes UTF-8 only in a UTF-8 locale; in any other the screen is
// drawn with the terminal's line-drawing set and ASCII (terminal_glyphs.h),
// which every terminal shows. Only the character type is set, so number
// formatting elsewhere in the program stays as it was.
void choose_locale() {
    std::setlocale(LC_CTYPE, "");
    tty.utf8 = locale_is_utf8();
}

// A line-drawing letter as ncurses takes it: the letter in the alternate set.
void set_glyph(int code, terminal_glyph glyph) {
    tty.glyph[code] = static_cast<wchar_t>(glyph.ch);
    tty.glyph_attr[code] = glyph.kind == glyph_kind::acs ? A_ALTCHARSET : A_NORMAL;
}

void build_glyphs() {
    const char* acsc = tigetstr("acsc");
    if (acsc == reinterpret_cast<const char*>(-1)) acsc = nullptr;
    const glyph_support has = glyph_support_of(tty.utf8, acsc);
    for (int code = 0; code < 256; ++code) {
        terminal_glyph glyph = glyph_for(static_cast<uint8_t>(code), has);
        // A glyph the locale gives no single column (or none) is drawn as
        // its ASCII stand-in, so the columns stay in line.
        if (glyph.kind == glyph_kind::unicode && glyph.ch != U' ' && wcwidth(static_cast<wchar_t>(glyph.ch)) != 1)
            glyph = {glyph_kind::ascii, char32_t(nearest_ascii(static_cast<uint8_t>(code)))};
        set_glyph(code, glyph);
    }
}

// ---- the key table ---------------------------------------------------------

const char* terminfo_lookup(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return nullptr;
    return s;
}

int escape_delay_ms() {
    const char* env = std::getenv("ESCDELAY");
    if (env != nullptr && *env != '\0') {
        char* end = nullptr;
        long value = std::strtol(env, &end, 10);
        if (end != nullptr && *end == '\0' && value >= 0 && value <= 10000) return static_cast<int>(value);
    }
    return 25;
}

// ---- colours ---------------------------------------------------------------

short colour_pair(int fg, int bg) {
    if (fg < 0 || fg > 15 || bg < 0 || bg > 7) return 0;
    short& slot = tty.pair_of[fg][bg];
    if (slot != 0) return slot;
    if (tty.next_pair < COLOR_PAIRS && tty.next_pair <= 16 * 8) {
        if (init_pair(static_cast<short>(tty.next_pair), static_cast<short>(fg), static_cast<short>(bg)) == OK) {
            slot = static_cast<short>(tty.next_pair++);
            return slot;
        }
    }
    // Out of pairs (a terminal with few): one with the same background, at least.
    for (int f = 0; f < 16; ++f)
        if (tty.pair_of[f][bg] != 0) return tty.pair_of[f][bg];
    return 0;
}

// A terminal with fewer than eight colours (or none) shows the screen in
// black and white: the program takes the look it has with "bw".
void start_colours() {
    tty.colours = 0;
    if (has_colors() && start_color() == OK && COLORS >= 8) {
        use_default_colors();
        tty.colours = COLORS;
    }
    text_screen_set_colour_display(tty.colours != 0);
}

void reset_screen_state() {
    std::memset(tty.pair_of, 0, sizeof tty.pair_of);
    tty.next_pair = 1;
    tty.shadow_valid = false;
    tty.shadow_mode = -1;
    tty.showing_note = false;
    tty.cursor_shown = -1;
}

// ---- drawing ---------------------------------------------------------------

void draw_cell(int row, int col, screen_cell cell, bool mono) {
    cell_look look = mono ? pc_mono_look(cell.attr, platform.screen.video_mode) : pc_colour_look(cell.attr, tty.colours);
    attr_t attrs = A_NORMAL;
    if (look.bold) attrs |= A_BOLD;
    if (look.blink) attrs |= A_BLINK;
    if (look.reverse) attrs |= A_REVERSE;
    if (look.dim) attrs |= A_DIM;
    if (look.underline) attrs |= A_UNDERLINE;
    short pair = mono ? 0 : colour_pair(look.fg, look.bg);
    wchar_t text[2] = {look.blank ? L' ' : tty.glyph[cell.ch], L'\0'};
    if (!look.blank) attrs |= tty.glyph_attr[cell.ch];
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    // The bottom right corner returns ERR (the cursor cannot move on) but the
    // cell is stored all the same.
    mvwadd_wch(stdscr, row, col, &cc);
}

void set_cursor_shown(int shown) {
    if (shown != tty.cursor_shown) {
        curs_set(shown);
        tty.cursor_shown = shown;
    }
    leaveok(stdscr, shown ? FALSE : TRUE);
}

// The note shown in place of the screen while the terminal is too small,
// broken into lines that fit and centred.
void draw_too_small_note() {
    char note[160];
    std::snprintf(note, sizeof note,
                  "MARVELUX needs a terminal of at least %d x %d; this one is %d x %d. Please enlarge it.",
                  SCREEN_COLS, SCREEN_ROWS, COLS, LINES);
    const int width = COLS > 0 ? COLS : 1;
    const char* lines_start[40];
    int lines_len[40];
    int line_count = 0;
    const char* p = note;
    while (*p && line_count < 40) {
        while (*p == ' ') ++p;
        if (!*p) break;
        int len = static_cast<int>(std::strlen(p));
        if (len > width) {
            int cut = width;
            while (cut > 0 && p[cut] != ' ') --cut;
            len = cut > 0 ? cut : width;
        }
        lines_start[line_count] = p;
        lines_len[line_count] = len;
        ++line_count;
        p += len;
    }
    werase(stdscr);
    int top = (LINES - line_count) / 2;
    if (top < 0) top = 0;
    for (int i = 0; i < line_count && top + i < LINES; ++i) {
        int left = (width - lines_len[i]) / 2;
        if (left < 0) left = 0;
        mvwaddnstr(stdscr, top + i, left, lines_start[i], lines_len[i]);
    }
}

void handle_resize() {
    if (!g_winch) return;
    g_winch = 0;
    struct winsize ws;
    if (ioctl(tty.out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        if (is_term_resized(ws.ws_row, ws.ws_col)) resizeterm(ws.ws_row, ws.ws_col);
    }
    tty.shadow_valid = false;
    tty.showing_note = false;
    clearok(curscr, TRUE);
    // The emulated screen follows (a terminal too small keeps it at its least
    // and shows the note); the program redraws what came into view.
    terminal_fit_screen();
}

// Where ncurses has no window size from the terminal (a pipe or /dev/null)
// it takes the terminfo size, often 80 x 24: make room for the whole screen.
void fit_screen_size() {
    struct winsize ws;
    if (ioctl(tty.out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) return;
    int rows = LINES < SCREEN_ROWS ? SCREEN_ROWS : LINES;
    int cols = COLS < SCREEN_COLS ? SCREEN_COLS : COLS;
    if (rows != LINES || cols != COLS) resizeterm(rows, cols);
}

// ---- starting --------------------------------------------------------------

int finish_start(SCREEN* screen, FILE* out, FILE* in) {
    tty.screen = screen;
    tty.out = out;
    tty.out_fd = fileno(out);
    tty.in_fd = fileno(in);
    set_term(screen);
    raw();
    noecho();
    nonl();
    meta(stdscr, TRUE);
    keypad(stdscr, FALSE);
    intrflush(stdscr, FALSE);
    typeahead(-1);  // we read the input ourselves; never cut an update short
    scrollok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    start_colours();
    reset_screen_state();
    fit_screen_size();
    build_glyphs();

    tty.restore_len = 0;
    add_restore_string("sgr0");
    add_restore_string("cnorm");
    add_restore_string("rmcup");
    add_restore_bytes(PASTE_OFF);
    tty.scanner = paste_scanner{};
    tty.pastes.clear();
    tty.last_paste.clear();
    std::fputs(PASTE_ON, out);
    start_mouse(out);
    std::fflush(out);

    const char* clipboard = terminfo_lookup("Ms");
    tty.clipboard_form = clipboard ? clipboard : "";

    build_key_table(&tty.keys, terminfo_lookup);
    decoder_init(&tty.decoder, escape_delay_ms());
    tty.queue_head = tty.queue_count = 0;
    tty.input_ended = false;
    g_quit = 0;
    g_winch = 0;
    werase(stdscr);
    clearok(curscr, TRUE);
    return 1;
}

// ---- keyboard --------------------------------------------------------------

bool queue_push(int key) {
    if (tty.queue_count >= KEY_QUEUE_MAX) return false;
    tty.queue[(tty.queue_head + tty.queue_count) % KEY_QUEUE_MAX] = key;
    ++tty.queue_count;
    return true;
}

int queue_pop() {
    int key = tty.queue[tty.queue_head];
    tty.queue_head = (tty.queue_head + 1) % KEY_QUEUE_MAX;
    --tty.queue_count;
    if (key == PASTE_KEY && !tty.pastes.empty()) {
        tty.last_paste = std::move(tty.pastes.front());
        tty.pastes.pop_front();
    }
    if (key == MOUSE_KEY && !tty.mice.empty()) {
        tty.last_mouse = tty.mice.front();
        tty.mice.pop_front();
    }
    return key;
}

void pull_keys(long now) {
    while (tty.queue_count < KEY_QUEUE_MAX) {
        int key = decoder_next(&tty.decoder, &tty.keys, now);
        if (key == 0) break;
        if (queue_push(key) && key == MOUSE_KEY) tty.mice.push_back(tty.decoder.mouse);
    }
}

// Bytes for the decoder, and pastes as one key each, in the order they came.
// more_waiting: the input holds more bytes already, which follow the last
// of these without a pause however late they are read.
void take_events(const std::vector<paste_event>& events, long now, bool more_waiting = false) {
    for (const paste_event& e : events) {
        if (e.paste) {
            tty.decoder.more_waiting = 0;  // what the decoder holds is followed by the paste
            pull_keys(now);
            if (queue_push(PASTE_KEY)) tty.pastes.push_back(e.bytes);
        } else {
            const bool last = &e == &events.back();
            decoder_feed(&tty.decoder, reinterpret_cast<const uint8_t*>(e.bytes.data()), static_cast<int>(e.bytes.size()),
                         now, last && more_waiting);
            pull_keys(now);
        }
    }
}

bool input_readable() {
    pollfd pfd = {tty.in_fd, POLLIN, 0};
    return poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

// Reads what the input has now (it is known to be readable).
void read_input() {
    enum { CHUNK = 32 };
    uint8_t bytes[CHUNK];
    int room = DECODER_BUF_MAX - tty.decoder.len;
    if (room > CHUNK) room = CHUNK;
    if (room <= 0) {
        tty.decoder.len = 0;  // the decoder holds nothing it can make a key of
        room = CHUNK;
    }
    ssize_t n = read(tty.in_fd, bytes, static_cast<size_t>(room));
    if (n == 0) {
        tty.input_ended = true;
        return;
    }
    if (n < 0) {
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) tty.input_ended = true;
        return;
    }
    long now = monotonic_ms();
    tty.last_input_ms = now;
    std::vector<paste_event> events;
    const bool more_waiting = input_readable();
    tty.scanner.feed(bytes, static_cast<size_t>(n), events, more_waiting);
    take_events(events, now, more_waiting);
}

// A pause in the input: what the paste scanner holds goes on.
void flush_paste_after_pause(long now) {
    if (!tty.scanner.holding()) return;
    const long pause = tty.scanner.inside() ? PASTE_PAUSE_MS : MARKER_PAUSE_MS;
    if (now - tty.last_input_ms < pause) return;
    std::vector<paste_event> events;
    tty.scanner.flush(events);
    take_events(events, now);
}

void drain_wake_pipe() {
    char junk[64];
    while (tty.wake_pipe[0] >= 0 && read(tty.wake_pipe[0], junk, sizeof junk) > 0) {
    }
}

bool keyboard_closed() { return g_quit || tty.input_ended || tty.screen == nullptr; }

int terminal_keyboard_device::read_key() {
    for (;;) {
        if (g_quit || tty.screen == nullptr) return 0x1B;
        if (tty.queue_count > 0) return queue_pop();
        if (tty.input_ended) return 0x1B;
        terminal_present();
        long now = monotonic_ms();
        pull_keys(now);
        if (tty.queue_count > 0) continue;
        flush_paste_after_pause(now);
        if (tty.queue_count > 0) continue;
        long wait = decoder_wait_ms(&tty.decoder, &tty.keys, now);
        if (tty.scanner.holding()) {
            const long pause = tty.scanner.inside() ? PASTE_PAUSE_MS : MARKER_PAUSE_MS;
            const long left = pause - (now - tty.last_input_ms);
            if (wait < 0 || left < wait) wait = left < 0 ? 0 : left;
        }
        int timeout = wait < 0 ? -1 : static_cast<int>(wait > 60000 ? 60000 : wait) + 1;
        pollfd fds[2] = {{tty.in_fd, POLLIN, 0}, {tty.wake_pipe[0], POLLIN, 0}};
        int ready = poll(fds, 2, timeout);
        if (ready < 0) {
            if (errno != EINTR) tty.input_ended = true;
            continue;
        }
        if (fds[1].revents & POLLIN) drain_wake_pipe();
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) read_input();
        if (fds[0].revents & POLLNVAL) tty.input_ended = true;
    }
}

int terminal_keyboard_device::key_waiting() {
    if (monotonic_ms() - tty.last_present_ms >= BUSY_PRESENT_MS) terminal_present();
    if (keyboard_closed()) return 0;
    if (tty.queue_count == 0 && input_readable()) read_input();
    pull_keys(monotonic_ms());
    flush_paste_after_pause(monotonic_ms());
    return tty.queue_count > 0;
}

void terminal_keyboard_device::flush() {
    // Keys and clicks typed ahead go; pasted text is never dropped.
    tty.mice.clear();
    int kept = 0;
    for (int i = 0; i < tty.queue_count; ++i) {
        const int key = tty.queue[(tty.queue_head + i) % KEY_QUEUE_MAX];
        if (key == PASTE_KEY) tty.queue[(tty.queue_head + kept++) % KEY_QUEUE_MAX] = key;
    }
    tty.queue_count = kept;
    tty.decoder.len = 0;
    tty.decoder.more_waiting = 0;
    if (tty.screen == nullptr) return;
    uint8_t junk[256];
    while (!tty.input_ended && input_readable()) {
        ssize_t n = read(tty.in_fd, junk, sizeof junk);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) tty.input_ended = true;
        if (n <= 0) break;
    }
}

int terminal_keyboard_device::closed() { return keyboard_closed() ? 1 : 0; }
std::string terminal_keyboard_device::take_paste() { return tty.last_paste; }
mouse_event terminal_keyboard_device::take_mouse() { return tty.last_mouse; }

uint32_t terminal_clock_device::ticks() {
    return static_cast<uint32_t>(static_cast<uint64_t>(monotonic_ms()) * 182 / 10000);
}

void terminal_clock_device::idle() {
    terminal_present();  // sends nothing when nothing changed
    timespec ts = {0, 5 * 1000 * 1000};
    nanosleep(&ts, nullptr);
}

void terminal_clock_device::today(int* year, int* month, int* day) {
    time_t t = time(nullptr);
    struct tm local;
    localtime_r(&t, &local);
    *year = local.tm_year + 1900;
    *month = local.tm_mon + 1;
    *day = local.tm_mday;
}

void terminal_clock_device::now(int* hour, int* minute, int* second) {
    time_t t = time(nullptr);
    struct tm local;
    localtime_r(&t, &local);
    *hour = local.tm_hour;
    *minute = local.tm_min;
    *second = local.tm_sec;
}

void terminal_speaker_device::bell() {
    if (tty.screen == nullptr) return;
    beep();
    if (tty.out != nullptr) fflush(tty.out);
}

std::string base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        uint32_t v = 0;
        for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k) out += k <= n ? digits[(v >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

// The form of the clipboard string to send, empty for none: MARVELUX_CLIPBOARD
// set to 0 or 1 decides; otherwise the terminal's own Ms, if it has one.
std::string clipboard_form_in_use() {
    const char* wanted = std::getenv("MARVELUX_CLIPBOARD");
    if (wanted != nullptr && std::strcmp(wanted, "0") == 0) return "";
    if (wanted != nullptr && std::strcmp(wanted, "1") == 0)
        return tty.clipboard_form.empty() ? CLIPBOARD_FORM : tty.clipboard_form;
    return tty.clipboard_form;
}

void terminal_clipboard_device::put_text(const std::string& utf8) {
    if (tty.screen == nullptr || tty.out == nullptr) return;
    const std::string form = clipboard_form_in_use();
    if (form.empty()) return;
    const std::string sent = clipboard_string(form.c_str(), "c", base64(utf8));
    std::fwrite(sent.data(), 1, sent.size(), tty.out);
    std::fflush(tty.out);
}


}  // namespace

int terminal_start(FILE* message_out) {
    if (tty.screen != nullptr) return 1;
    if (!isatty(STDIN_FILENO)) {
        std::fprintf(message_out, "marvelux: standard input is not a terminal\n");
        return 0;
    }
    if (!isatty(STDOUT_FILENO)) {
        std::fprintf(message_out, "marvelux: standard output is not a terminal\n");
        return 0;
    }
    const char* term_type = std::getenv("TERM");
    if (term_type == nullptr || *term_type == '\0') {
        std::fprintf(message_out, "marvelux: the TERM environment variable is not set\n");
        return 0;
    }
    use_extended_names(TRUE);
    if (!check_terminal_type(term_type, STDOUT_FILENO, message_out)) return 0;

    choose_locale();
    tty.termios_saved = tcgetattr(STDIN_FILENO, &tty.saved_termios) == 0;
    tty.in_fd = STDIN_FILENO;
    tty.out_fd = STDOUT_FILENO;
    save_old_signal_handlers();
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        std::fprintf(message_out, "marvelux: unknown terminal type '%s'\n", term_type);
        tty.termios_saved = false;
        return 0;
    }
    finish_start(screen, stdout, stdin);
    install_signal_handlers();
    if (!tty.exit_hook) {
        std::atexit(terminal_stop);
        tty.exit_hook = true;
    }
    return 1;
}

int terminal_start_on(FILE* out, FILE* in, const char* term_type, FILE* message_out) {
    if (tty.screen != nullptr) return 1;
    if (term_type == nullptr || *term_type == '\0') {
        std::fprintf(message_out, "marvelux: no terminal type given\n");
        return 0;
    }
    use_extended_names(TRUE);
    if (!check_terminal_type(term_type, fileno(out), message_out)) return 0;
    choose_locale();
    tty.termios_saved = false;
    SCREEN* screen = newterm(term_type, out, in);
    if (screen == nullptr) {
        std::fprintf(message_out, "marvelux: unknown terminal type '%s'\n", term_type);
        return 0;
    }
    return finish_start(screen, out, in);
}

void terminal_set_mouse(bool on) { tty.mouse_wanted = on; }

void terminal_stop() {
    if (tty.screen == nullptr) return;
    SCREEN* screen = tty.screen;
    set_term(screen);
    if (tty.out != nullptr) std::fputs(PASTE_OFF, tty.out);
    if (tty.out != nullptr && tty.mouse_on) std::fputs(MOUSE_OFF, tty.out);
    tty.mouse_on = false;
    curs_set(1);
    endwin();
    delscreen(screen);
    tty.screen = nullptr;
    text_screen_set_colour_display(true);
    if (tty.out != nullptr) fflush(tty.out);
    tty.out = nullptr;
    restore_signal_handlers();
    tty.termios_saved = false;
    tty.restore_len = 0;
}

void terminal_fit_screen() {
    if (tty.screen == nullptr) return;
    text_screen_resize(LINES, COLS);
}

void terminal_present() {
    if (tty.screen == nullptr) return;
    tty.last_present_ms = monotonic_ms();
    handle_resize();
    if (LINES < SCREEN_ROWS || COLS < SCREEN_COLS) {
        if (!tty.showing_note) {
            draw_too_small_note();
            tty.showing_note = true;
            tty.shadow_valid = false;
        }
        set_cursor_shown(0);
        wnoutrefresh(stdscr);
        doupdate();
        return;
    }
    const bool mono = tty.colours == 0 || video_mode_is_mono(platform.screen.video_mode);
    if (!tty.shadow_valid || tty.shadow_mode != platform.screen.video_mode || tty.showing_note) {
        werase(stdscr);
        clearok(curscr, TRUE);
        for (int r = 0; r < platform.screen.rows; ++r)
            for (int c = 0; c < platform.screen.cols; ++c) draw_cell(r, c, platform.screen.cells[r][c], mono);
        std::memcpy(tty.shadow, platform.screen.cells, sizeof tty.shadow);
        tty.shadow_mode = platform.screen.video_mode;
        tty.shadow_valid = true;
        tty.showing_note = false;
    } else {
        const size_t row_bytes = sizeof(screen_cell) * static_cast<size_t>(platform.screen.cols);
        for (int r = 0; r < platform.screen.rows; ++r) {
            if (std::memcmp(tty.shadow[r], platform.screen.cells[r], row_bytes) == 0) continue;
            for (int c = 0; c < platform.screen.cols; ++c) {
                const screen_cell cell = platform.screen.cells[r][c];
                if (cell.ch == tty.shadow[r][c].ch && cell.attr == tty.shadow[r][c].attr) continue;
                draw_cell(r, c, cell, mono);
                tty.shadow[r][c] = cell;
            }
        }
    }
    int row = platform.screen.cursor_row;
    int col = platform.screen.cursor_col;
    row = row < 0 ? 0 : row >= platform.screen.rows ? platform.screen.rows - 1 : row;
    col = col < 0 ? 0 : col >= platform.screen.cols ? platform.screen.cols - 1 : col;
    const bool hidden = (platform.screen.cursor_start & 0x20) != 0;
    set_cursor_shown(hidden ? 0 : 1);
    wmove(stdscr, row, col);
    wnoutrefresh(stdscr);
    doupdate();
}

void terminal_catch_signals() {
    if (tty.own_signals) return;
    g_quit = 0;
    save_old_signal_handlers();
    install_signal_handlers();
}

void terminal_wait_for_quit() {
    while (!g_quit && tty.wake_pipe[0] >= 0) {
        pollfd fd = {tty.wake_pipe[0], POLLIN, 0};
        if (poll(&fd, 1, -1) > 0) drain_wake_pipe();
    }
}

keyboard_device* terminal_keyboard() { return &tty.keyboard; }
clock_device* terminal_clock() { return &tty.clock; }
speaker_device* terminal_speaker() { return &tty.speaker; }
clipboard_device* terminal_clipboard() { return &tty.clipboard; }

// ---- terminal type check ---------------------------------------------------
// term.h defines a macro for every capability name (bell, lines, columns ...),
// so it comes last, after everything that could clash with them.
#include <term.h>

static int check_terminal_type(const char* term_type, int fd, FILE* message_out) {
    int err = 0;
    if (setupterm(term_type, fd, &err) != OK) {
        if (err == -1)
            std::fprintf(message_out, "marvelux: no terminfo database found (terminal type '%s')\n", term_type);
        else if (err == 1)
            std::fprintf(message_out, "marvelux: terminal type '%s' is a hard-copy terminal\n", term_type);
        else
            std::fprintf(message_out, "marvelux: unknown terminal type '%s'\n", term_type);
        return 0;
    }
    const char* cup = tigetstr("cup");
    const bool can_place_cursor = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
    del_curterm(cur_term);
    if (!can_place_cursor) {
        std::fprintf(message_out, "marvelux: terminal type '%s' cannot place the cursor\n", term_type);
        return 0;
    }
    return 1;
}

static std::string clipboard_string(const char* form, const char* selection, const std::string& base64) {
    // tiparm reads the parameters' kinds from the string: %s takes a string.
    const char* sent = tiparm(form, selection, base64.c_str());
    return sent ? sent : "";
}
