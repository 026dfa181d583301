// The mouse key through the keyboard devices: the terminal asking for mouse
// reports (or not), its queue of events matched with the mouse keys, and the
// headless keyboard's scripted clicks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/devices.h"
#include "platform/headless.h"
#include "platform/key_codes.h"
#include "platform/terminal.h"
#include "platform/text_screen.h"

namespace {

// The three modes are the xterm ones for button reports, motion while a button is held, and SGR
// coordinates. The tests search for each string whole, so the modes must be sent back to back in
// this order, and switched off in the reverse one.
const char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
const char kMouseOff[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// Entries are filed under their first letter: "xterm-256color" is looked for as x/xterm-256color
// in both directories.
bool have_terminfo(const char* name) {
    std::string a = std::string("/usr/share/terminfo/") + name[0] + "/" + name;
    std::string b = std::string("/lib/terminfo/") + name[0] + "/" + name;
    return access(a.c_str(), R_OK) == 0 || access(b.c_str(), R_OK) == 0;
}

std::string read_all(FILE* f) {
    // The terminal writes through this same stream, so its buffer is flushed before reading from
    // the beginning.
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    return text;
}

// A terminal on a pipe for input (written by the test) and a file for output.
class TerminalMouse : public ::testing::Test {
protected:
    void SetUp() override {
        // TearDown runs after a skip too; the descriptors are still -1 and the streams null then,
        // which its checks allow for.
        if (!have_terminfo("xterm-256color")) GTEST_SKIP() << "no terminfo entry for xterm-256color";
        ASSERT_EQ(pipe(pipe_fds_), 0);
        out_ = std::tmpfile();
        // The stream takes over the read end, so closing in_ closes it; TearDown closes only the
        // write end by hand.
        in_ = fdopen(pipe_fds_[0], "r");
        ASSERT_TRUE(out_ && in_);
    }
    void TearDown() override {
        // The terminal stops before the streams it was started on are closed. The mouse setting
        // and the environment variable outlive a test, so both are put back for the next one.
        terminal_stop();
        terminal_set_mouse(true);
        unsetenv("MARVELUX_NOMOUSE");
        text_screen_reset(3);
        if (in_) std::fclose(in_);
        if (pipe_fds_[1] >= 0) close(pipe_fds_[1]);
        if (out_) std::fclose(out_);
    }
    bool start() { return terminal_start_on(out_, in_, "xterm-256color", stderr) == 1; }
    void type(const std::string& bytes) {
        ASSERT_EQ(write(pipe_fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // All the terminal was sent, from start to stop.
    std::string sent() {
        // Stopping first gets the switch-off sequences into the text; the terminal must be started
        // again before further use.
        terminal_stop();
        return read_all(out_);
    }
    int pipe_fds_[2] = {-1, -1};
    FILE* out_ = nullptr;
    FILE* in_ = nullptr;
};

TEST_F(TerminalMouse, AskedForAtStartAndOffAtStop) {
    ASSERT_TRUE(start());
    std::string text = sent();
    size_t on = text.find(kMouseOn);
    size_t off = text.rfind(kMouseOff);
    ASSERT_NE(on, std::string::npos);
    ASSERT_NE(off, std::string::npos);
    EXPECT_LT(on, off);
}

TEST_F(TerminalMouse, TurnedOffByTheProgramOrTheEnvironment) {
    terminal_set_mouse(false);
    ASSERT_TRUE(start());
    std::string text = sent();
    EXPECT_EQ(text.find("\x1b[?1000h"), std::string::npos);
    EXPECT_EQ(text.find("\x1b[?1000l"), std::string::npos);
    EXPECT_NE(text.find("\x1b[?2004h"), std::string::npos);  // the paste mode stays

    terminal_set_mouse(true);
    setenv("MARVELUX_NOMOUSE", "1", 1);
    // The second session writes over the first from offset 0. Whatever remains of the first is
    // read as well, but it holds no mouse request either.
    std::rewind(out_);
    ASSERT_TRUE(start());
    EXPECT_EQ(sent().find("\x1b[?1000h"), std::string::npos);
}

TEST_F(TerminalMouse, EachMouseKeyReadGivesItsOwnEvent) {
    ASSERT_TRUE(start());
    // A report is button;column;row counted from 1, with M for a press and m for a release, so
    // 0;5;3M is a left press at row 2, column 4. Adding 32 means motion: 32 is a left drag, while
    // 35 is motion with no button and must give no key.
    type("\x1b[<0;5;3Ma\x1b[<32;6;3M\x1b[<35;7;7M\x1b[<0;6;3m\x1b[<65;1;25M");
    keyboard_device* keys = terminal_keyboard();
    // Reports already waiting in the pipe don't count until their key is read.
    EXPECT_EQ(keys->take_mouse().kind, MOUSE_NONE);
    struct expected {
        int key, kind, row, col;
    } script[] = {
        {-SC_MOUSE, MOUSE_LEFT_PRESS, 2, 4},  {'a', MOUSE_LEFT_PRESS, 2, 4},  // a key leaves the last event
        {-SC_MOUSE, MOUSE_DRAG, 2, 5},        {-SC_MOUSE, MOUSE_LEFT_RELEASE, 2, 5},
        {-SC_MOUSE, MOUSE_WHEEL_DOWN, 24, 0},
    };
    for (const expected& e : script) {
        EXPECT_EQ(keys->read_key(), e.key);
        mouse_event m = keys->take_mouse();
        EXPECT_EQ(m.kind, e.kind);
        EXPECT_EQ(m.row, e.row);
        EXPECT_EQ(m.col, e.col);
    }
}

TEST_F(TerminalMouse, FlushDropsClicksTypedAheadWithTheirEvents) {
    ASSERT_TRUE(start());
    keyboard_device* keys = terminal_keyboard();
    type("\x1b[<0;1;1Mb\x1b[<2;2;2M");
    while (!keys->key_waiting()) usleep(1000);
    // The wait above makes sure input has arrived before it is dropped. A click left in the queue
    // would show up below as row 0, column 0 instead of row 3, column 8.
    keys->flush();
    type("\x1b[<0;9;4M");
    EXPECT_EQ(keys->read_key(), -SC_MOUSE);
    mouse_event m = keys->take_mouse();
    EXPECT_EQ(m.kind, MOUSE_LEFT_PRESS);
    EXPECT_EQ(m.row, 3);
    EXPECT_EQ(m.col, 8);
}

TEST(HeadlessMouse, ScriptedClicksComeWithTheirEvents) {
    headless_install();
    headless_push_mouse(MOUSE_LEFT_PRESS, 3, 7);
    headless_push_paste("x");
    headless_push_mouse(MOUSE_WHEEL_UP, 0, 79);
    mouse_event shifted{};
    shifted.kind = MOUSE_DRAG;
    shifted.row = 24;
    shifted.shift = true;
    // The event passed whole can carry shift, which the three-argument form has no place for.
    headless_push_mouse(shifted);
    keyboard_device* keys = platform.keyboard;
    EXPECT_EQ(keys->take_mouse().kind, MOUSE_NONE);
    EXPECT_EQ(keys->read_key(), -SC_MOUSE);
    EXPECT_EQ(keys->take_mouse().kind, MOUSE_LEFT_PRESS);
    // Taking the event doesn't use it up: a second call still gives the same click.
    EXPECT_EQ(keys->take_mouse().col, 7);
    EXPECT_EQ(keys->read_key(), -SC_PASTE);
    EXPECT_EQ(keys->take_paste(), "x");
    EXPECT_EQ(keys->read_key(), -SC_MOUSE);
    EXPECT_EQ(keys->take_mouse().kind, MOUSE_WHEEL_UP);
    EXPECT_EQ(keys->take_mouse().col, 79);
    EXPECT_EQ(keys->read_key(), -SC_MOUSE);
    mouse_event m = keys->take_mouse();
    EXPECT_EQ(m.kind, MOUSE_DRAG);
    EXPECT_EQ(m.row, 24);
    EXPECT_TRUE(m.shift);
    // Installing again must also forget the drag read last, or it would be returned here.
    headless_install();
    EXPECT_EQ(platform.keyboard->take_mouse().kind, MOUSE_NONE);
}

}  // namespace
