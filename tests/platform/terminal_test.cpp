// The terminal's pure pieces (attribute mapping) and its refusals; nothing
// here needs a real terminal: presenting goes into a file or /dev/null.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/devices.h"
#include "platform/terminal.h"
#include "platform/terminal_colors.h"
#include "platform/text_screen.h"

namespace {

// Curses colour numbers, spelt out so the test does not need curses.h.
enum { C_BLACK = 0, C_RED = 1, C_GREEN = 2, C_YELLOW = 3, C_BLUE = 4, C_MAGENTA = 5, C_CYAN = 6, C_WHITE = 7 };

// Flushes first so that buffered writes are in the file, then rewinds and reads to the end. This
// moves the stream's position, so a caller that measures with ftell has to do so before calling
// it.
std::string read_all(FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    return text;
}

// Looks in two fixed directories, under a subdirectory named by the first letter: "xterm-256color"
// is sought as /usr/share/terminfo/x/xterm-256color. An entry kept elsewhere counts as missing,
// and the tests that ask then skip.
bool have_terminfo(const char* name) {
    std::string a = std::string("/usr/share/terminfo/") + name[0] + "/" + name;
    std::string b = std::string("/lib/terminfo/") + name[0] + "/" + name;
    return access(a.c_str(), R_OK) == 0 || access(b.c_str(), R_OK) == 0;
}

}  // namespace

TEST(TerminalColours, PcOrderBecomesCursesOrder) {
    // The PC has blue in bit 0 and red in bit 2, curses the other way round, so those two bits
    // swap: 1 (blue) becomes 4 and 6 becomes 3, while 0, 2, 5 and 7 stay as they are.
    const int expected[8] = {C_BLACK, C_BLUE, C_GREEN, C_CYAN, C_RED, C_MAGENTA, C_YELLOW, C_WHITE};
    for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(pc_to_curses_colour(pc), expected[pc]) << pc;
}

TEST(TerminalColours, SixteenColourTable) {
    // The low four bits of an attribute are the foreground, bits 4 to 6 the background and bit 7
    // the blinking. 0x9C is thus foreground 12 (8 + red 4), which is curses 1 + 8 = 9, on
    // background 1, which is curses 4, blinking.
    struct row {
        uint8_t attr;
        int fg, bg;
        bool bold, blink;
    } table[] = {
        {0x07, C_WHITE, C_BLACK, false, false},       // light grey on black
        {0x0F, C_WHITE + 8, C_BLACK, false, false},   // white
        {0x1F, C_WHITE + 8, C_BLUE, false, false},    // white on blue
        {0x4E, C_YELLOW + 8, C_RED, false, false},    // yellow on red
        {0x30, C_BLACK, C_CYAN, false, false},        // black on cyan
        {0x08, C_BLACK + 8, C_BLACK, false, false},   // dark grey
        {0x9C, C_RED + 8, C_BLUE, false, true},       // blinking light red on blue
        {0x62, C_GREEN, C_YELLOW, false, false},      // green on brown
        {0x75, C_MAGENTA, C_WHITE, false, false},
        {0x0B, C_CYAN + 8, C_BLACK, false, false},
    };
    for (const row& r : table) {
        cell_look look = pc_colour_look(r.attr, 256);
        // The cast to int makes a failure print the attribute as a hex number; a uint8_t would
        // come out as a character.
        EXPECT_EQ(look.fg, r.fg) << std::hex << int(r.attr);
        EXPECT_EQ(look.bg, r.bg) << std::hex << int(r.attr);
        EXPECT_EQ(look.bold, r.bold) << std::hex << int(r.attr);
        EXPECT_EQ(look.blink, r.blink) << std::hex << int(r.attr);
        EXPECT_FALSE(look.reverse);
        EXPECT_FALSE(look.dim);
    }
}

TEST(TerminalColours, EightColoursUseBoldForBright) {
    // With eight colours there is no number 8 to 15 to ask for, so the bright bit turns into bold:
    // foreground 14 of 0x1E is curses 3 with bold, where 256 colours give 11.
    cell_look look = pc_colour_look(0x1E, 8);  // yellow on blue
    EXPECT_EQ(look.fg, C_YELLOW);
    EXPECT_EQ(look.bg, C_BLUE);
    EXPECT_TRUE(look.bold);
    look = pc_colour_look(0x17, 8);
    EXPECT_EQ(look.fg, C_WHITE);
    EXPECT_FALSE(look.bold);
    look = pc_colour_look(0x08, 8);
    EXPECT_EQ(look.fg, C_BLACK);
    EXPECT_TRUE(look.bold);
}

TEST(TerminalColours, SameForegroundAndBackgroundIsBlank) {
    // The comparison takes in the bright bit: 0x77 is 7 on 7 and cannot be seen, but 0x7F is 15 on
    // 7 and has to stay readable.
    EXPECT_TRUE(pc_colour_look(0x00, 256).blank);
    EXPECT_TRUE(pc_colour_look(0x77, 256).blank);
    EXPECT_FALSE(pc_colour_look(0x7F, 256).blank);
    EXPECT_FALSE(pc_colour_look(0x07, 256).blank);
}

TEST(TerminalColours, MonochromeTable) {
    struct row {
        uint8_t attr;
        bool reverse, bold, dim, blink, underline, blank;
    } table[] = {
        {0x07, false, false, false, false, false, false},  // normal
        {0x0F, false, true, false, false, false, false},   // bright
        {0x70, true, false, false, false, false, false},   // reverse
        {0x78, true, false, true, false, false, false},    // dark grey on grey
        {0x7F, true, true, false, false, false, false},
        {0x08, false, false, true, false, false, false},   // dark grey
        {0x00, false, false, false, false, false, true},   // invisible
        {0x80, false, false, false, false, false, true},
        {0x87, false, false, false, true, false, false},   // blinking
        {0xF0, true, false, false, true, false, false},
        {0x1F, true, true, false, false, false, false},    // a colour attribute: reverse
        {0x77, true, false, false, false, false, true},    // a solid bar
    };
    for (const row& r : table) {
        // No attribute in the table has foreground 1 or 9, the ones mode 7 underlines, so both
        // monochrome modes must give the same look.
        for (int mode : {2, 7}) {
            cell_look look = pc_mono_look(r.attr, mode);
            // Monochrome looks name no colour at all: both numbers stay -1 whatever the attribute,
            // and only the flags differ.
            EXPECT_EQ(look.fg, -1);
            EXPECT_EQ(look.bg, -1);
            EXPECT_EQ(look.reverse, r.reverse) << std::hex << int(r.attr) << " mode " << mode;
            EXPECT_EQ(look.bold, r.bold) << std::hex << int(r.attr) << " mode " << mode;
            EXPECT_EQ(look.dim, r.dim) << std::hex << int(r.attr) << " mode " << mode;
            EXPECT_EQ(look.blink, r.blink) << std::hex << int(r.attr) << " mode " << mode;
            EXPECT_EQ(look.underline, r.underline) << std::hex << int(r.attr) << " mode " << mode;
            EXPECT_EQ(look.blank, r.blank) << std::hex << int(r.attr) << " mode " << mode;
        }
    }
}

TEST(TerminalColours, MonochromeUnderlineOnlyInMode7) {
    // Foreground 1 is the underline of the monochrome adapter, and 0x09 is the same with the
    // bright bit, so it is underlined and bold together.
    EXPECT_TRUE(pc_mono_look(0x01, 7).underline);
    EXPECT_TRUE(pc_mono_look(0x09, 7).underline);
    EXPECT_TRUE(pc_mono_look(0x09, 7).bold);
    EXPECT_FALSE(pc_mono_look(0x01, 2).underline);
    EXPECT_TRUE(video_mode_is_mono(2));
    EXPECT_TRUE(video_mode_is_mono(7));
    EXPECT_FALSE(video_mode_is_mono(3));
}

TEST(TerminalStart, RefusesAnInputThatIsNotATerminal) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    int saved_stdin = dup(STDIN_FILENO);
    ASSERT_GE(saved_stdin, 0);
    // The read end of a pipe stands in for standard input, which makes it an open descriptor that
    // is no terminal.
    ASSERT_EQ(dup2(fds[0], STDIN_FILENO), STDIN_FILENO);
    struct sigaction before, after;
    // With a null new action sigaction only reports the current one. The handler is read before
    // and after the start to show that a refused start leaves SIGTERM as it was.
    sigaction(SIGTERM, nullptr, &before);

    FILE* messages = std::tmpfile();
    ASSERT_NE(messages, nullptr);
    int started = terminal_start(messages);

    // Standard input goes back before the results are checked, so a failed expectation cannot
    // leave the later tests reading from the pipe.
    dup2(saved_stdin, STDIN_FILENO);
    close(saved_stdin);
    close(fds[0]);
    close(fds[1]);
    sigaction(SIGTERM, nullptr, &after);

    EXPECT_EQ(started, 0);
    EXPECT_EQ(read_all(messages), "marvelux: standard input is not a terminal\n");
    std::fclose(messages);
    EXPECT_EQ(before.sa_handler, after.sa_handler);
    // After a refusal the keyboard says it is closed and a read gives Esc at once, so a caller
    // waiting for a key does not hang.
    EXPECT_EQ(terminal_keyboard()->closed(), 1);
    EXPECT_EQ(terminal_keyboard()->read_key(), 0x1B);
    terminal_present();  // nothing to present on: does nothing
    terminal_stop();
}

TEST(TerminalStart, RefusesAnUnknownTerminalType) {
    FILE* out = std::fopen("/dev/null", "w");
    FILE* in = std::fopen("/dev/null", "r");
    FILE* messages = std::tmpfile();
    ASSERT_TRUE(out && in && messages);
    // /dev/null is accepted as input and output here, unlike in terminal_start, so the unknown
    // type is what causes the refusal.
    EXPECT_EQ(terminal_start_on(out, in, "no-such-terminal-xyz", messages), 0);
    EXPECT_EQ(read_all(messages), "marvelux: unknown terminal type 'no-such-terminal-xyz'\n");
    terminal_present();
    terminal_stop();
    std::fclose(messages);
    std::fclose(in);
    std::fclose(out);
}

// Apart from the start's result nothing is compared: the test passes when each call returns
// without a crash.
TEST(TerminalPresent, PresentsIntoDevNull) {
    if (!have_terminfo("xterm-256color")) GTEST_SKIP() << "no terminfo entry for xterm-256color";
    FILE* out = std::fopen("/dev/null", "w");
    FILE* in = std::fopen("/dev/null", "r");
    ASSERT_TRUE(out && in);
    ASSERT_EQ(terminal_start_on(out, in, "xterm-256color", stderr), 1);
    text_screen_reset(3);
    platform.screen.cells[0][0] = {0xC9, 0x1F};
    platform.screen.cells[0][1] = {0xCD, 0x1F};
    // The bottom right cell is a case of its own, since writing there can make a terminal scroll.
    platform.screen.cells[24][79] = {0xBC, 0x4E};
    terminal_present();
    // Columns 0 to 79 get codes 0x80 to 0xCF with attributes 0x00 to 0x4F, so one row mixes many
    // glyphs and colours, blank pairs such as 0x00 and 0x11 among them.
    for (int c = 0; c < SCREEN_COLS; ++c) platform.screen.cells[12][c] = {static_cast<uint8_t>(c + 0x80), static_cast<uint8_t>(c)};
    // Bit 5 of the cursor's start line hides the cursor on a PC.
    platform.screen.cursor_start |= 0x20;
    terminal_present();
    // The mode changes from colour to monochrome while the terminal is running, and the next
    // present has to cope with it.
    bios_set_video_mode(7);
    platform.screen.cells[1][1] = {'A', 0x70};
    terminal_present();
    terminal_clock()->idle();
    terminal_speaker()->bell();
    terminal_stop();
    terminal_stop();  // a second stop does nothing
    text_screen_reset(3);
    std::fclose(in);
    std::fclose(out);
}

TEST(TerminalPresent, SendsOnlyWhatChanged) {
    if (!have_terminfo("xterm-256color")) GTEST_SKIP() << "no terminfo entry for xterm-256color";
    FILE* out = std::tmpfile();
    FILE* in = std::fopen("/dev/null", "r");
    ASSERT_TRUE(out && in);
    ASSERT_EQ(terminal_start_on(out, in, "xterm-256color", stderr), 1);
    text_screen_reset(3);
    for (int c = 0; c < SCREEN_COLS; ++c) platform.screen.cells[0][c] = {0xCD, 0x1F};
    terminal_present();
    std::fflush(out);
    long first = std::ftell(out);
    terminal_present();
    std::fflush(out);
    long second = std::ftell(out);
    platform.screen.cells[10][10] = {'X', 0x07};
    terminal_present();
    std::fflush(out);
    long third = std::ftell(out);
    // Read only after the third measurement, because reading moves the position, and before the
    // stop, so that what the stop sends is not in the text.
    std::string text = read_all(out);
    terminal_stop();
    text_screen_reset(3);
    std::fclose(in);
    std::fclose(out);

    // The row has 80 cells and each double rule takes three bytes in UTF-8, so a full first
    // present must exceed 80 bytes.
    EXPECT_GT(first, 80);
    EXPECT_EQ(second, first);         // nothing changed, nothing sent
    EXPECT_GT(third, second);
    EXPECT_LT(third - second, 40);    // one cell: a cursor move and the letter
    EXPECT_NE(text.find("\xE2\x95\x90\xE2\x95\x90"), std::string::npos);  // the double rule, U+2550
}

TEST(TerminalPresent, PollingTheKeyboardKeepsTheScreenUpToDate) {
    if (!have_terminfo("xterm-256color")) GTEST_SKIP() << "no terminfo entry for xterm-256color";
    int pipe_fds[2];
    // The write end stays open until the end of the test, so a poll finds no key rather than the
    // end of input that /dev/null would give.
    ASSERT_EQ(pipe(pipe_fds), 0);  // input that stays open and empty
    FILE* out = std::tmpfile();
    // The stream now owns the read end and fclose closes it; only the write end is closed by hand.
    FILE* in = fdopen(pipe_fds[0], "r");
    ASSERT_TRUE(out && in);
    ASSERT_EQ(terminal_start_on(out, in, "xterm-256color", stderr), 1);
    text_screen_reset(3);
    terminal_present();
    std::fflush(out);
    long before = std::ftell(out);
    // A long command changes the screen and then only asks for a stop key.
    platform.screen.cells[5][5] = {'W', 0x4E};
    usleep(60 * 1000);
    // No terminal_present comes between the changed cell and this poll, so the bytes that follow
    // can only have been sent by the poll itself.
    EXPECT_EQ(terminal_keyboard()->key_waiting(), 0);
    std::fflush(out);
    long after = std::ftell(out);
    EXPECT_GT(after, before);
    std::string text = read_all(out);
    // The search starts where the first present ended, so a W sent earlier cannot pass for the
    // changed cell.
    EXPECT_NE(text.find('W', static_cast<size_t>(before)), std::string::npos);
    terminal_stop();
    text_screen_reset(3);
    std::fclose(in);
    close(pipe_fds[1]);
    std::fclose(out);
}
