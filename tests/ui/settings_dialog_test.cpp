// The settings dialog (Alt-F8) on a help topic naming entries 0-7 from the
// window's row 2, with its header in topic 60.
#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "chart/settings.h"
#include "platform/key_codes.h"
#include "support/harness.h"
#include "ui/messages.h"

namespace {

// Drives the settings dialog with queued keys and checks both the screen it leaves and the values
// stored in the document. SetUp() writes a small help file, because the dialog takes its layout
// from a help topic; the file must be there before run(). A test queues its keys, calls run() and
// then looks at the screen as it was when the keys ran out. Where a test has a second part,
// restart() comes between, so that values and tone counts start afresh.
const int ALT_F8 = function_key(8, 3);

class SettingsDialog : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        std::string bytes;
        for (int k = 1; k <= 100; ++k) {
            // The byte 0x0B separates topics, so there is none before the first.
            if (k > 1) bytes += '\x0B';
            // The page goes wherever topic_of() looks for it, so a renumbered topic needs no
            // change here. Its literal is split after "\x13" because a digit right behind it would
            // be read as part of the hex escape.
            if (k == topic_of(MSG_SETTINGS))
                bytes += "\x13" "0\x13\x13" "0\x13\x13" "7\x13\x13" "2\x13\x13" "60\x13\r\nSETTINGS\r\n";
            else if (k == 60)
                bytes += "Dialog header\r\n";
            else
                bytes += "Topic " + std::to_string(k) + "\r\n";
        }
        // 0x1A is the end-of-file mark that closes the text.
        write_file("M!HELP.TXT", bytes + '\x1A');
    }
    // Value column of entry e on the screen: page row 3 + first row 2 + e.
    std::string value(int e) { return screen_row(5 + e, 37, 55, screen_at_end()); }
    std::string field(int e) { return screen_row(5 + e, 58, 79, screen_at_end()); }
    // This is the value in the document; value() is the one shown. Tests compare both where a
    // refused entry must change neither.
    static int value_of(int e) { return doc().settings[e].value; }
};

TEST_F(SettingsDialog, ShowsTheRunOfEntriesWithTheHeader) {
    keys({ALT_F8});
    run();
    EXPECT_EQ(screen_row(0, 1, 13, screen_at_end()), "Dialog header");
    EXPECT_EQ(screen_row(3, 2, 9, screen_at_end()), "SETTINGS");
    EXPECT_EQ(value(0), "             Single");
    EXPECT_EQ(value(2), "                 15");
    EXPECT_EQ(value(5), "             Center");
    EXPECT_EQ(screen_row(5, 57, 57, screen_at_end()), "\u25C4");
    // rfind() with position 0 tests for a prefix, so the rest of the field is left open.
    EXPECT_EQ(field(0).rfind("Change with \u2190\u2192 keys", 0), 0u);
}

TEST_F(SettingsDialog, OutOfRangeNumberIsRefusedAndInRangeStored) {
    // Two steps down lead from entry 0 to entry 2, the box width, which is on screen row 5 + 2 =
    // 7. Its range is 1 to 80, so 99 is refused.
    keys({ALT_F8, -SC_DOWN, -SC_DOWN, '9', '9', KEY_ENTER});
    run();
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(value_of(SET_BOX_WIDTH), 15);
    EXPECT_EQ(value(2), "                 15");
    EXPECT_EQ(screen_row(7, 63, 68, screen_at_end()), "(1-80)");

    restart();
    // 80 is the upper limit itself and must still be accepted.
    keys({ALT_F8, -SC_DOWN, -SC_DOWN, '8', '0', KEY_ENTER, -SC_END});
    run();
    EXPECT_EQ(value_of(SET_BOX_WIDTH), 80);
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(SettingsDialog, FifthDigitIsRefused) {
    keys({ALT_F8, -SC_DOWN, -SC_DOWN, '1', '2', '3', '4', '5'});
    run();
    EXPECT_EQ(screen_row(7, 58, 62, screen_at_end()), "1234 ");
    restart();
    // The refused 5 must leave 1234 as it is: three backspaces then leave 1. Had the 5 been taken,
    // 12 would remain.
    keys({ALT_F8, -SC_DOWN, -SC_DOWN, '1', '2', '3', '4', '5', KEY_BACKSPACE_PC, KEY_BACKSPACE_PC, KEY_BACKSPACE_PC,
          KEY_ENTER, -SC_END});
    run();
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(value_of(SET_BOX_WIDTH), 1);
}

TEST_F(SettingsDialog, BackspaceWithNoDigitSoundsTheTone) {
    // The first backspace finds no typed digit and sounds the tone. The second removes the 4
    // silently, and the 7 is then stored alone.
    keys({ALT_F8, -SC_DOWN, -SC_DOWN, KEY_BACKSPACE_PC, '4', KEY_BACKSPACE_PC, '7', KEY_ENTER, -SC_END});
    run();
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(value_of(SET_BOX_WIDTH), 7);
}

// Three steps up from entry 0 go by way of 7 and 6 to 5. Right then leads from Center over Right
// round to Left, and the second part goes the other way.
TEST_F(SettingsDialog, ChoicesWrapBothWays) {
    // Entry 5: Left, Center, Right, starting at Center.
    keys({ALT_F8, -SC_UP, -SC_UP, -SC_UP, -SC_RIGHT, -SC_RIGHT});
    run();
    EXPECT_EQ(value(5), "               Left");
    restart();
    keys({ALT_F8, -SC_UP, -SC_UP, -SC_UP, -SC_LEFT, -SC_LEFT});
    run();
    EXPECT_EQ(value(5), "              Right");
}

TEST_F(SettingsDialog, UpOnTheFirstGoesToTheLastAndEnterOnTheLastToTheFirst) {
    keys({ALT_F8, -SC_UP});
    run();
    // Entry 7 is on screen row 5 + 7 = 12, and the marker must also leave the row it came from.
    EXPECT_EQ(screen_row(12, 57, 57, screen_at_end()), "\u25C4");
    EXPECT_EQ(screen_row(5, 57, 57, screen_at_end()), " ");
    restart();
    keys({ALT_F8, -SC_UP, KEY_ENTER});
    run();
    EXPECT_EQ(screen_row(5, 57, 57, screen_at_end()), "\u25C4");
}

TEST_F(SettingsDialog, EscKeepsTheChangesAlreadyMade) {
    keys({ALT_F8, -SC_RIGHT, KEY_ENTER, -SC_RIGHT, KEY_ENTER, '4', '0', KEY_ESC});
    run();
    EXPECT_EQ(value_of(SET_BOX_LINE_TYPE), 1);
    EXPECT_EQ(value_of(SET_BOX_SIZE), 1);
    // The 40 was typed but not confirmed with Enter; Esc stores it all the same.
    EXPECT_EQ(value_of(SET_BOX_WIDTH), 40);
    // Back in the chart, not in the quit question.
    EXPECT_NE(screen_picture(0, 0, 24, 79, screen_at_end()).find("Shift-F1 for Help"), std::string::npos);
}

TEST_F(SettingsDialog, KeysWithoutMeaningInAFieldSoundTheTone) {
    // x meets the field of entry 0 and q that of entry 1; each sounds one tone and changes no
    // value.
    keys({ALT_F8, 'x', -SC_DOWN, 'q', -SC_END});
    run();
    EXPECT_EQ(error_tones(), 2);
    EXPECT_EQ(value_of(SET_BOX_LINE_TYPE), 0);
}

}  // namespace
