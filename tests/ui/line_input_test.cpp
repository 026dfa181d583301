// The line input field.
#include <gtest/gtest.h>

#include "platform/devices.h"
#include "platform/key_codes.h"
#include "support/harness.h"
#include "ui/editor.h"
#include "ui/line_input.h"
#include "ui/windows.h"

namespace {

// Queues keys, typed-ahead characters or pastes on the headless keyboard, then runs the input
// field over them in the message window and checks the text, the ending key and the error tones.
// SetUp opens that window and puts its cursor at row 2, column 10, where the field begins, so a
// test that wants another place moves the cursor before editing. Input must be queued first,
// because edit does not return until the field has ended.
class LineInputTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(start());
        wk_open(&ed.message_window);
        wk_goto(&ed.message_window, 2, 10, 0);
    }
    // Runs the field on a copy of start_text held in value; the ending key goes to the member of
    // that name. The last argument 1 makes the field read keys, where 0 just shows the value.
    std::string edit(const char* start_text, int maximum) {
        std::snprintf(value, sizeof value, "%s", start_text);
        ending = line_input(value, maximum, &ed.message_window, 1);
        return value;
    }
    char value[100];
    int ending = 0;
};

struct input_case {
    const char* name;
    std::initializer_list<int> keys;
    const char* result;
    int ending;
};

TEST_F(LineInputTest, TypingReplacesAndEnterAloneKeeps) {
    // After 'q' has replaced ABC, a backspace empties the field and Enter brings ABC back, while
    // Ctrl-Backspace leaves it empty. Negative codes are extended keys, and one that ends the
    // field is returned with its sign.
    const input_case cases[] = {
        {"enter at once", {KEY_ENTER}, "ABC", KEY_ENTER},
        {"three letters", {'x', 'y', 'z', KEY_ENTER}, "xyz", KEY_ENTER},
        {"letter then backspace", {'q', KEY_BACKSPACE_PC, KEY_ENTER}, "ABC", KEY_ENTER},
        {"delete works as backspace", {'q', 'r', -SC_DEL, KEY_ENTER}, "q", KEY_ENTER},
        {"ctrl-backspace empties", {KEY_CTRL_BACKSPACE, KEY_ENTER}, "", KEY_ENTER},
        {"esc keeps what was typed", {'k', KEY_ESC}, "k", KEY_ESC},
        {"up ends", {'u', -SC_UP}, "u", -SC_UP},
        {"down ends", {-SC_DOWN}, "ABC", -SC_DOWN},
        {"end ends", {-SC_END}, "ABC", -SC_END},
        {"other keys are ignored", {-SC_F2, 0x01, 'a', 0xE9, KEY_ENTER}, "a", KEY_ENTER},
    };
    for (const input_case& c : cases) {
        for (int k : c.keys) headless_push_key(k);
        EXPECT_EQ(edit("ABC", 8), c.result) << c.name;
        EXPECT_EQ(ending, c.ending) << c.name;
    }
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(LineInputTest, TheTenthCharacterOfANineCharacterFieldIsIgnored) {
    text("123456789X");
    script("Enter");
    EXPECT_EQ(edit("", 9), "123456789");
}

// Keys that arrive together, as from a fast typist or a terminal that sends
// a paste as keys, are all taken: none is dropped as typed ahead.
TEST_F(LineInputTest, KeysThatArriveTogetherAreAllTaken) {
    // In the third row the two 08 bytes rub out X and G, leaving OR; CH then makes ORCH before Esc
    // ends the field.
    const struct {
        const char* name;
        const char* ahead;  // in the keyboard buffer before the field reads a key
        const char* result;
        int ending;
    } cases[] = {
        {"two letters", "QZ\r", "QZ", KEY_ENTER},
        {"a name and Enter", "ORGCHART\r", "ORGCHART", KEY_ENTER},
        {"a rub-out among them", "ORGX\x08\x08" "CH\x1b", "ORCH", KEY_ESC},
    };
    for (const auto& c : cases) {
        for (const char* k = c.ahead; *k; ++k) headless_push_ahead(static_cast<unsigned char>(*k));
        EXPECT_EQ(edit("ABC", 8), c.result) << c.name;
        EXPECT_EQ(ending, c.ending) << c.name;
        // When next has reached count the field has read the whole queue, so nothing is left over
        // for the following row.
        EXPECT_EQ(platform.headless.keys.next, platform.headless.keys.count) << c.name;
    }
}

// A paste fills the field up to its length, leaves control characters out
// and stops at a line break; typing goes on after it.
TEST_F(LineInputTest, APasteFillsTheFieldUpToItsLength) {
    const struct {
        const char* name;
        const char* pasted;
        const char* result;
    } cases[] = {
        {"a name", "ORGCHART", "ORGCHART"},
        {"longer than the field", "ORGCHARTS2026", "ORGCHART"},
        {"a line break ends it", "org\nchart", "org"},
        {"controls left out", "o\tr\x07g", "org"},
    };
    for (const auto& c : cases) {
        headless_push_paste(c.pasted);
        // A paste does not end the field, even at a line break, so Enter is queued after it.
        script("Enter");
        EXPECT_EQ(edit("ABC", 8), c.result) << c.name;
    }
    headless_push_paste("ab");
    text("c");
    script("Enter");
    EXPECT_EQ(edit("", 8), "abc");
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(LineInputTest, MaximumIsCutToTheRoomLeftInTheWindow) {
    // The message window interior is 47 wide; the field starts at column 40.
    wk_goto(&ed.message_window, 2, 40, 0);
    text("abcdefghijkl");
    script("Enter");
    // 47 - 40 leaves 7 cells, so g is the last letter taken although 30 were allowed.
    EXPECT_EQ(edit("", 30), "abcdefg");
}

TEST_F(LineInputTest, TheFieldShowsTheValueAndTheCursorComesBack) {
    script("Enter");
    edit("ABC", 8);
    // The window's interior begins at screen row 5, column 7; ABC is padded with blanks to the
    // field's 8 cells, columns 17 to 24.
    EXPECT_EQ(screen_row(5 + 2, 7 + 10, 7 + 17), "ABC     ");
    EXPECT_EQ(ed.message_window.row, 2);
    EXPECT_EQ(ed.message_window.col, 10);
    EXPECT_EQ(ed.message_window.attr, ATTR_MESSAGE);
    EXPECT_TRUE(bios_cursor_hidden());
}

TEST_F(LineInputTest, DisplayOnlyReturnsZeroWithoutReadingKeys) {
    script("z");
    std::snprintf(value, sizeof value, "show");
    EXPECT_EQ(line_input(value, 8, &ed.message_window, 0), 0);
    EXPECT_EQ(platform.headless.keys.next, platform.headless.keys.count - 1);
    EXPECT_EQ(screen_row(7, 17, 20), "show");
}

}  // namespace
