// Status lines, banners, message boxes, hints and the key reader.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/settings.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "support/harness.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/help_topics.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/status.h"
#include "ui/windows.h"

namespace {

// Runs the program on the headless platform and checks what its status rows, banners, message
// boxes and key reader leave on the screen, in the tone record and in the key queue. SetUp()
// starts the program first and then clears the tones, so a test counts those of its own calls.
// Keys have to be queued before the call that reads them. Texts in memory hold code page bytes
// such as 0xB3, while screen_row() gives the same cells as UTF-8, so expected values appear in
// both forms.
class ScreenServicesTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(start());
        clear_tones();
    }
};

// The 22nd byte, at index 21, is the separator 0xB3, so texts set side by side line up in columns
// 22 cells apart.
TEST_F(ScreenServicesTest, StatusTextsAre21CharactersAndASeparator) {
    for (int i = 0; i < STATUS_TEXT_COUNT; ++i) {
        EXPECT_EQ(std::strlen(ed.status_texts[i]), 22u) << i;
        // Without the cast, a platform with signed char would turn 0xB3 into a negative number,
        // and the comparison would fail.
        EXPECT_EQ(static_cast<uint8_t>(ed.status_texts[i][21]), 0xB3) << i;
    }
    EXPECT_STREQ(ed.status_texts[15], " Press ENTER if done \xB3");
    // The literal is split because a hex escape takes in all hex digits that follow it: "\x18F1"
    // would be read as one escape, not as the arrow followed by F1.
    EXPECT_STREQ(ed.status_texts[11], " \x18" "F1 for tutorial    \xB3");
}

TEST_F(ScreenServicesTest, NormalStatusLines) {
    // Column 0 stays blank and is written as a string of its own. The three texts then start at
    // columns 1, 23 and 45 and end at column 66, which leaves three blanks up to column 69.
    EXPECT_EQ(screen_row(0, 0, 69), " " "      F1 for Menu    │       F8 Lines ──── │                     │   ");
    EXPECT_EQ(screen_row(1, 0, 69), " " "Shift-F1 for Help    │ Shift-F8 Boxes ──── │                     │   ");
    EXPECT_EQ(platform.screen.cells[0][5].attr, 0x71);
}

TEST_F(ScreenServicesTest, ModeOneChangesNothingAndModeThreeBlanks) {
    std::string before = screen_dump();
    show_status(1);
    EXPECT_EQ(screen_dump(), before);
    show_status(3);
    EXPECT_EQ(screen_row(0, 1, 22), "                     │");
    // The first three numbers fill the upper row and the last three the lower one: text 13, the
    // fourth, appears in row 1 from column 1, and text 15, the sixth, from column 45.
    show_status(2, 12, 0, 0, 13, 0, 15);
    EXPECT_EQ(screen_row(1, 1, 22), "       to stop       │");
    EXPECT_EQ(screen_row(1, 45, 66), " Press ENTER if done │");
}

// The banner takes the place of the third text, columns 45 to 65. Of the 25 characters given, the
// first 21 remain.
TEST_F(ScreenServicesTest, BannerCentresCutsAndBlinks) {
    show_banner(1, 1, "1234567890123456789012345", "");
    EXPECT_EQ(screen_row(0, 45, 65), "123456789012345678901");
    EXPECT_EQ(screen_row(1, 45, 65), "                     ");
    // The top bit of a text attribute is the blink bit, so 0xF4 is 0x74 blinking.
    EXPECT_EQ(platform.screen.cells[0][45].attr, 0xF4);
    EXPECT_EQ(screen_row(0, 1, 21), "                     ");  // blanked first
    show_banner(1, 0, "Welcome to", "MARVELUX!");
    // Ten characters leave 11 blanks, 5 before and 6 after: the odd one goes to the right. The
    // nine characters of the second line leave 6 on both sides.
    EXPECT_EQ(screen_row(0, 45, 65), "     Welcome to      ");
    EXPECT_EQ(screen_row(1, 45, 65), "      MARVELUX!      ");
    show_banner(0, 0, "", "");
    EXPECT_EQ(screen_row(0, 45, 65), "                     ");
    EXPECT_EQ(platform.screen.cells[0][45].attr, 0x71);
    // Taking the banner away must also put the window's own attribute back, or later status output
    // would keep the banner's colours.
    EXPECT_EQ(ed.status_window.attr, ATTR_HIGHLIGHT);
}

// The type runs 0, 1, 2 and back to 0. The sample is the four bytes from offset 16 of the text,
// changed in place.
TEST_F(ScreenServicesTest, CycleLineTypeWrapsAndRewritesTheSample) {
    EXPECT_EQ(cycle_line_type(0, 5), 1);
    EXPECT_EQ(std::string(ed.status_texts[5] + 16, 4), "\xCD\xCD\xCD\xCD");
    EXPECT_EQ(cycle_line_type(1, 5), 2);
    EXPECT_EQ(std::string(ed.status_texts[5] + 16, 4), "\xFA\xFA\xFA\xFA");
    // Cleared by hand so that the check below proves that this call set the flag, not one of the
    // two before it.
    ed.status_dirty = 0;
    EXPECT_EQ(cycle_line_type(2, 5), 0);
    EXPECT_EQ(std::string(ed.status_texts[5] + 16, 4), "\xC4\xC4\xC4\xC4");
    EXPECT_EQ(ed.status_dirty, 1);
    // The cycling itself changes just the text. The new sample is looked for on the screen after
    // the status lines are shown again.
    show_status(0);
    EXPECT_EQ(screen_row(0, 23, 44), "       F8 Lines ──── │");
}

TEST_F(ScreenServicesTest, MessageBoxWithRequiredEscIgnoresEnter) {
    // Enter and x are both refused with a tone and the box keeps waiting; Esc ends it, hence two
    // tones.
    script("Enter x Esc");
    EXPECT_EQ(message_box(40, KEY_ESC), KEY_ESC);
    EXPECT_EQ(error_tones(), 2);
    // The chart window is drawn again over the box.
    EXPECT_EQ(screen_row(5, 7, 20), "              ");
}

TEST_F(ScreenServicesTest, MessageBoxShowsItsTopicOverTheChart) {
    put_picture(5, 10, "Chart");
    refresh_view();
    headless_push_key('n');
    // With 0 as the required key, the box takes an ordinary key such as n as its answer and
    // returns it.
    EXPECT_EQ(message_box(40, 0), 'n');
    EXPECT_EQ(grid_picture(5, 10, 5, 14), "Chart");
    // Chart cells count from 1 and the window starts at screen row 2, so chart row 5 is screen row
    // 2 + 5 - 1 = 6, and chart column 10 is screen column 9.
    EXPECT_EQ(screen_row(6, 9, 13), "Chart");
}

// A layout run that shows its progress in the editor's window, on a chart
// of its own, may redraw before the editor's chart has its cells: the
// window is left as it was instead of being drawn from no cells.
TEST_F(ScreenServicesTest, RefreshingAViewOfAChartWithoutCellsDrawsNothing) {
    put_picture(5, 10, "Chart");
    refresh_view();
    std::vector<uint8_t> cells;
    cells.swap(ed.doc.cells);
    refresh_view();
    EXPECT_EQ(screen_row(6, 9, 13), "Chart");
    // The cells go back before the local vector is destroyed, so the document ends the test with
    // its chart intact.
    cells.swap(ed.doc.cells);
}

TEST_F(ScreenServicesTest, HintBeepExplainsOnlyInNoviceModeAndNeverForZero) {
    // One Esc is queued for three calls. It has to be still unread after the first and is used up
    // by the second, which explains itself in a box and returns the key that closed it.
    script("Esc");
    EXPECT_EQ(hint_beep(0), 0);
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(platform.headless.keys.next, platform.headless.keys.count - 1);  // no key read
    EXPECT_EQ(hint_beep(MSG_ERASE_BOX_FAILED), KEY_ESC);
    novice_mode(doc()) = 0;
    EXPECT_EQ(hint_beep(MSG_ERASE_BOX_FAILED), 0);
    // The tone sounds in all three calls, whether or not an explanation follows.
    EXPECT_EQ(error_tones(), 3);
}

// Every key that arrived is read, however fast; only the answer to a
// question drops the keys that were waiting when it was asked.
TEST_F(ScreenServicesTest, ReadKeyTakesThePendingKeyThenEveryKeyAndAnAnswerDropsTypedAheadOnes) {
    // The pending key comes before the whole queue. After c has been read, d and e count as typed
    // ahead, so the question drops them and takes f, the first key pressed after it was asked.
    ed.pending_key = 'p';
    headless_push_ahead('a');
    headless_push_ahead('b');
    headless_push_key('c');
    headless_push_ahead('d');
    headless_push_ahead('e');
    headless_push_key('f');
    headless_push_key('g');
    EXPECT_EQ(read_key(), 'p');
    EXPECT_EQ(read_key(), 'a');
    EXPECT_EQ(read_key(), 'b');
    EXPECT_EQ(read_key(), 'c');
    EXPECT_EQ(read_answer_key(), 'f');
    EXPECT_EQ(read_answer_key(), 'g');  // nothing waiting: the next key pressed
}

TEST_F(ScreenServicesTest, PositionDisplay) {
    // The display is padded to ten cells, columns 70 to 79, so a shorter number leaves no digits
    // of a longer one behind.
    EXPECT_EQ(screen_row(0, 70, 79), " Row 9    ");
    EXPECT_EQ(screen_row(1, 70, 79), " Col 39   ");
}

struct topic_case {
    int index;
    int topic;
};

// A plain TEST without the fixture: the lookup needs no started program.
TEST(TopicTable, KeysAndMessagesMapToTheirTopics) {
    // An index without a topic of its own falls back to the first help page. 0xCC lies just past
    // the last mapped message, and 300 does not fit in a byte: cut to one, it would be looked up
    // as 0x2C.
    const topic_case cases[] = {
        {0x00, TOPIC_HELP_FIRST_PAGE},
        {KEY_BACKSPACE_PC, TOPIC_BACKSPACE},
        {SC_F1, TOPIC_MAIN_MENU},
        {SC_F10, TOPIC_SAVE_CHART},
        {SC_CTRL_LEFT, TOPIC_CURSOR_KEYS},
        {SC_CTRL_HOME, TOPIC_CLEAR},
        {SC_CTRL_PGUP, TOPIC_HELP_FIRST_PAGE},
        {0x85, TOPIC_HELP_FIRST_PAGE},
        {0x89, TOPIC_MOVE_CHART_BEFORE},
        {0x8C, TOPIC_QUIT_QUESTION},
        {0x94, TOPIC_CLEAR_QUESTION},
        {0x9F, TOPIC_HELP_FIRST_PAGE},
        {0xA0, TOPIC_HELP_HEADER},
        {0xAA, TOPIC_PRINT_PREVIEW},
        {0xB2, TOPIC_DISK_NOT_A_CHART},
        {0xB5, TOPIC_WELCOME},
        {0xBA, TOPIC_HELP_FIRST_PAGE},
        {0xBC, TOPIC_PAGE_PAUSE},
        {0xBD, TOPIC_NOTHING_TO_UNDO},
        {0xBE, TOPIC_NOTHING_TO_REDO},
        {0xBF, TOPIC_AFRESH_BEFORE},
        {0xC0, TOPIC_AFRESH_AFTER},
        {0xC1, TOPIC_AFRESH_NO_TREE},
        {0xC2, TOPIC_NOTHING_MARKED},
        {0xC3, TOPIC_NOTHING_TO_PASTE},
        {0xC4, TOPIC_PASTE_AREA_TAKEN},
        {0xC5, TOPIC_RECT_CANNOT_MOVE},
        {0xC6, TOPIC_NOT_FOUND},
        {0xC7, TOPIC_JOINED_NOTHING_TO_MOVE},
        {0xC8, TOPIC_JOINED_NO_ROOM},
        {0xC9, TOPIC_JOINED_CROSSING},
        {0xCA, TOPIC_JOINED_CANNOT_JOIN},
        {0xCB, TOPIC_BOX_CANNOT_WIDEN},
        {0xCC, TOPIC_HELP_FIRST_PAGE},
        {300, TOPIC_HELP_FIRST_PAGE},
    };
    for (const topic_case& c : cases) EXPECT_EQ(topic_of(c.index), c.topic) << std::hex << c.index;
}

}  // namespace
