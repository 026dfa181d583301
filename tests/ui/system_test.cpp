// Tones, waits and the date text.
#include "ui/system.h"

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart/settings.h"
#include "platform/devices.h"
#include "print/printer_defs.h"
#include "support/harness.h"

namespace {

// Checks the tones, waits, screen clearing, date texts and setting defaults by direct calls,
// without starting the program. The headless platform records tones and counts ticks, so a wait is
// measured as the difference between two readings of the counter.
class SystemTest : public ProgramTest {};

TEST_F(SystemTest, ToneFrequenciesAndDivisors) {
    EXPECT_EQ(tone(36, 5), 0);
    EXPECT_EQ(platform.headless.sound.count, 0);
    // The PC timer runs at about 1193182 Hz: divided by 37 that is 32248.2, and by 2000 it is
    // 596.6. The fraction is cut off, not rounded.
    EXPECT_EQ(tone_divisor(37), 32248);
    EXPECT_EQ(tone_divisor(2000), 596);
    uint32_t before = platform.headless.time.tick_count;
    EXPECT_EQ(tone(37, 1), 1);
    EXPECT_EQ(platform.headless.sound.tones[0].frequency, 37);
    EXPECT_EQ(platform.headless.sound.tones[0].ticks, 1);
    // tone() returns after the tone has ended, so its length shows in the tick counter.
    EXPECT_EQ(platform.headless.time.tick_count - before, 1u);
}

TEST_F(SystemTest, TonePatternsAndBeeps) {
    error_tone(ERROR_TONE);
    error_tone(LONG_ERROR_TONE);
    beeps(2);
    const recorded_tone expected[] = {{440, 1}, {310, 1}, {1000, 4}, {2000, 2}, {2000, 2}};
    // Stops the test on a wrong count, before the loop compares entries that were not recorded.
    ASSERT_EQ(platform.headless.sound.count, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(platform.headless.sound.tones[i].frequency, expected[i].frequency) << i;
        EXPECT_EQ(platform.headless.sound.tones[i].ticks, expected[i].ticks) << i;
    }
    // The bell goes with the call, not with the single tone: the two error_tone() calls record
    // three tones, and beeps() rings no bell.
    EXPECT_EQ(platform.headless.sound.bells, 2);  // the two error tones ring the terminal bell
}

TEST_F(SystemTest, DelayCountsTicks) {
    uint32_t before = platform.headless.time.tick_count;
    delay_ticks(0);
    EXPECT_EQ(platform.headless.time.tick_count, before);
    delay_ticks(35);
    EXPECT_EQ(platform.headless.time.tick_count - before, 35u);
    beeps(3);
    // A beep takes 4 ticks, 2 of them the tone itself, so three beeps add 12 to the 35.
    EXPECT_EQ(platform.headless.time.tick_count - before, 35u + 3 * 4);
}

TEST_F(SystemTest, DelayWorksAcrossTheSixteenBitWrap) {
    // 0xFFFE + 4 is 0x10002. An end time cut to 16 bits would be 2, which lies before the start.
    platform.headless.time.tick_count = 0xFFFE;
    delay_ticks(4);
    EXPECT_EQ(platform.headless.time.tick_count, 0x10002u);
}

TEST_F(SystemTest, ClearScreenBlanksEverythingAndHomesTheCursor) {
    // A coloured character and a moved cursor come first, so that the checks cannot pass on a
    // screen that was blank already.
    platform.screen.cells[10][10] = {'X', 0x1F};
    bios_set_cursor_pos(5, 5);
    clear_screen();
    EXPECT_EQ(platform.screen.cells[10][10].ch, ' ');
    EXPECT_EQ(platform.screen.cells[10][10].attr, 0x07);
    EXPECT_EQ(platform.screen.cursor_row, 0);
    EXPECT_EQ(platform.screen.cursor_col, 0);
}

struct date_case {
    int year, month, day, format;
    const char* text;
};

TEST_F(SystemTest, DateTextFormats) {
    const date_case cases[] = {
        {1988, 3, 7, 1, "3/7/88"},          {1988, 3, 7, 2, "March 7, 1988"},  {1988, 3, 7, 3, "7 Mar 88"},
        {1988, 12, 25, 1, "12/25/88"},      {2026, 12, 22, 2, "December 22, 2026"}, {2005, 1, 9, 3, "9 Jan 05"},
        {1988, 3, 7, 0, "unchanged"},       {1988, 3, 7, 9, "unchanged"},
    };
    for (const date_case& c : cases) {
        // Filled anew for each case: formats 0 and 9 must leave the buffer as it was, and an
        // earlier date would hide that.
        char buffer[61] = "unchanged";
        date_text(buffer, c.format, c.year, c.month, c.day);
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST_F(SystemTest, SettingsStartValues) {
    settings_reset(doc());
    // Emptied so that the choice texts and counts do not depend on printers loaded elsewhere.
    printers.choices = {};
    EXPECT_EQ(doc().settings[2].value, 15);
    EXPECT_EQ(doc().settings[2].maximum, 80);
    EXPECT_EQ(doc().settings[13].minimum, 1);
    EXPECT_EQ(doc().settings[23].value, 2);
    EXPECT_EQ(doc().settings[26].value, 4);
    EXPECT_EQ(doc().settings[33].kind, 7);
    EXPECT_EQ(doc().settings[43].maximum, 430);
    EXPECT_EQ(choice_count(6, printers.choices), 7);
    EXPECT_STREQ(choice_text(1, 0, printers.choices), "8\xAB x 11 (vert)");
    EXPECT_STREQ(choice_text(8, 2, printers.choices), "Month dd, yyyy");
    // A choice number past the end gives an empty text, not a null pointer.
    EXPECT_STREQ(choice_text(3, 3, printers.choices), "");
}

}  // namespace
