// The real program under a long run of random keys: a seeded mix that
// reaches the deep commands (moves, erasing groups, Make Pretty, printing,
// the disk menus, line drawing, marking, copying, moving and pasting
// rectangles, finding), with clicks, the wheel, pastes of every
// length (past the chart's edges too) and resizes of the terminal among the
// keys, and the cursor checked before every key: inside the chart and inside
// the chart window's view, which fills the screen, and the corner a
// rectangle is marked from inside the chart; and a paste sounds the error
// tone once at most. A short run is part of every test run;
// MARVELUX_RANDOM_KEYS sets a long one (`make random-keys`).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "chart/grid.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "platform/mouse_event.h"
#include "platform/text_screen.h"
#include "shell/program.h"
#include "support/harness.h"
#include "ui/editor.h"
#include "ui/view.h"

namespace {

// Keys drawn from a seeded mix, as many as asked; then input ends.
struct random_keyboard : keyboard_device {
    std::mt19937 rng;
    long left;
    long pressed = 0;
    int ended = 0;
    std::string fault;  // the first broken rule, with the key count

    random_keyboard(unsigned seed, long keys) : rng(seed), left(keys) {}

    int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

    int next_key() {
        static const int moves[] = {-SC_UP, -SC_DOWN, -SC_LEFT, -SC_RIGHT, KEY_TAB};
        static const int pages[] = {-SC_HOME, -SC_END, -SC_PGUP, -SC_PGDN, -SC_CTRL_LEFT, -SC_CTRL_RIGHT};
        static const int plain[] = {KEY_ENTER, KEY_ESC, KEY_BACKSPACE_PC, KEY_CTRL_BACKSPACE, -SC_INS, -SC_DEL};
        // While a rectangle is marked, now and then what is done with it.
        static const int with_marked[] = {-SC_COPY, -SC_CUT, -SC_DEL, -SC_F5, -SC_F5, KEY_ESC};
        if (ed.marking && pick(5) == 0) return with_marked[pick(6)];
        int roll = pick(100);
        if (roll < 40) return moves[pick(5)];
        if (roll < 46) return pages[pick(6)];
        if (roll < 64) return "abcXYZ 0123.-_"[pick(14)];
        if (roll < 72) return plain[pick(6)];
        if (roll < 75) return mouse_key();
        if (roll < 76) return paste_key();
        if (roll < 77) {
            // The terminal resized, from smaller than the least screen to larger than 200 x 60.
            text_screen_resize(20 + pick(45), 70 + pick(140));
            return next_key();
        }
        if (roll < 81) {
            // Marking, copying, cutting and pasting rectangles, finding (the drags mark too).
            static const int editing[] = {-SC_MARK,        -SC_MARK, -SC_COPY,       -SC_CUT,
                                          -SC_PASTE_CELLS, -SC_FIND, -SC_FIND_AGAIN, -SC_F5};
            return editing[pick(8)];
        }
        // Function keys with every modifier, Shift-F1 (help) and the menus among them.
        return function_key(1 + pick(10), pick(4));
    }

    mouse_event mouse{};
    std::string paste;

    int mouse_key() {
        static const int kinds[] = {MOUSE_LEFT_PRESS, MOUSE_LEFT_PRESS, MOUSE_LEFT_RELEASE, MOUSE_DRAG,
                                    MOUSE_WHEEL_UP,   MOUSE_WHEEL_DOWN, MOUSE_OTHER};
        mouse = {};
        mouse.kind = kinds[pick(7)];
        mouse.row = pick(platform.screen.rows + 2);  // now and then past the screen's edge
        mouse.col = pick(platform.screen.cols + 2);
        mouse.shift = pick(4) == 0;
        return -SC_MOUSE;
    }
    // Pastes of every length: a few pieces; a long line, which from where
    // the cursor happens to be runs past the right edge now and then; many
    // lines, which now and then run past the bottom row.
    int paste_key() {
        static const char* const pieces[] = {"Ann", "\r\n", "\n", "B\tC", "\x1b[A", "\xe2\x94\x80", "\xff", "  "};
        static const char letters[] = "abcXYZ 0123.-_";
        paste.clear();
        const int kind = pick(4);
        if (kind == 0) {
            for (int n = 1 + pick(500); n > 0; --n) paste += letters[pick(14)];
        } else if (kind == 1) {
            for (int lines = 1 + pick(200); lines > 0; --lines) {
                for (int n = pick(40); n > 0; --n) paste += letters[pick(14)];
                paste += pick(8) ? "\n" : pieces[pick(8)];
            }
        } else {
            for (int n = pick(6); n > 0; --n) paste += pieces[pick(8)];
        }
        pasted = true;
        tones_before_paste = speaker.error_tones;
        return -SC_PASTE;
    }
    // A paste sounds the error tone once at most, however much of it is
    // refused or left out.
    struct counting_speaker : speaker_device {
        long error_tones = 0;
        void sound(int frequency, int) override {
            if (frequency == 440) ++error_tones;  // the error tone's first half
        }
        void bell() override {}
    } speaker;
    bool pasted = false;
    long tones_before_paste = 0;
    mouse_event take_mouse() override { return mouse; }
    std::string take_paste() override { return paste; }

    void check() {
        if (!fault.empty()) return;
        std::ostringstream out;
        if (ed.cursor_row < 1 || ed.cursor_row > ed.doc.rows || ed.cursor_col < 1 || ed.cursor_col > ed.doc.cols)
            out << "cursor outside the chart at (" << ed.cursor_row << ", " << ed.cursor_col << ")";
        else if (ed.cursor_row < ed.view_row || ed.cursor_row >= ed.view_row + view_rows() ||
                 ed.cursor_col < ed.view_col || ed.cursor_col >= ed.view_col + view_cols())
            out << "cursor (" << ed.cursor_row << ", " << ed.cursor_col << ") outside the view at (" << ed.view_row
                << ", " << ed.view_col << ")";
        else if (view_rows() != platform.screen.rows - 2 || view_cols() != platform.screen.cols)
            out << "a chart window of " << view_cols() << " x " << view_rows() << " on a screen of " << platform.screen.cols
                << " x " << platform.screen.rows;
        else if (ed.marking &&
                 (ed.mark_row < 1 || ed.mark_row > ed.doc.rows || ed.mark_col < 1 || ed.mark_col > ed.doc.cols))
            out << "a rectangle marked from (" << ed.mark_row << ", " << ed.mark_col << ") outside the chart";
        else if (pasted && speaker.error_tones - tones_before_paste > 1)
            out << "a paste of " << paste.size() << " bytes sounded the error tone "
                << speaker.error_tones - tones_before_paste << " times";
        pasted = false;
        if (!out.str().empty()) fault = "after " + std::to_string(pressed) + " keys: " + out.str();
    }

    int read_key() override {
        check();
        if (left <= 0) {
            ended = 1;
            return KEY_ESC;
        }
        --left;
        ++pressed;
        return next_key();
    }
    int key_waiting() override { return 0; }
    void flush() override {}
    int closed() override { return ended; }
};

class RandomKeys : public ProgramTest {};

long configured_keys() {
    const char* text = std::getenv("MARVELUX_RANDOM_KEYS");
    return text && *text ? std::atol(text) : 40000;
}

TEST_F(RandomKeys, TheCursorStaysInTheChartAndInView) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        random_keyboard keyboard(seed, configured_keys() / 4);
        // A quit starts the program again until the keys run out.
        while (!keyboard.ended && keyboard.fault.empty()) {
            restart();
            use_shipped("M!HELP.TXT");
            ASSERT_EQ(start(), 1);
            platform.keyboard = &keyboard;
            platform.speaker = &keyboard.speaker;
            main_loop();
        }
        EXPECT_EQ(keyboard.fault, "");
    }
}

}  // namespace
