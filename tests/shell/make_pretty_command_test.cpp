// Make Pretty (F7) through the whole program: the settings, the backup, the
// layout cycles, the keep or cancel question, the stop key and the time limit.
#include "layout/engine/make_pretty.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/chart_file.h"
#include "layout/engine/layout_state.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "platform/text_screen.h"
#include "shell/disk_ops.h"
#include "shell/make_pretty_command.h"
#include "support/fixture_charts.h"
#include "support/harness.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/view.h"
#include "ui/windows.h"

namespace {

const int F7 = -SC_F7, END = -SC_END;

const char* const messy = messy_family;

// The same chart tidied with the settings as shipped.
const char* const tidy =
    "          ┌──────────┐\n"
    "          │  Parent  │\n"
    "          └────┬─────┘\n"
    "               │\n"
    "     ┌─────────┼─────────┐\n"
    "     │         │         │\n"
    "  ┌──┴──┐   ┌──┴──┐   ┌──┴──┐\n"
    "  │  A  │   │  B  │   │  C  │\n"
    "  └──┬──┘   └─────┘   └─────┘\n"
    "     │\n"
    "  ┌──┴──┐\n"
    "  │ A1  │\n"
    "  └─────┘";

// A keyboard that can press a key in the middle of the work: at a given
// poll of the stop key, or at the first poll after the chart has changed.
struct stopping_keyboard : keyboard_device {
    int stop_at_poll = 0;
    int stop_after_change = 0;
    std::string snapshot;
    std::string screen_when_pressed;
    int polls = 0, pressed = 0, waiting = 0;
    int read_key() override {
        if (waiting) {
            waiting = 0;
            return 'q';
        }
        return platform.headless.keys.read_key();
    }
    int key_waiting() override {
        ++polls;
        if (!pressed && ((stop_at_poll && polls >= stop_at_poll) ||
                         (stop_after_change && grid_picture(ed.doc, 1, 1, 40, 100) != snapshot))) {
            pressed = waiting = 1;
            screen_when_pressed = screen_dump(platform.screen);
            return 1;
        }
        return platform.headless.keys.key_waiting();
    }
    void flush() override { platform.headless.keys.flush(); }
    int closed() override { return platform.headless.keys.closed(); }
};

// A time of day that jumps on by a fixed step every time it is read.
struct jumping_clock : headless_clock {
    long step = 0, now_s = 10 * 3600L;
    void now(int* h, int* m, int* s) override {
        *h = static_cast<int>(now_s / 3600 % 24);
        *m = static_cast<int>(now_s / 60 % 60);
        *s = static_cast<int>(now_s % 60);
        now_s += step;
    }
};

class MakePretty : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_shipped("M!HELP.TXT");
        ASSERT_TRUE(start());
        novice_mode(doc()) = 0;
        clear_tones();
    }
    void TearDown() override {
        platform.keyboard = &platform.headless.keys;
        platform.clock = &platform.headless.time;
        ProgramTest::TearDown();
    }
    static void at(int row, int col) {
        place_cursor(1, row - ed.view_row, col - ed.view_col, &ed.chart_window);
        ed.cursor_row = row;
        ed.cursor_col = col;
    }
    static std::string chart(int top, int left, int bottom, int right) {
        std::string picture = grid_picture(top, left, bottom, right);
        while (!picture.empty() && picture.back() == '\n') picture.pop_back();
        return picture;
    }
    static std::string whole() { return chart(1, 1, doc().rows, doc().cols); }
    int backup_left() const { return std::filesystem::exists(file_path("M!TEMP1.$$$")); }
    static int on_screen(const std::string& text) { return screen_dump(screen_at_end()).find(text) != std::string::npos; }
};

TEST_F(MakePretty, EnterKeepsTheTidiedChart) {
    put_picture(1, 1, messy);
    keys({F7, END, KEY_ENTER});
    loop();
    EXPECT_EQ(chart(1, 1, 20, 60), tidy);
    EXPECT_FALSE(backup_left());
    EXPECT_EQ(tones_at(2000), 3);  // the three beeps at the end of the work
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(MakePretty, TheQuestionWaitsWithItsBannerAndEscPutsTheChartBackExactly) {
    // Away from row 3, column 3, with the cursor and the view moved.
    put_picture(8, 30, messy);
    const std::string before = whole();
    at(12, 70);
    script("Right*2 Down");
    keys({F7, END});  // the script ends at the question: its Esc cancels
    loop();
    EXPECT_TRUE(on_screen("Press Enter to KEEP"));
    EXPECT_TRUE(on_screen("Press Esc to CANCEL"));
    // The tidied chart was on screen while the question waited.
    EXPECT_TRUE(on_screen("┌─────────┼─────────┐"));
    EXPECT_EQ(whole(), before);
    EXPECT_EQ(ed.cursor_row, 13);
    EXPECT_EQ(ed.cursor_col, 72);
    EXPECT_FALSE(backup_left());
}

TEST_F(MakePretty, EscAtTheQuestionRestoresTheChartAndTheView) {
    put_picture(8, 30, messy);
    const std::string before = whole();
    ed.view_row = 5;  // a view away from the chart's corner, the cursor in it
    ed.view_col = 40;
    at(20, 90);
    refresh_view();
    const int row = ed.view_row, col = ed.view_col;
    keys({F7, END, -SC_UP, -SC_UP, -SC_HOME, KEY_ESC});
    loop();
    EXPECT_EQ(whole(), before);
    EXPECT_EQ(ed.cursor_row, 20);
    EXPECT_EQ(ed.cursor_col, 90);
    EXPECT_EQ(ed.view_row, row);
    EXPECT_EQ(ed.view_col, col);
    EXPECT_FALSE(backup_left());
}

TEST_F(MakePretty, AChartThatIsAlreadyPrettyStaysAsItIs) {
    put_picture(1, 1, tidy);
    const std::string before = whole();
    keys({F7, END, KEY_ENTER});
    loop();
    EXPECT_EQ(whole(), before);
    EXPECT_EQ(last_make_pretty_run().cycles, 1);
}

TEST_F(MakePretty, AChartWithoutBoxesRunsOneCycleAndAsks) {
    put_picture(4, 4, "just a note\n\n  ────");
    const std::string before = whole();
    keys({F7, END});
    loop();
    EXPECT_TRUE(on_screen("Press Enter to KEEP"));
    EXPECT_EQ(last_make_pretty_run().cycles, 1);
    EXPECT_EQ(tones_at(2000), 3);
    EXPECT_EQ(whole(), before);

    restart();
    ASSERT_TRUE(start());
    novice_mode(doc()) = 0;
    put_picture(4, 4, "just a note");
    const std::string note = whole();
    keys({F7, END, KEY_ENTER});
    loop();
    EXPECT_EQ(whole(), note);
    EXPECT_FALSE(backup_left());
}

TEST_F(MakePretty, WithEveryStageOffOnlyTheTextsAreJustified) {
    put_picture(1, 1, messy);
    put_picture(10, 29, " C   ");  // C's text moved to the left of its box
    for (int entry : {SET_MP_SPACING, SET_MP_CENTER_LINES, SET_MP_CENTER_CHILDREN})
        doc().settings[entry].value = 0;
    keys({F7, END, KEY_ENTER});
    loop();
    EXPECT_EQ(chart(1, 1, 20, 60), messy);  // C's text is centred again, nothing else moved
    EXPECT_EQ(last_make_pretty_run().cycles, 1);
}

TEST_F(MakePretty, NoviceModeExplainsBeforeAndAfterAndEscAfterCancelsAtOnce) {
    novice_mode(doc()) = 1;
    put_picture(1, 1, messy);
    const std::string before = whole();
    at(3, 3);
    // Any key past the first explanation, End in the settings, Esc on the
    // second explanation; the 'x' is then typed into the chart, so no
    // question took it.
    keys({F7, ' ', END, KEY_ESC, 'x'});
    loop();
    EXPECT_EQ(error_tones(), 0);
    EXPECT_EQ(*grid_cell(doc(), 3, 3), 'x');
    *grid_cell(doc(), 3, 3) = ' ';
    refresh_view();
    EXPECT_EQ(whole(), before);
    EXPECT_FALSE(backup_left());

    restart();
    ASSERT_TRUE(start());
    put_picture(1, 1, messy);
    keys({F7, ' ', END, ' ', KEY_ENTER});
    loop();
    EXPECT_EQ(chart(1, 1, 20, 60), tidy);
}

TEST_F(MakePretty, EscBeforeTheWorkChangesNothing) {
    struct early_esc {
        const char* what;
        int novice;
    };
    for (const early_esc& t : {early_esc{"at the first explanation", 1}, early_esc{"in the settings", 0}}) {
        SCOPED_TRACE(t.what);
        restart();
        ASSERT_TRUE(start());
        novice_mode(doc()) = static_cast<int16_t>(t.novice);
        put_picture(1, 1, messy);
        doc().settings[SET_AREA_TOP].value = 77;  // a backup would rewrite it
        const std::string before = whole();
        clear_tones();
        keys({F7, KEY_ESC});
        loop();
        EXPECT_EQ(whole(), before);
        EXPECT_EQ(doc().settings[SET_AREA_TOP].value, 77);
        EXPECT_EQ(tones_at(2000), 0);
        EXPECT_FALSE(backup_left());
    }
}

TEST_F(MakePretty, AKeyDuringTheWorkStopsItAndEnterKeepsThePartlyTidiedChart) {
    put_picture(1, 1, messy);
    stopping_keyboard kb;
    kb.stop_after_change = 1;
    kb.snapshot = grid_picture(1, 1, 40, 100);
    platform.keyboard = &kb;
    keys({F7, END, KEY_ENTER});
    loop();
    ASSERT_TRUE(kb.pressed);
    // While the work ran the status lines said so.
    for (const char* shown : {"W O R K I N G", "Please Wait", "Press any key", "to stop"})
        EXPECT_NE(kb.screen_when_pressed.find(shown), std::string::npos) << shown;
    const std::string kept = chart(1, 1, 20, 60);
    EXPECT_NE(kept, messy);
    EXPECT_NE(kept, tidy);
    EXPECT_EQ(tones_at(2000), 3);  // the question followed as usual
    EXPECT_FALSE(backup_left());
}

TEST_F(MakePretty, AKeyDuringTheBackupEndsTheCommandWithoutAQuestion) {
    put_picture(1, 1, messy);
    const std::string before = whole();
    at(2, 2);
    stopping_keyboard kb;
    kb.stop_at_poll = 1;  // the first poll comes right after the backup
    platform.keyboard = &kb;
    keys({F7, END, 'x'});
    loop();
    EXPECT_EQ(*grid_cell(doc(), 2, 2), 'x');
    *grid_cell(doc(), 2, 2) = ' ';
    refresh_view();
    EXPECT_EQ(whole(), before);
    EXPECT_EQ(tones_at(2000), 0);
    EXPECT_FALSE(backup_left());
}

TEST_F(MakePretty, NoNewCycleStartsOnceTheTimeLimitHasPassed) {
    struct timing {
        long step;
        int cycles;
    };
    // The messy chart changes in its first cycle; the second finds it stable.
    for (const timing& t : {timing{0, 2}, timing{400, 2}, timing{LAYOUT_TIME_LIMIT + 1, 1}}) {
        SCOPED_TRACE(t.step);
        restart();
        ASSERT_TRUE(start());
        novice_mode(doc()) = 0;
        jumping_clock clock;
        clock.step = t.step;
        platform.clock = &clock;
        put_picture(1, 1, messy);
        keys({F7, END, KEY_ENTER});
        loop();
        platform.clock = &platform.headless.time;
        EXPECT_EQ(last_make_pretty_run().cycles, t.cycles);
        // A single cycle is never cut short: it did the whole work here.
        EXPECT_EQ(chart(1, 1, 20, 60), tidy);
    }
}

TEST_F(MakePretty, ABackupThatCannotBeWrittenIsShownAndTheLayoutDoesNotRun) {
    put_picture(1, 1, messy);
    const std::string before = whole();
    long long (*probe)(int) = platform.free_space;
    platform.free_space = [](int) { return 0LL; };
    keys({F7, END, KEY_ESC});  // Esc closes the error message
    loop();
    platform.free_space = probe;
    EXPECT_EQ(tones_at(1000), 1);  // the long error tone
    EXPECT_EQ(tones_at(2000), 0);
    EXPECT_EQ(whole(), before);
    EXPECT_FALSE(backup_left());
}

TEST_F(MakePretty, ABackupThatCannotBeReadBackIsKeptAndReported) {
    put_picture(1, 1, messy);
    keys({F7, END});
    // When the script ends at the question the backup the chart comes back
    // from (the one held in memory) is spoilt, then the script's Esc cancels.
    struct spoiling_keyboard : stopping_keyboard {
        std::string path, on_disk;
        int read_key() override {
            if (platform.headless.keys.next >= platform.headless.keys.count && std::filesystem::exists(path) && !pressed) {
                pressed = 1;
                FILE* f = std::fopen(path.c_str(), "rb");
                for (int c; (c = std::fgetc(f)) != EOF;) on_disk += static_cast<char>(c);
                std::fclose(f);
                ed.temp_copy.bytes = "not a chart";
            }
            return stopping_keyboard::read_key();
        }
    } kb;
    kb.path = file_path("M!TEMP1.$$$");
    platform.keyboard = &kb;
    clear_tones();
    loop();
    EXPECT_TRUE(kb.pressed);
    EXPECT_TRUE(backup_left());
    EXPECT_EQ(read_file("M!TEMP1.$$$"), kb.on_disk);  // the file is the chart as it was before the layout
    EXPECT_EQ(tones_at(1000), 1);  // the reader's error is shown
}

}  // namespace
