// Start-up, typing runs, the quit confirmation and the exit path.
#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart/settings.h"
#include "chart/titles.h"
#include "files/file_names.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "print/printer_defs.h"
#include "shell/disk_ops.h"
#include "shell/program.h"
#include "support/harness.h"
#include "ui/editor.h"
#include "ui/line_state.h"
#include "ui/status.h"
#include "ui/title_screen.h"
#include "ui/view.h"
#include "ui/windows.h"

namespace {

// The fixture adds nothing of its own. Tests queue input with text(), script(), keys() or a paste
// and then call run(), or they call start(), prepare the chart and call loop() when something must
// be in place before the keys are read. Results are read from the document, from the editor state
// in ed, and from the cells of the headless screen. Chart rows and columns count from 1, screen
// cells from 0.
class MainLoopTest : public ProgramTest {};

TEST_F(MainLoopTest, StartUpShowsTheChartWithTheCursorAtRow9Column39) {
    ASSERT_TRUE(run());
    EXPECT_EQ(ed.cursor_row, 9);
    EXPECT_EQ(ed.cursor_col, 39);
    // Two status lines stand above the chart and screen cells count from 0, so chart row 9, column
    // 39 is cells[2 + 8][38]. Its attribute 0x71 is the normal 0x17 with foreground and background
    // swapped, which is how the cursor shows; the neighbour keeps the normal colours.
    EXPECT_EQ(platform.screen.cells[2 + 8][38].attr, 0x71);
    EXPECT_EQ(platform.screen.cells[2 + 8][39].attr, 0x17);
    EXPECT_EQ(screen_row(0, 71, 78), "Row 9   ");
    EXPECT_EQ(screen_row(1, 71, 78), "Col 39  ");
    EXPECT_EQ(doc().settings[SET_VERSION].value, 310);
    EXPECT_EQ(doc().settings[SET_DATE_FORMAT].value, 2);
    EXPECT_STREQ(doc().titles[4], "March 7, 1988");
    EXPECT_EQ(printers.choices.count, 1);
    EXPECT_STREQ(printers.choices.names[0], "Any 10-pitch");
    EXPECT_EQ(ed.disk.default_drive_letter, 'C');
    EXPECT_EQ(ed.disk.last_drive_letter, 'C');
    EXPECT_EQ(bios_video_mode(), 3);
}

TEST_F(MainLoopTest, TypingRunReturnsToItsColumnOnEnter) {
    // The run starts at column 39, so the Enter after "AB" goes to row 10, column 39 and not to
    // column 1. C lands there and leaves the cursor at column 40.
    text("AB\rC");
    ASSERT_TRUE(run());
    EXPECT_EQ(grid_picture(9, 39, 10, 41), "AB\nC");
    EXPECT_EQ(ed.cursor_row, 10);
    EXPECT_EQ(ed.cursor_col, 40);
    EXPECT_EQ(screen_row(2 + 8, 38, 40), "AB ");
}

// A paste is typed as its characters: line breaks as Enter, control
// characters left out, nothing of it dropped as typed ahead.
TEST_F(MainLoopTest, APasteIsTypedWholeWithLineBreaksAsEnter) {
    // The CR LF pair must count as one Enter, or an empty row would follow "Ann"; the lone LF
    // counts as one too. The tab vanishes without leaving a blank, which joins "BobSmith". The "!"
    // comes from the keyboard script and has to land after the last pasted character.
    headless_push_paste("Ann\r\nBob\tSmith\nCy");
    script("!");
    ASSERT_TRUE(run());
    EXPECT_EQ(grid_picture(9, 39, 11, 47), "Ann\nBobSmith\nCy!");
    EXPECT_EQ(error_tones(), 0);
}

// The region from top, left to bottom, right is inclusive. Its expected picture has the blanks at
// the end of each row cut off, while leading blanks stay, as in "  x".
struct paste_edge_case {
    const char* what;
    int row, col;  // where the paste starts
    std::string pasted;
    const char* in_the_way;  // put at row 9, column 42 first ("" for nothing)
    int top, left, bottom, right;
    const char* chart;  // what the region holds afterwards
    const char* note;   // the first status line's third slot
};

// Every line gets its line break, the last one too. The breaks are not part of the count of
// characters that did not fit: 1,550 lines of 60 characters give exactly 93000.
std::string lines_of(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\n";
    return text;
}

// What does not fit of a paste (past the right edge, below the last row, on
// a line in the way) is left out and counted, the rest of each line after
// it too: one error tone at the end and a note of how many characters
// did not fit, instead of a tone for each.
TEST_F(MainLoopTest, WhatDoesNotFitOfAPasteIsCountedWithOneToneAndANote) {
    // Each count follows from the chart's 150 rows and 430 columns. From column 425 six characters
    // fit, so GHIJ makes 4. From row 148 three lines fit, so "four" and "five" make 8. The line at
    // column 42 stops "Hello" after "Hel", and "lo" makes 2, while "World" still goes to the next
    // row.
    const paste_edge_case cases[] = {
        {"a line past the right edge", 9, 425, "ABCDEFGHIJ\nKLM", "", 9, 425, 10, 430, "ABCDEF\nKLM",
         " 4 characters        "},
        {"300 characters at the last column", 20, 430, std::string(299, 'x') + "y", "", 20, 428, 20, 430, "  x",
         " 299 characters      "},
        {"lines past the bottom row", 148, 39, "one\ntwo\nthree\nfour\nfive\n", "", 147, 39, 150, 43,
         "\none\ntwo\nthree", " 8 characters        "},
        {"a line in the way", 9, 39, "Hello\nWorld", "\xE2\x94\x82", 9, 39, 10, 43, "Hel\xE2\x94\x82\nWorld",
         " 2 characters        "},
        {"one character over", 9, 430, "ab", "", 9, 429, 9, 430, " a", " 1 character         "},
        // 100 KB from the top left: 150 lines fit, the other 1,550 do not.
        {"100 KB at the top left", 1, 1, lines_of(1700, std::string(59, '=') + "|"), "", 149, 59, 150, 61,
         "=|\n=|", " 93000 characters    "},
    };
    for (const paste_edge_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taking the fixture down and setting it up again gives each case an empty chart and fresh
        // state. The order matters, because the test framework has already called SetUp() once and
        // will call TearDown() after the last case.
        TearDown();
        SetUp();
        ASSERT_TRUE(start());
        if (*c.in_the_way) put_picture(9, 42, c.in_the_way);
        // The starting cell must lie inside the view. From 128 the window's 23 rows end at row
        // 150, and from 351 its 80 columns end at column 430.
        const int view_row = c.row > 130 ? 128 : 1, view_col = c.col > 400 ? 351 : 1;
        restore_view({view_row, view_col, c.row, c.col, c.row, c.col});
        clear_tones();
        headless_push_paste(c.pasted);
        loop();
        EXPECT_EQ(grid_picture(c.top, c.left, c.bottom, c.right), c.chart);
        EXPECT_EQ(error_tones(), 1);
        EXPECT_EQ(screen_row(0, 45, 65, screen_at_end()), c.note);
        EXPECT_EQ(screen_row(1, 45, 65, screen_at_end()), " did not fit         ");
    }
}

TEST_F(MainLoopTest, APasteThatFitsSoundsNothingAndTheNoteGoesAtTheNextKey) {
    ASSERT_TRUE(start());
    restore_view({1, 351, 9, 425, 9, 425});
    clear_tones();
    headless_push_paste("ABCDEF");  // the last one into the last column
    loop();
    EXPECT_EQ(grid_picture(9, 425, 9, 430), "ABCDEF");
    EXPECT_EQ(error_tones(), 0);
    EXPECT_EQ(screen_row(0, 45, 65, screen_at_end()), std::string(21, ' '));

    headless_push_paste("GHI");  // at the cursor, still in the last column, as typing is
    loop();
    EXPECT_EQ(grid_picture(9, 425, 9, 430), "ABCDEG");
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(screen_row(0, 45, 65, screen_at_end()), " 2 characters        ");
    // An ordinary cursor key is enough to clear both lines of the note.
    script("Left");
    loop();
    EXPECT_EQ(screen_row(0, 45, 65, screen_at_end()), std::string(21, ' '));
    EXPECT_EQ(screen_row(1, 45, 65, screen_at_end()), std::string(21, ' '));
}

TEST_F(MainLoopTest, TypingRunStartingAtColumn10) {
    // One step and then 28 more take the cursor from column 39 to column 10. Enter must return to
    // where typing began, not to the start-up column.
    script("Left");
    script("Left*28");
    text("AB\rC");
    ASSERT_TRUE(run());
    EXPECT_EQ(grid_picture(9, 10, 10, 11), "AB\nC");
}

TEST_F(MainLoopTest, BackspaceBlanksTheCellBehind) {
    text("ABC");
    // After "ABC" the cursor is at column 42. Two steps back blank columns 41 and 40 and leave it
    // at 40, screen index 39.
    script("Backspace*2");
    ASSERT_TRUE(run());
    EXPECT_EQ(grid_picture(9, 39, 9, 41), "A");
    EXPECT_EQ(*grid_cell(doc(), 9, 40), 0x20);
    EXPECT_EQ(ed.cursor_col, 40);
    EXPECT_EQ(platform.screen.cells[2 + 8][39].attr, 0x71);
}

TEST_F(MainLoopTest, TypingOntoALineBeepsAndKeepsIt) {
    ASSERT_TRUE(start());
    put_picture(9, 40, "│");
    // A goes into column 39 and moves the cursor onto the line at column 40. B is refused there
    // with one tone, and the cursor does not step over the line.
    text("AB");
    clear_tones();
    loop();
    EXPECT_EQ(grid_picture(9, 39, 9, 40), "A│");
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(ed.cursor_col, 40);
}

TEST_F(MainLoopTest, BackspaceOntoALineBeepsAndLeavesTheCursor) {
    ASSERT_TRUE(start());
    put_picture(9, 38, "║");
    script("Backspace");
    clear_tones();
    loop();
    EXPECT_EQ(ed.cursor_col, 39);
    // 0xBA is the double vertical line in code page 437. Backspace would have to blank this cell,
    // so it is refused as a whole: no blanking and no movement.
    EXPECT_EQ(*grid_cell(doc(), 9, 38), 0xBA);
    EXPECT_EQ(error_tones(), 1);
}

TEST_F(MainLoopTest, TypingAtTheRightChartEdgeBeeps) {
    script("C-Right*5");
    ASSERT_TRUE(start());
    loop();
    // The view stops where its 80 columns end at the last chart column, 430, however far the jumps
    // would carry it.
    EXPECT_EQ(ed.view_col, 430 - 79);
    script("Right*2");
    script("Right*39");
    loop();
    EXPECT_EQ(ed.cursor_col, 430);
    clear_tones();
    text("Z");
    loop();
    EXPECT_EQ(*grid_cell(doc(), 9, 430), 'Z');
    // A typed character is stored in the last column and still sounds the tone. A paste whose last
    // character lands there stays silent.
    EXPECT_EQ(error_tones(), 1);
}

TEST_F(MainLoopTest, ArrowsTabAndPagingMoveTheCursor) {
    script("Down Tab PgDn C-Right");
    ASSERT_TRUE(run());
    // Tab follows the direction of the last arrow key, so after Down it adds 5 rows and no
    // columns. PgDn adds 21 rows and Ctrl-Right 76 columns, and neither changes move_dir.
    EXPECT_EQ(ed.cursor_row, 10 + 5 + 21);
    EXPECT_EQ(ed.cursor_col, 39 + 76);
    EXPECT_EQ(ed.move_dir, DIR_DOWN);
    EXPECT_EQ(screen_row(0, 71, 78), "Row 36  ");
}

struct quit_case {
    const char* name;
    int answer;
    int quits;
};

TEST_F(MainLoopTest, QuitConfirmation) {
    const quit_case cases[] = {{"y", 'y', 1}, {"Y", 'Y', 1}, {"n", 'n', 0}, {"Enter", KEY_ENTER, 0}, {"Esc", KEY_ESC, 0}};
    for (const quit_case& c : cases) {
        TearDown();
        SetUp();
        keys({KEY_ESC, c.answer});
        ASSERT_TRUE(start());
        main_loop();
        // main_loop() returns in both outcomes, and closed() tells them apart: 0 when the answer
        // ended the loop, 1 when the loop went on reading until the scripted keys ran out. Only y
        // and Y quit; Enter counts as no.
        EXPECT_EQ(platform.headless.keys.closed(), c.quits ? 0 : 1) << c.name;
        if (c.quits) {
            EXPECT_EQ(program_exit(), 0) << c.name;
            EXPECT_STREQ(ed.exit_message, "") << c.name;
        }
    }
}

TEST_F(MainLoopTest, QuitRestoresTheDisplayModeAndShowsTheCursor) {
    script("Esc y");
    ASSERT_TRUE(run(2));
    // Confirming the quit only ends the loop, and mode 2 is still set here. It is program_exit()
    // that sets mode 3, shows the cursor and clears the screen.
    EXPECT_EQ(bios_video_mode(), 2);
    EXPECT_EQ(platform.screen.cells[2][0].attr, 0x07);  // black-and-white look
    EXPECT_EQ(program_exit(), 0);
    EXPECT_EQ(bios_video_mode(), 3);
    EXPECT_FALSE(bios_cursor_hidden());
    EXPECT_EQ(screen_row(0), std::string(80, ' '));
}

TEST_F(MainLoopTest, AltF7AtTheQuitConfirmationShowsTheVersionLine) {
    keys({KEY_ESC, function_key(7, 3)});
    ASSERT_TRUE(run());
    // The check reads 44 columns only, so the expected text ends in the middle of a word.
    EXPECT_EQ(screen_row(1, 1, 44, screen_at_end()), "MARVELUX! Version 3.10  Free to use, copy an");
    // That key brings the status lines back and the editor goes on.
    script("Down");
    loop();
    EXPECT_EQ(screen_row(0, 1, 21), "      F1 for Menu    ");
    // The key that closes the version line is also carried out: Down moves the cursor from row 9
    // to 10.
    EXPECT_EQ(ed.cursor_row, 10);
}

TEST_F(MainLoopTest, UnbuiltCommandsAndKeysWithoutACommandSoundTheErrorTone) {
    keys({function_key(3, 3), -SC_END, function_key(7, 2)});
    ASSERT_TRUE(start());
    clear_tones();
    loop();
    EXPECT_EQ(error_tones(), 3);
    EXPECT_EQ(screen_row(0, 1, 21), "      F1 for Menu    ");
}

TEST_F(MainLoopTest, AltF1TogglesNoviceModeWithItsBanner) {
    keys({function_key(1, 3)});
    ASSERT_TRUE(start());
    uint32_t before = platform.headless.time.tick_count;
    loop();
    EXPECT_EQ(novice_mode(doc()), 0);
    // The banner has to stay up for at least 30 clock ticks. The unsigned difference stays right
    // even if the counter wraps.
    EXPECT_GE(platform.headless.time.tick_count - before, 30u);
    keys({function_key(1, 3)});
    loop();
    EXPECT_EQ(novice_mode(doc()), 1);
}

TEST_F(MainLoopTest, CtrlHomeClearsOnlyWhenConfirmed) {
    ASSERT_TRUE(start());
    put_picture(5, 5, "Keep");
    std::snprintf(doc().titles[0], 61, "Title");
    script("C-Home n");
    loop();
    EXPECT_EQ(grid_picture(5, 5, 5, 8), "Keep");
    script("C-Home y");
    loop();
    // Line breaks are skipped as well as blanks because the picture of the whole chart has one
    // between rows.
    EXPECT_EQ(grid_picture(1, 1, 150, 430).find_first_not_of(" \n"), std::string::npos);
    EXPECT_EQ(doc().titles[0][0], 0);
    EXPECT_STREQ(doc().titles[4], "March 7, 1988");
    EXPECT_EQ(ed.cursor_row, 2);
    EXPECT_EQ(ed.cursor_col, 2);
}

TEST_F(MainLoopTest, ShiftF8AndF8CycleTheLineTypes) {
    keys({function_key(8, 1), function_key(8, 1), -SC_F8});
    ASSERT_TRUE(run());
    // The two keys change separate values: two Shift-F8 presses bring the box type from 0 to 2,
    // one F8 brings line_type to 1. Each status line shows a sample of its own type.
    EXPECT_EQ(doc().settings[SET_BOX_LINE_TYPE].value, 2);
    EXPECT_EQ(ed.line_type, 1);
    EXPECT_EQ(screen_row(1, 23, 44), " Shift-F8 Boxes ···· │");
    EXPECT_EQ(screen_row(0, 23, 44), "       F8 Lines ════ │");
}

TEST_F(MainLoopTest, TitleScreenShowsTheVersionAtRow17Column55) {
    ASSERT_TRUE(start());
    // Start-up clears the title page again; show it once more to look at it.
    text_screen_reset(3);
    title_screen(title_block_length(), title_block_seed());
    EXPECT_EQ(screen_row(17, 55, 58), "3.10");
    EXPECT_NE(screen_dump().find("M A R V E L U X"), std::string::npos);
    EXPECT_EQ(screen_dump().find('\r'), std::string::npos);
}

TEST_F(MainLoopTest, ProgramResetPutsStateBack) {
    text("hello");
    // These keys turn novice mode off and move the box type away from 0, so the checks after the
    // reset have something to see undone.
    keys({function_key(1, 3), function_key(8, 1)});
    ASSERT_TRUE(run());
    program_reset();
    EXPECT_EQ(novice_mode(doc()), 1);
    EXPECT_EQ(doc().settings[SET_BOX_LINE_TYPE].value, 0);
    EXPECT_EQ(ed.typing_run, 0);
    EXPECT_EQ(ed.cursor_row, 9);
    // The line sample is stored inside the status text, behind a 16-character label, so the reset
    // must rewrite it along with the setting. 0xC4 is the single horizontal line in code page 437.
    EXPECT_EQ(std::string(ed.status_texts[6] + 16, 4), "\xC4\xC4\xC4\xC4");
}

}  // namespace
