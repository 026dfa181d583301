// Save chart, Get chart, Erase a chart and the file dialog, through the
// whole program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "chart/grid.h"
#include "chart/settings.h"
#include "chart/titles.h"
#include "support/chart_bytes.h"
#include "files/file_names.h"
#include "platform/key_codes.h"
#include "shell/disk_ops.h"
#include "shell/program.h"
#include "support/harness.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/status.h"
#include "ui/view.h"
#include "ui/windows.h"

namespace {

const int F10 = -SC_F10;
const int SHIFT_F10 = function_key(10, 1);
const int CTRL_F10 = function_key(10, 2);

class DiskCommandTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_file("M!HELP.TXT", numbered_topics_file());
    }
    int fences() const { return tones_at(2000); }
    std::string files() const {
        std::string s;
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder())) {
            std::string n = e.path().filename().string();
            if (n.rfind("M!", 0) != 0) names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        for (const std::string& n : names) s += n + " ";
        return s;
    }
};

// Screen positions of the dialog: the page window's interior starts at
// screen row 3, column 2.
const int NAME_ROW = 3 + 3, FIELD_COL = 2 + 22, LIST_ROW = 3 + 8;

TEST_F(DiskCommandTest, F10NameEnterWritesTheChart) {
    ASSERT_TRUE(start());
    put_picture(5, 5, "hello");
    keys({F10});
    text("org\r");
    clear_tones();
    loop();
    EXPECT_EQ(files(), "ORG.CHT ");
    EXPECT_EQ(read_file("ORG.CHT"), with_end_mark(chart_header(5, 5, 5, 9) + row_record(5, 9, "hello")));
    EXPECT_STREQ(ed.disk.chart_ref.name, "ORG");
    EXPECT_EQ(error_tones(), 0);
    EXPECT_EQ(screen_picture(6, 0, 6, 10, screen_at_end()), "    hello");  // the chart is shown again
}

TEST_F(DiskCommandTest, ANamePastedIntoTheSaveDialogIsKeptWhole) {
    ASSERT_TRUE(start());
    put_picture(5, 5, "hello");
    keys({F10});
    headless_push_paste("ORGCHART");
    script("Enter");
    loop();
    EXPECT_EQ(files(), "ORGCHART.CHT ");
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(DiskCommandTest, TheDialogShowsItsTopicsTitleFieldsAndTheDrivesCharts) {
    write_file("X1.CHT", "");
    write_file("x2.cht", "");
    write_file("NOTES.TXT", "");
    write_file("LONGNAME12.CHT", "");
    ASSERT_TRUE(start());
    keys({F10});
    loop();
    const text_screen_state& s = screen_at_end();
    EXPECT_EQ(screen_row(0, 1, 8, s), "Topic 58");
    EXPECT_EQ(screen_row(3, 2, 9, s), "Topic 59");
    EXPECT_EQ(screen_row(3, 28, 31, s), "SAVE");
    EXPECT_EQ(screen_row(NAME_ROW, FIELD_COL, FIELD_COL + 7, s), "        ");
    EXPECT_EQ(screen_row(5 + 3, FIELD_COL, FIELD_COL, s), "C");
    std::string listed = screen_row(LIST_ROW, 5, 16, s) + "|" + screen_row(LIST_ROW + 1, 5, 16, s) + "|" +
                         screen_row(LIST_ROW + 2, 5, 16, s);
    EXPECT_TRUE(listed == "X1          |X2          |            " ||
                listed == "X2          |X1          |            ")
        << listed;
}

TEST_F(DiskCommandTest, TheShippedHelpTextPlacesTheFieldsAndTheQuestion) {
    use_shipped("M!HELP.TXT");
    write_file("ORG.CHT", "");
    ASSERT_TRUE(start());
    keys({F10});
    text("org\r");
    loop();
    const text_screen_state& s = screen_at_end();
    // The layout topic moves the fields to window column 28; the title stays at column 26.
    EXPECT_EQ(screen_row(3, 2 + 17, 2 + 29, s), "Command: SAVE");
    EXPECT_EQ(screen_row(3 + 3, 2 + 28, 2 + 30, s), "ORG");
    EXPECT_EQ(screen_row(3 + 5, 2 + 28, 2 + 28, s), "C");
    EXPECT_EQ(screen_row(3 + 3, 2 + 37, 2 + 73, s), "File exists. Replace (Y/N)?          ");  // to column 73
    EXPECT_EQ(screen_row(3 + 8, 2 + 3, 2 + 5, s), "ORG");
}

TEST_F(DiskCommandTest, LeavingTheDialogLeavesNoHeaderTextInTheStatusLines) {
    use_shipped("M!HELP.TXT");
    ASSERT_TRUE(start());
    put_picture(5, 5, "hello");
    keys({F10});
    text("org\r");
    loop();
    const text_screen_state& s = screen_at_end();
    // Past the three status texts (columns 1-66) up to the position display.
    EXPECT_EQ(screen_row(0, 67, 70, s), "    ");
    EXPECT_EQ(screen_row(1, 67, 70, s), "    ");
    EXPECT_EQ(screen_row(0, 71, 75, s), "Row 9");
}

TEST_F(DiskCommandTest, SavingAgainAsksBeforeReplacing) {
    ASSERT_TRUE(start());
    put_picture(5, 5, "first");
    keys({F10});
    text("org\r");
    loop();
    const std::string first = read_file("ORG.CHT");
    put_picture(7, 5, "second");
    keys({F10, KEY_ENTER});
    clear_tones();
    loop();
    EXPECT_EQ(screen_row(NAME_ROW, FIELD_COL + 9, FIELD_COL + 9 + 36, screen_at_end()),
              "File exists. Replace (Y/N)?          ");
    EXPECT_EQ(fences(), 3);
    EXPECT_EQ(read_file("ORG.CHT"), first);  // the script ended: Esc

    struct answer_case {
        const char* name;
        std::initializer_list<int> answer;
        int replaced;
    };
    const answer_case cases[] = {
        {"n goes back to the name", {'n', KEY_ESC}, 0},
        {"any other key too", {'q', KEY_ESC}, 0},
        {"esc", {KEY_ESC}, 0},
        {"N then y", {'N', KEY_ENTER, 'y'}, 1},
    };
    for (const answer_case& c : cases) {
        keys({F10, KEY_ENTER});
        keys(c.answer);
        loop();
        EXPECT_EQ(read_file("ORG.CHT") != first, c.replaced == 1) << c.name;
    }
    EXPECT_NE(read_file("ORG.CHT").find("second"), std::string::npos);
    keys({F10, KEY_ENTER, 'Y'});
    put_picture(9, 5, "third");
    loop();
    EXPECT_NE(read_file("ORG.CHT").find("third"), std::string::npos);
}

TEST_F(DiskCommandTest, ShiftF10LoadsAtRow3Column3WithItsSettingsAndTitles) {
    ASSERT_TRUE(start());
    put_picture(40, 100, "A");
    put_picture(60, 200, "Z");
    std::snprintf(doc().titles[0], sizeof doc().titles[0], "%s", "Board");
    doc().settings[SET_BOX_LINE_TYPE].value = 2;
    doc().settings[SET_BOX_WIDTH].value = 30;
    keys({F10});
    text("big\r");
    loop();

    restart();
    ASSERT_TRUE(start());
    put_picture(9, 9, "old");
    keys({SHIFT_F10});
    text("big\r");
    clear_tones();
    loop();
    EXPECT_EQ(*grid_cell(doc(), 3, 3), 'A');
    EXPECT_EQ(*grid_cell(doc(), 23, 103), 'Z');
    EXPECT_EQ(grid_picture(9, 9, 9, 11), "");  // the old chart was cleared first
    EXPECT_EQ(doc().settings[SET_BOX_WIDTH].value, 30);
    EXPECT_EQ(doc().settings[SET_BOX_LINE_TYPE].value, 2);
    EXPECT_EQ(static_cast<uint8_t>(ed.status_texts[6][16]), 0xFA);  // the box line sample shows dashed
    EXPECT_STREQ(doc().titles[0], "Board");
    EXPECT_STREQ(ed.disk.chart_ref.name, "BIG");
    EXPECT_EQ(ed.view_row, 1);
    EXPECT_EQ(ed.cursor_row, 2);
    EXPECT_EQ(ed.cursor_col, 2);
    EXPECT_EQ(screen_row(2 + 2, 0, 3, screen_at_end()), "  A ");
    EXPECT_EQ(error_tones(), 0);
    EXPECT_EQ(tones_at(1000), 0);
}

TEST_F(DiskCommandTest, GettingAMissingChartKeepsTheChartAndItsNameAndShowsTheCode2Message) {
    ASSERT_TRUE(start());
    put_picture(5, 5, "keep");
    keys({F10});
    text("mine\r");
    keys({SHIFT_F10});
    text("nothere\r");
    clear_tones();
    loop();
    EXPECT_EQ(grid_picture(5, 5, 5, 8), "keep");
    EXPECT_EQ(screen_row(5, 7, 14, screen_at_end()), "Topic 42");
    EXPECT_EQ(tones_at(1000), 1);
    EXPECT_STREQ(ed.disk.chart_ref.name, "MINE");
}

TEST_F(DiskCommandTest, ASaveThatFailsShowsItsCodeAndKeepsTheOldFile) {
    ASSERT_TRUE(start());
    write_file("ORG.CHT", "old contents");
    ASSERT_EQ(mkdir(file_path("ORG.CHT.$W$").c_str(), 0700), 0);  // the new file cannot be created
    put_picture(5, 5, "new");
    keys({F10});
    text("org\ry");
    clear_tones();
    loop();
    EXPECT_EQ(read_file("ORG.CHT"), "old contents");
    EXPECT_EQ(screen_row(5, 7, 14, screen_at_end()), "Topic 42");  // code 2
    EXPECT_EQ(tones_at(1000), 1);
    rmdir(file_path("ORG.CHT.$W$").c_str());
}

TEST_F(DiskCommandTest, EscAndThenF10AtTheQuitQuestionSaves) {
    ASSERT_TRUE(start());
    put_picture(5, 5, "unsaved");
    keys({KEY_ESC, F10});
    text("quit\rx");
    loop();
    EXPECT_NE(read_file("QUIT.CHT").find("unsaved"), std::string::npos);
    EXPECT_EQ(*grid_cell(doc(), 9, 39), 'x');  // still in the editor
}

struct name_case {
    const char* typed;
    const char* saved;  // "" when nothing is saved
    int tones;          // 1 when the name is refused
};

TEST_F(DiskCommandTest, NamesAreCheckedCutAndUpperCased) {
    const name_case cases[] = {
        {"org.txt", "ORG.CHT", 0}, {"orgchart.txt", "ORGCHART.CHT", 0}, {"x!_1~", "X!_1~.CHT", 0},
        {"..", "", 0},  // nothing left of the name: the dialog is cancelled
        {"a b", "", 1}, {"a/b", "", 1}, {"a\\b", "", 1}, {"a:b", "", 1}, {"a*b", "", 1},
        {"a?b", "", 1}, {"a<b", "", 1}, {"a|b", "", 1}, {"a\"b", "", 1}, {"a+b", "", 1},
    };
    for (const name_case& c : cases) {
        restart();
        ASSERT_TRUE(start());
        put_picture(5, 5, "x");
        keys({F10});
        text(c.typed);
        script("Enter");
        clear_tones();
        loop();
        EXPECT_EQ(files(), *c.saved ? std::string(c.saved) + " " : "") << c.typed;
        EXPECT_EQ(error_tones(), c.tones) << c.typed;
        if (*c.saved) std::filesystem::remove(file_path(c.saved));
        if (c.tones) {
            EXPECT_STREQ(ed.disk.chart_ref.name, "") << c.typed;
            // The refused text stays in the field for correction.
            EXPECT_EQ(screen_row(NAME_ROW, FIELD_COL, FIELD_COL + 2, screen_at_end()), std::string(c.typed).substr(0, 3))
                << c.typed;
        }
    }
}

TEST_F(DiskCommandTest, ACorrectedNameIsTaken) {
    ASSERT_TRUE(start());
    put_picture(5, 5, "x");
    keys({F10});
    text("a b\rab\r");
    clear_tones();
    loop();
    EXPECT_EQ(files(), "AB.CHT ");
    EXPECT_EQ(error_tones(), 1);
}

TEST_F(DiskCommandTest, ADiskettDriveThatIsNotReadyAsksForADisk) {
    ASSERT_TRUE(start());
    keys({F10});
    text("org");
    script("Down");
    text("a\r");
    clear_tones();
    loop();
    const text_screen_state& s = screen_at_end();
    EXPECT_EQ(screen_row(5, 7, 53, s), "                 DISK PROBLEM!                 ");
    EXPECT_EQ(screen_row(8, 7, 53, s), "          close the door on drive A.           ");
    EXPECT_EQ(screen_row(10, 7, 53, s), "       Press any key to continue, or Esc       ");
    EXPECT_EQ(fences(), 2);

    // Another key tries again; Esc goes back to drive C on the drive field.
    put_picture(5, 5, "x");
    keys({F10, -SC_DOWN});
    text("b\r");
    script("x Esc Enter");
    clear_tones();
    loop();
    EXPECT_EQ(fences(), 4);
    EXPECT_EQ(files(), "ORG.CHT ");
    EXPECT_EQ(ed.disk.chart_ref.drive, 'C');
}

TEST_F(DiskCommandTest, DriveLettersOutsideAToCAreRefused) {
    ASSERT_TRUE(start());
    put_picture(5, 5, "x");
    keys({F10});
    text("org");
    script("Down");
    text("d\r1\rc\r");
    clear_tones();
    loop();
    EXPECT_EQ(error_tones(), 2);
    EXPECT_EQ(files(), "ORG.CHT ");
}

TEST_F(DiskCommandTest, EraseAskAndDeletesChartsOneAfterAnother) {
    write_file("A.CHT", "a");
    write_file("B.CHT", "b");
    write_file("C.CHT", "c");
    ASSERT_TRUE(start());
    keys({CTRL_F10, 'e'});
    text("a\ry");
    text("zz\r");   // not there: the dialog comes again
    text("c\rn");  // refused: back to the name
    script("Esc");
    clear_tones();
    loop();
    EXPECT_EQ(files(), "B.CHT C.CHT ");
    EXPECT_EQ(fences(), 0);

    keys({CTRL_F10, 'E'});
    text("b\r");
    loop();
    const text_screen_state& s = screen_at_end();
    EXPECT_EQ(screen_row(3, 28, 32, s), "ERASE");
    EXPECT_EQ(screen_row(NAME_ROW, FIELD_COL + 9, FIELD_COL + 9 + 29, s), "   Really erase this (Y/N)?   ");
    EXPECT_EQ(files(), "B.CHT C.CHT ");
}

TEST_F(DiskCommandTest, EraseStartsEachTimeWithAnEmptyName) {
    ASSERT_TRUE(start());
    keys({CTRL_F10, 'E'});
    text("zz\r");
    loop();
    EXPECT_EQ(screen_row(NAME_ROW, FIELD_COL, FIELD_COL + 7, screen_at_end()), "        ");
    EXPECT_STREQ(ed.disk.scratch_ref.name, "");
}

TEST_F(DiskCommandTest, TemporaryCopiesPutTheChartBackAtRow3Column3) {
    ASSERT_TRUE(start());
    put_picture(30, 50, "┌─┐\n│x│\n└─┘");
    ed.view_row = 21;
    ed.view_col = 33;
    ed.cursor_row = 31;
    ed.cursor_col = 51;
    wk_goto(&ed.chart_window, 10, 18, 0);
    refresh_view();
    ASSERT_EQ(save_temp_copy(&ed.disk.scratch_ref, TEMP_COPY_1), 0);
    EXPECT_TRUE(std::filesystem::exists(file_path("M!TEMP1.$$$")));
    EXPECT_STREQ(ed.disk.scratch_ref.name, "M!TEMP1");
    clear_rect(doc(), 1, 1, doc().rows, doc().cols);
    put_picture(1, 1, "work area");
    ed.view_row = ed.view_col = 1;
    ASSERT_EQ(restore_temp_copy(&ed.disk.scratch_ref), 0);
    EXPECT_EQ(grid_picture(1, 1, 5, 6), "\n\n  ┌─┐\n  │x│\n  └─┘");
    EXPECT_FALSE(std::filesystem::exists(file_path("M!TEMP1.$$$")));
    EXPECT_EQ(ed.view_row, 21);
    EXPECT_EQ(ed.view_col, 33);
    EXPECT_EQ(ed.cursor_row, 31);
    EXPECT_EQ(ed.cursor_col, 51);
    // A copy that is not there leaves the chart empty and reports code 2.
    EXPECT_EQ(restore_temp_copy(&ed.disk.scratch_ref), FILE_NOT_OPENED);
}

}  // namespace
