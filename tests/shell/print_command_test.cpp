// F9 through the whole program: the title lines, the print settings, the
// preview and the last question, the pages the printer receives, and every
// way of leaving with the chart put back.
#include "shell/print_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "chart/settings.h"
#include "chart/titles.h"
#include "platform/key_codes.h"
#include "platform/printer_device.h"
#include "print/print_settings.h"
#include "support/print_support.h"
#include "print/printer_defs.h"
#include "support/harness.h"
#include "ui/print_prompts_ui.h"

namespace {

// Keys that have no character go in as the negated scan code, so one keys() list can mix them with
// characters such as 'x' or ' '.
const int F9 = -SC_F9, END = -SC_END, UP = -SC_UP, DOWN = -SC_DOWN, RIGHT = -SC_RIGHT;
const char box[] = "┌──┐\n│Hi│\n└──┘";
// What rows 1 to 5, columns 1 to 10 of the grid give once the box stands at row 3, column 3: two
// empty rows, then two blanks before the box. Blanks at the end of a row are not part of a
// picture.
const std::string box_at_3_3 = "\n\n  ┌──┐\n  │Hi│\n  └──┘";

// A test queues its keys first and then calls loop(), which runs the program until they are used
// up. From there the program is answered with Esc until it has left whatever it was in. So the
// screen is looked at as it stood when the keys ran out, while the grid and the files are looked
// at after the command has been left.
class PrintCommandTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_shipped("M!HELP.TXT");
    }
    void TearDown() override {
        // Closed before the base class cleans up, so that a printer a test left open does not
        // outlast its fixture.
        printer_close();
        ProgramTest::TearDown();
    }
    // Start-up in expert mode with the box at row 10, column 20.
    void start_with_box() {
        ASSERT_TRUE(start());
        // Expert mode leaves out the explanation before each step; with it on, the key lists below
        // would need an extra key for every explanation.
        novice_mode(doc()) = 0;
        put_picture(10, 20, box);
    }
    int file_exists(const std::string& name) const {
        struct stat st;
        // stat() succeeds for whatever has that name, so a FIFO or a directory called PRN counts
        // as existing too.
        return stat(file_path(name).c_str(), &st) == 0;
    }
    // Screen rows and columns count from 0, so this is the full 25 x 80 screen; the grid counts
    // from 1.
    std::string screen_text() const { return screen_picture(0, 0, 24, 79, screen_at_end()); }
};


TEST_F(PrintCommandTest, F9TitlesSettingsPreviewAndF9PrintTheChartAndPutItBackAtRow3Column3) {
    start_with_box();
    // F9 opens the title lines, the first End accepts them, the second accepts the settings, Enter
    // accepts the preview and the last F9 answers the final question.
    keys({F9, END, END, KEY_ENTER, F9});
    loop();
    EXPECT_EQ(shown_bytes(read_file("PRN")), shown_bytes(built_in_page()));
    EXPECT_EQ(grid_picture(1, 1, 5, 10), box_at_3_3);
    // Rows 10 to 20 are 11 rows, so an empty picture is 10 line breaks: nothing of the box is left
    // where it was drawn.
    EXPECT_EQ(grid_picture(10, 1, 20, 40), std::string(10, '\n'));
    EXPECT_FALSE(file_exists("M!TEMP1.$$$"));
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(PrintCommandTest, ThePreviewShowsThePageAndItsTwoLineBanner) {
    start_with_box();
    keys({F9, END, END});
    loop();
    const text_screen_state& s = screen_at_end();
    EXPECT_NE(screen_row(0, 0, 79, s).find("Press Enter to PRINT"), std::string::npos) << screen_dump(s);
    EXPECT_NE(screen_row(1, 0, 79, s).find("Press Esc to CHANGE"), std::string::npos) << screen_dump(s);
    // The chart window shows grid row 1 (the paper's top edge) downwards.
    EXPECT_EQ(screen_picture(2, 0, 2, 5, s), "▄▄▄▄▄▄");
    EXPECT_EQ(screen_picture(3, 0, 5, 9, s), "▌\n▌\n▌    ░░░░░");  // top margin 3, then the frame
    // The banner takes two screen rows, so screen row r shows grid row r - 1: the box seen on rows
    // 7 to 9 lies on grid rows 8 to 10 while the page is laid out.
    EXPECT_EQ(screen_picture(7, 40, 9, 46, s), " ┌──┐\n │Hi│\n └──┘");
    // The script ran out there: Esc went back to the titles and then ended
    // the command; the chart is back, nothing was printed.
    EXPECT_EQ(grid_picture(1, 1, 5, 10), box_at_3_3);
    EXPECT_FALSE(file_exists("PRN"));
}

TEST_F(PrintCommandTest, TheTitleLinesAndThePrintSettingsShowTheirPages) {
    start_with_box();
    std::snprintf(doc().titles[0], sizeof doc().titles[0], "%s", "Sales team");
    keys({F9});
    loop();
    std::string screen = screen_text();
    EXPECT_NE(screen.find("TITLE LINES"), std::string::npos) << screen;
    // The fields of lines 1 and 5 in the rows and column the page gives.
    EXPECT_EQ(screen_row(3 + 4, 2 + 10, 2 + 19, screen_at_end()), "Sales team");
    EXPECT_EQ(screen_row(3 + 12, 2 + 10, 2 + 22, screen_at_end()), "March 7, 1988");
    restart();
    start_with_box();
    keys({F9, END});
    loop();
    screen = screen_text();
    EXPECT_NE(screen.find("PRINT SETTINGS"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Any 10-pitch"), std::string::npos) << screen;
}

TEST_F(PrintCommandTest, WithThreePrintersTheSettingsOfferThoseThreeAndNoMore) {
    write_file("MARVELUX.PTR", definition_file({make_def("First", 'A', 10, 6), make_def("Second", 'A', 10, 6),
                                                make_def("Third", 'A', 10, 6)}));
    // Three steps to the right must come round to "First" with value 3 % 3 = 0. A fourth printer
    // in the list would show up in that last round.
    for (int rights = 0; rights <= 3; ++rights) {
        restart();
        start_with_box();
        keys({F9, END});
        for (int i = 0; i < 11; ++i) keys({DOWN});
        for (int i = 0; i < rights; ++i) keys({RIGHT});
        loop();
        const char* const shown[] = {"First", "Second", "Third", "First"};
        EXPECT_NE(screen_text().find(shown[rights]), std::string::npos) << rights << "\n" << screen_text();
        // The value is stored when the field is left; the script ending is Esc there.
        EXPECT_EQ(doc().settings[SET_PRINTER].value, rights % 3);
    }
}

// The chart is not moved before the preview, so leaving at the titles or the settings keeps it at
// row 10, column 20. Once the preview has been reached it comes back at row 3, column 3.
TEST_F(PrintCommandTest, EscAtTheTitleLinesEndsTheCommandWithTheChartUnchanged) {
    start_with_box();
    keys({F9, KEY_ESC});
    loop();
    EXPECT_EQ(grid_picture(10, 20, 12, 23), box);
    EXPECT_EQ(grid_picture(1, 1, 5, 10), std::string(4, '\n'));
    EXPECT_FALSE(file_exists("PRN"));
    EXPECT_FALSE(file_exists("M!TEMP1.$$$"));
}

TEST_F(PrintCommandTest, EscInTheSettingsEndsTheCommandWithTheChartUnchanged) {
    start_with_box();
    keys({F9, END, KEY_ESC});
    loop();
    EXPECT_EQ(grid_picture(10, 20, 12, 23), box);
    EXPECT_FALSE(file_exists("PRN"));
    EXPECT_FALSE(file_exists("M!TEMP1.$$$"));
}

TEST_F(PrintCommandTest, EscInThePreviewGoesBackToTheTitleLinesWithTheChartPutBack) {
    start_with_box();
    keys({F9, END, END, KEY_ESC});
    loop();
    EXPECT_NE(screen_text().find("TITLE LINES"), std::string::npos) << screen_text();
    EXPECT_EQ(grid_picture(1, 1, 5, 10), box_at_3_3);
    EXPECT_FALSE(file_exists("PRN"));
    EXPECT_FALSE(file_exists("M!TEMP1.$$$"));
}

TEST_F(PrintCommandTest, TheLastScreenPrintsOnlyOnF9) {
    struct last_key_case {
        int key;
        const char* screen_holds;  // where the program waits when the script ends
    };
    const last_key_case cases[] = {
        {KEY_ESC, "F1 for Menu"},  // the command ends
        {'x', "TITLE LINES"},      // back to the title lines
        {KEY_ENTER, "TITLE LINES"},
    };
    for (const last_key_case& c : cases) {
        restart();
        start_with_box();
        // This first run shows that these four keys do arrive at the last question. Without it,
        // the second run could pass with its extra key pressed on some other screen.
        keys({F9, END, END, KEY_ENTER});
        loop();
        EXPECT_NE(screen_text().find("READY TO PRINT"), std::string::npos) << screen_text();
        restart();
        start_with_box();
        keys({F9, END, END, KEY_ENTER, c.key});
        loop();
        EXPECT_NE(screen_text().find(c.screen_holds), std::string::npos) << c.key << "\n" << screen_text();
        EXPECT_EQ(grid_picture(1, 1, 5, 10), box_at_3_3) << c.key;
        EXPECT_FALSE(file_exists("PRN")) << c.key;
    }
}

TEST_F(PrintCommandTest, TheTitleLinesAreEditedAndTypingOverTheDateKeepsIt) {
    start_with_box();
    keys({F9});
    text("Org chart\r");
    keys({UP, UP});  // from line 2 up to line 1, and on round to line 5
    text("Spring\r");
    keys({END, END, KEY_ESC, KEY_ESC});
    loop();
    EXPECT_STREQ(doc().titles[0], "Org chart");
    EXPECT_STREQ(doc().titles[4], "Spring");
    EXPECT_EQ(doc().settings[SET_DATE_FORMAT].value, 0);  // "Manually entered"
}

TEST_F(PrintCommandTest, TheDateLineFollowsTheDateFormatChosenInTheSettings) {
    start_with_box();
    // In the settings page the date format is the 13th entry: mm/dd/yy is the one before.
    keys({F9, END});
    for (int i = 0; i < 12; ++i) keys({DOWN});
    // Left picks the format before the current one. End then goes on to the preview, the first Esc
    // returns to the titles and the second ends the command.
    keys({-SC_LEFT, END, KEY_ESC, KEY_ESC});
    loop();
    EXPECT_EQ(doc().settings[SET_DATE_FORMAT].value, 1);
    EXPECT_STREQ(doc().titles[4], "3/7/88");
}

TEST_F(PrintCommandTest, NoviceModeExplainsEachStepAndEscThereEnds) {
    // Novice mode is left as start() sets it, which is on; that is why start_with_box() is not
    // used here.
    ASSERT_TRUE(start());
    put_picture(10, 20, box);
    keys({F9, KEY_ESC});
    loop();
    EXPECT_EQ(grid_picture(10, 20, 12, 23), box);
    restart();
    ASSERT_TRUE(start());
    put_picture(10, 20, box);
    keys({F9});
    loop();
    EXPECT_NE(screen_text().find("PRINT THE CHART"), std::string::npos) << screen_text();
    restart();
    ASSERT_TRUE(start());
    put_picture(10, 20, box);
    keys({F9, ' ', END, ' ', END});
    loop();
    EXPECT_NE(screen_text().find("THE PAGE PREVIEW"), std::string::npos) << screen_text();
    restart();
    ASSERT_TRUE(start());
    put_picture(10, 20, box);
    // The same keys as in expert mode, with one space for each of the three explanations: before
    // the titles, the settings and the preview. The last question has none.
    keys({F9, ' ', END, ' ', END, ' ', KEY_ENTER, F9});
    loop();
    EXPECT_EQ(shown_bytes(read_file("PRN")), shown_bytes(built_in_page()));
    EXPECT_EQ(grid_picture(1, 1, 5, 10), box_at_3_3);
}

TEST_F(PrintCommandTest, AChartWiderThanThePageGivesTheNoteWithTwoBeeps) {
    ASSERT_TRUE(start());
    novice_mode(doc()) = 0;
    put_picture(10, 5, std::string(100, 'x'));
    // Cleared after the set-up, so that the count holds just the tones of the F9 command.
    clear_tones();
    keys({F9, END, END});
    loop();
    EXPECT_EQ(tones_at(2000), 2);
    restart();
    start_with_box();
    clear_tones();
    keys({F9, END, END});
    loop();
    EXPECT_EQ(tones_at(2000), 0);
}

TEST_F(PrintCommandTest, ASpreadChartPrintsStripByStripSharingTheEdges) {
    write_file("MARVELUX.PTR", definition_file({make_def("Tiny page", 'A', 2, 1)}));
    ASSERT_TRUE(start());
    novice_mode(doc()) = 0;
    const int values[][2] = {{SET_MARGIN_LEFT, 2}, {SET_MARGIN_RIGHT, 2}, {SET_MARGIN_TOP, 1},
                             {SET_MARGIN_BOTTOM, 1}, {SET_TITLE_GAP, 0},  {SET_MULTI_PAGE, 1}};
    for (const auto& v : values) doc().settings[v[0]].value = static_cast<int16_t>(v[1]);
    // The positions of the five title lines are settings that follow one another. With none in
    // use, the strips hold only the box and the corner marks.
    for (int k = 0; k < 5; ++k) doc().settings[SET_TITLE_POS + k].value = TITLE_NOT_USED;
    put_picture(5, 10, "┌────────────────────────────┐");
    put_picture(6, 10, "│                            │");
    put_picture(7, 10, "└────────────────────────────┘");
    keys({F9, END, END, KEY_ENTER, F9});
    loop();
    auto page = [](std::initializer_list<std::string> rows, int width) {
        std::string p;
        for (const std::string& r : rows) p += r + "\r\n";
        // Rows not given are filled with blanks up to the 10 rows of this page. Only these use the
        // width; the rows passed in must already have it.
        for (size_t i = rows.size(); i < 10; ++i) p += std::string(static_cast<size_t>(width), ' ') + "\r\n";
        return p + "\x0C";
    };
    // The strips cover columns 1 to 16, 16 to 31 and 31 to 32, the two margin columns included.
    // Columns 16 and 31 are printed twice, so the strips hold 13 + 16 + 1 = 30 dashes for the 28
    // in the box.
    const std::string strip1 = page({"+              +", "  +-------------", "  |             ", "  +-------------"}, 16);
    const std::string strip2 = page({"+              +", std::string(16, '-'), std::string(16, ' '), std::string(16, '-')}, 16);
    const std::string strip3 = page({"+ ", "-+", " |", "-+"}, 2);
    EXPECT_EQ(shown_bytes(read_file("PRN")), shown_bytes(strip1 + strip2 + strip3));
    EXPECT_EQ(grid_picture(3, 3, 3, 32), "┌────────────────────────────┐");
}

TEST_F(PrintCommandTest, ThePauseBetweenPagesWaitsAndEscThereStops) {
    write_file("MARVELUX.PTR", definition_file({make_def("Tiny page", 'A', 2, 1)}));
    ASSERT_TRUE(start());
    novice_mode(doc()) = 0;
    doc().settings[SET_MULTI_PAGE].value = 1;
    doc().settings[SET_PAGE_PAUSE].value = 1;
    put_picture(5, 10, std::string(30, 'x'));
    // No key answers the pause, so the end of the script acts as Esc there and the remaining pages
    // are not sent.
    keys({F9, END, END, KEY_ENTER, F9});
    loop();
    EXPECT_NE(screen_text().find("NEXT PAGE"), std::string::npos) << screen_text();
    const std::string printed = read_file("PRN");
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\x0C'), 1);  // the first page only
    EXPECT_EQ(grid_picture(3, 3, 3, 32), std::string(30, 'x'));
}

TEST_F(PrintCommandTest, APrnFifoWithoutAReaderShowsThePrinterErrorAndEscGivesUp) {
    // A plain open of a FIFO for writing waits until somebody opens it for reading, so the program
    // has to notice the absent reader without waiting.
    ASSERT_EQ(mkfifo(file_path("PRN").c_str(), 0600), 0);
    start_with_box();
    clear_tones();
    alarm(30);  // a hang ends the run instead of waiting for ever
    keys({F9, END, END, KEY_ENTER, F9});
    loop();
    // Cancels the alarm, which would otherwise end the whole test run during a later test.
    alarm(0);
    EXPECT_NE(screen_text().find("THE PRINTER IS NOT READY"), std::string::npos) << screen_text();
    EXPECT_GE(error_tones(), 1);
    EXPECT_EQ(grid_picture(1, 1, 5, 10), box_at_3_3);
    EXPECT_FALSE(file_exists("M!TEMP1.$$$"));
}

TEST_F(PrintCommandTest, APrinterThatBecomesReadyPrintsAfterTheErrorScreen) {
    // A directory cannot be opened for writing even by root, which a file without write permission
    // would not ensure.
    ASSERT_EQ(mkdir(file_path("PRN").c_str(), 0700), 0);  // PRN cannot be written
    start_with_box();
    // The two spaces answer the error screen, which is still up afterwards because the directory
    // is still in the way.
    keys({F9, END, END, KEY_ENTER, F9, ' ', ' '});
    loop();
    EXPECT_NE(screen_text().find("THE PRINTER IS NOT READY"), std::string::npos) << screen_text();
    EXPECT_EQ(grid_picture(1, 1, 5, 10), box_at_3_3);
    // Now the printer works: the next job goes through.
    rmdir(file_path("PRN").c_str());
    restart();
    start_with_box();
    keys({F9, END, END, KEY_ENTER, F9});
    loop();
    EXPECT_EQ(shown_bytes(read_file("PRN")), shown_bytes(built_in_page()));
}

TEST_F(PrintCommandTest, AKeyWaitingWhileAPagePrintsCancelsItAfterItsFormFeed) {
    start_with_box();
    headless_push_ahead('x');
    EXPECT_EQ(print_page(doc(), 2, 2, 5, 20, 1, editor_print_prompts()), 0);
    printer_close();
    EXPECT_EQ(read_file("PRN"), "\x0C");
    EXPECT_EQ(print_page(doc(), 2, 2, 5, 20, 1, editor_print_prompts()), 1);  // without a key the rows go out
    printer_close();
    // PRN is added to, so the first byte is the form feed of the cancelled page. Then come rows 2
    // to 5, each with 19 columns and a line end of 2 bytes, and a second form feed: 1 + 84 + 1 =
    // 86.
    EXPECT_EQ(read_file("PRN").size(), 1u + 4 * 21 + 1);
    EXPECT_EQ(print_page(doc(), 0, 2, 5, 20, 1, editor_print_prompts()), 0);  // outside the grid: refused
    // Row doc().rows is the last valid one, so this is the first value past it. A refused page
    // returns 0 just as a cancelled one does.
    EXPECT_EQ(print_page(doc(), 2, 2, doc().rows + 1, 20, 1, editor_print_prompts()), 0);
}

TEST_F(PrintCommandTest, TheSettingsOfferTheLoadedPrintersAndTheChosenOnePrints) {
    use_shipped("MARVELUX.PTR");
    start_with_box();
    // The printer is the 12th entry of the print settings; the next one is "PC charset 10-pitch".
    keys({F9, END});
    for (int i = 0; i < 11; ++i) keys({DOWN});
    keys({RIGHT, END, KEY_ENTER, F9});
    loop();
    EXPECT_EQ(doc().settings[SET_PRINTER].value, 1);
    EXPECT_EQ(current_printer(doc())->printer_type, 'F');
    const std::string printed = read_file("PRN");
    // These are the box characters in code page 437, one byte each; the 'A' printers of the strip
    // test get +, - and | instead.
    EXPECT_NE(printed.find("\xDA\xC4\xC4\xBF"), std::string::npos) << shown_bytes(printed);  // ┌──┐ as it is
    // 0xB0 is ░ in the same code page, the character that draws the frame in the preview.
    EXPECT_EQ(printed.find('\xB0'), std::string::npos);  // the frame as spaces
}

}  // namespace
