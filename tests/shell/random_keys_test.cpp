// The real program under a long run of random keys: a seeded mix that
// reaches the deep commands (moves, erasing groups, Make Pretty, printing,
// the disk menus, line drawing), with the cursor checked before every key:
// inside the chart and inside the chart window's view. A short run is part of
// every test run; MARVELUX_RANDOM_KEYS sets a long one (`make random-keys`).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "chart/grid.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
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
        int roll = pick(100);
        if (roll < 40) return moves[pick(5)];
        if (roll < 46) return pages[pick(6)];
        if (roll < 64) return "abcXYZ 0123.-_"[pick(14)];
        if (roll < 76) return plain[pick(6)];
        // Function keys with every modifier, Shift-F1 (help) and the menus among them.
        return function_key(1 + pick(10), pick(4));
    }

    void check() {
        if (!fault.empty()) return;
        std::ostringstream out;
        if (ed.cursor_row < 1 || ed.cursor_row > the_chart->rows || ed.cursor_col < 1 ||
            ed.cursor_col > the_chart->cols)
            out << "cursor outside the chart at (" << ed.cursor_row << ", " << ed.cursor_col << ")";
        else if (ed.cursor_row < ed.view_row || ed.cursor_row >= ed.view_row + VIEW_ROWS ||
                 ed.cursor_col < ed.view_col || ed.cursor_col >= ed.view_col + VIEW_COLS)
            out << "cursor (" << ed.cursor_row << ", " << ed.cursor_col << ") outside the view at (" << ed.view_row
                << ", " << ed.view_col << ")";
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
            main_loop();
        }
        EXPECT_EQ(keyboard.fault, "");
    }
}

}  // namespace
