// Damaged chart files: a file cut short, a row line that is not a number, a
// line longer than the reader takes. The reader says the load is damaged and
// keeps only what could be read; Get chart asks before the chart on the
// screen is replaced and leaves the chart unnamed when it is, so that a save
// cannot silently put the damaged chart over its file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "chart/settings.h"
#include "chart/titles.h"
#include "support/chart_bytes.h"
#include "files/chart_file.h"
#include "files/file_names.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "shell/disk_ops.h"
#include "support/harness.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/view.h"

namespace {

const int F10 = -SC_F10;
const int SHIFT_F10 = function_key(10, 1);
const int CTRL_F10 = function_key(10, 2);

// Nine rows of 40 cells; a row record is "5\r\n44\r\n" and its cells.
const int ROWS = 9, WIDTH = 40, RECORD = 7 + WIDTH;

std::string row_text(int k) { return "row" + std::to_string(k) + std::string(WIDTH - 4, static_cast<char>('a' + k)); }

// The message window's interior: screen rows 5 to 16, columns 7 to 53.
std::string message_line(int line, const text_screen_state& s) {
    std::string text = screen_row(5 + line, 7, 53, s);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string message_text(const text_screen_state& s) {
    std::string all;
    for (int line = 0; line < 12; ++line) all += message_line(line, s) + "\n";
    return all;
}

// The line of a built file with the given number (1: the identification
// line) replaced, line end included.
std::string with_line(const std::string& bytes, int number, const std::string& line) {
    size_t at = 0;
    for (int n = 1; n < number; ++n) at = bytes.find("\r\n", at) + 2;
    size_t end = bytes.find("\r\n", at) + 2;
    return bytes.substr(0, at) + line + bytes.substr(end);
}

class DamagedChartTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        std::string help;
        for (int k = 1; k <= 100; ++k) help += (k > 1 ? "\x0B" : "") + std::string("Topic ") + std::to_string(k);
        write_file("M!HELP.TXT", help + "\x1A");
        ASSERT_TRUE(start());
        novice_mode(doc()) = 0;
        set_file_ref(&ref, 'C', "CUT");
    }
    // CUT.CHT: the nine rows at rows 10-18, column 5, with the title "Cut"
    // and box width 22, then the chart emptied and the settings and titles
    // put back. The whole file's bytes.
    std::string write_nine_rows() {
        for (int k = 1; k <= ROWS; ++k) put_picture(9 + k, 5, row_text(k));
        std::snprintf(doc().titles[0], sizeof doc().titles[0], "%s", "Cut");
        doc().settings[SET_BOX_WIDTH].value = 22;
        measure_chart(doc());
        EXPECT_EQ(write_chart_file(doc(), &ref, EXT_CHART), 0);
        clear_rect(doc(), 1, 1, doc().rows, doc().cols);
        refresh_view();
        doc().settings[SET_BOX_WIDTH].value = 15;
        doc().titles[0][0] = 0;
        return read_file("CUT.CHT");
    }
    // CUT.CHT cut ten cells into its fifth row: four whole rows and 170 cells.
    std::string write_cut_file() {
        std::string whole = write_nine_rows();
        size_t header = whole.size() - ROWS * RECORD - 1;
        std::string cut = whole.substr(0, header + 4 * RECORD + 7 + 10);
        write_file("CUT.CHT", cut);
        return cut;
    }
    int load() { return read_chart_file(doc(), 1, 1, &ref, EXT_CHART, 1, 1, 0); }
    // The chart the Get chart tests start with, under the name OLD.
    void make_current_chart() {
        put_picture(5, 5, "my chart");
        set_file_ref(&ed.disk.chart_ref, 'C', "OLD");
        std::snprintf(doc().titles[0], sizeof doc().titles[0], "%s", "Mine");
        doc().settings[SET_BOX_WIDTH].value = 40;
    }
    void expect_current_chart_kept(const char* how) {
        EXPECT_EQ(grid_picture(1, 1, 20, 50), "\n\n\n\n    my chart" + std::string(15, '\n')) << how;
        EXPECT_STREQ(ed.disk.chart_ref.name, "OLD") << how;
        EXPECT_STREQ(doc().titles[0], "Mine") << how;
        EXPECT_EQ(doc().settings[SET_BOX_WIDTH].value, 40) << how;
    }
    file_ref ref{};
};

// --- The reader -------------------------------------------------------------

TEST_F(DamagedChartTest, AFileCutInsideARowIsDamagedAndKeepsWhatWasRead) {
    write_cut_file();
    EXPECT_EQ(load(), FILE_DAMAGED);
    std::string expected;
    for (int k = 1; k <= 4; ++k) expected += row_text(k) + "\n";
    expected += row_text(5).substr(0, 10) + "\n";
    EXPECT_EQ(grid_picture(3, 3, 8, 42), expected);
    EXPECT_EQ(marked_rows(doc()), "3:3-42 4:3-42 5:3-42 6:3-42 7:3-42 ");
    EXPECT_EQ(doc().settings[SET_BOX_WIDTH].value, 22);  // the header was whole
    EXPECT_STREQ(doc().titles[0], "Cut");
}

TEST_F(DamagedChartTest, AFileThatEndsBeforeTheRowsItsHeaderGivesIsDamaged) {
    const std::string h = chart_header(1, 1, 3, 6);
    const std::string two_rows = h + row_record(1, 6, "abcdef") + row_record(1, 6, "ghijkl");
    const std::string cases[] = {two_rows, with_end_mark(two_rows), h, with_end_mark(h),
                                 h + row_record(1, 6, "abcdef") + "1\r\n"};
    for (const std::string& bytes : cases) {
        write_file("CUT.CHT", bytes);
        clear_rect(doc(), 1, 1, doc().rows, doc().cols);
        EXPECT_EQ(load(), FILE_DAMAGED) << bytes.size();
    }
    // Whole files are not: with or without the end mark that follows the rows.
    const std::string whole = two_rows + row_record(1, 6, "mnopqr");
    for (const std::string& bytes : {whole, with_end_mark(whole)}) {
        write_file("CUT.CHT", bytes);
        clear_rect(doc(), 1, 1, doc().rows, doc().cols);
        EXPECT_EQ(load(), FILE_DONE);
        EXPECT_EQ(grid_picture(3, 3, 5, 8), "abcdef\nghijkl\nmnopqr");
    }
}

TEST_F(DamagedChartTest, ARowLineThatIsNotANumberEndsTheLoadAtThatRow) {
    const std::string h = chart_header(1, 1, 3, 6);
    const std::string cases[] = {
        h + row_record(1, 6, "abcdef") + "x\r\n6\r\nghijkl" + row_record(1, 6, "mnopqr") + "\x1A",
        h + row_record(1, 6, "abcdef") + "1\r\n6 \r\nghijkl" + row_record(1, 6, "mnopqr") + "\x1A",
        h + row_record(1, 6, "abcdef") + "\r\n6\r\nghijkl" + row_record(1, 6, "mnopqr") + "\x1A",
        // Columns outside the stored area, or the first after the last.
        h + row_record(1, 6, "abcdef") + row_record(5, 9, "ghijk") + row_record(1, 6, "mnopqr") + "\x1A",
        h + row_record(1, 6, "abcdef") + row_record(4, 2, "") + row_record(1, 6, "mnopqr") + "\x1A",
    };
    for (const std::string& bytes : cases) {
        write_file("CUT.CHT", bytes);
        clear_rect(doc(), 1, 1, doc().rows, doc().cols);
        EXPECT_EQ(load(), FILE_DAMAGED) << bytes.substr(bytes.size() - 30);
        EXPECT_EQ(grid_picture(3, 1, 6, 10), "  abcdef\n\n\n") << bytes.substr(bytes.size() - 30);
        EXPECT_EQ(marked_rows(doc()), "3:3-8 ");
    }
}

TEST_F(DamagedChartTest, AnOverlongColumnLineIsDamaged) {
    // Column lines are read seven bytes at a time.
    write_file("CUT.CHT", chart_header(1, 1, 2, 6) + row_record(1, 6, "abcdef") + "0000001\r\n6\r\nghijkl\x1A");
    EXPECT_EQ(load(), FILE_DAMAGED);
    EXPECT_EQ(grid_picture(3, 3, 4, 8), "abcdef\n");
    EXPECT_EQ(marked_rows(doc()), "3:3-8 ");
}

TEST_F(DamagedChartTest, AnOverlongValueLineIsDamagedYetTheOtherLinesReadInTheirPlaces) {
    // Line 4 holds the box width, 15; "00015" and its line end are seven bytes.
    const std::string bytes = with_end_mark(with_line(chart_header(1, 1, 2, 6, 45, "Board"), 4, "00015\r\n") +
                                            row_record(1, 6, "abcdef") + row_record(1, 6, "ghijkl"));
    write_file("CUT.CHT", bytes);
    doc().settings[SET_BOX_WIDTH].value = 40;
    EXPECT_EQ(load(), FILE_DAMAGED);
    EXPECT_EQ(doc().settings[SET_BOX_WIDTH].value, 15);
    EXPECT_EQ(doc().settings[SET_BOX_HEIGHT].value, 3);
    EXPECT_EQ(doc().settings[SET_AREA_BOTTOM].value, 2);
    EXPECT_STREQ(doc().titles[0], "Board");
    EXPECT_EQ(grid_picture(3, 3, 4, 8), "abcdef\nghijkl");
}

TEST_F(DamagedChartTest, AnOverlongTitleLineIsDamagedYetTheRowsRead) {
    const std::string long_title(70, 't');
    write_file("CUT.CHT", with_end_mark(chart_header(1, 1, 1, 6, 45, long_title.c_str()) + row_record(1, 6, "abcdef")));
    EXPECT_EQ(load(), FILE_DAMAGED);
    EXPECT_EQ(std::string(doc().titles[0]), long_title.substr(0, TITLE_LINE_LEN));
    EXPECT_STREQ(doc().titles[1], "");
    EXPECT_EQ(grid_picture(3, 3, 3, 8), "abcdef");
}

TEST_F(DamagedChartTest, TheShippedAndTheTestChartsAreNotDamaged) {
    std::vector<std::filesystem::path> charts;
    for (const char* folder : {"data", "tests/layout/cases"})
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(MARVELUX_SOURCE_DIR) / folder))
            if (e.path().extension() == ".CHT" || e.path().extension() == ".cht") charts.push_back(e.path());
    ASSERT_GE(charts.size(), 3u);
    for (const auto& path : charts) {
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr) << path;
        clear_rect(doc(), 1, 1, doc().rows, doc().cols);
        EXPECT_EQ(read_chart_stream(doc(), file, 1, 1, 0, 0, 0), FILE_DONE) << path;
        std::fclose(file);
    }
}

// --- Get chart --------------------------------------------------------------

TEST_F(DamagedChartTest, GetChartOfADamagedFileSaysWhatWasReadAndKeepsTheChartUnlessAskedToLoad) {
    const std::string cut = write_cut_file();
    make_current_chart();
    keys({SHIFT_F10});
    text("cut\r");  // the script ends at the question: Esc
    clear_tones();
    loop();
    const text_screen_state& s = screen_at_end();
    EXPECT_EQ(message_line(0, s), "              DAMAGED CHART FILE") << message_text(s);
    EXPECT_EQ(message_line(2, s), "File:  C:CUT.CHT") << message_text(s);
    EXPECT_EQ(message_line(3, s), "Read:  4 of 9 rows, 170 cells") << message_text(s);
    EXPECT_EQ(message_line(4, s), "The file ends at row 5.") << message_text(s);
    EXPECT_EQ(message_line(6, s), "Y      load what could be read; the chart") << message_text(s);
    EXPECT_EQ(message_line(8, s), "other  keep the chart on the screen") << message_text(s);
    EXPECT_EQ(tones_at(1000), 1);
    expect_current_chart_kept("Esc");
    EXPECT_EQ(read_file("CUT.CHT"), cut);

    keys({SHIFT_F10});
    text("cut\rn");
    loop();
    expect_current_chart_kept("n");
    // And a save then goes to the chart's own file, not over the damaged one.
    keys({F10, KEY_ENTER});
    loop();
    EXPECT_NE(read_file("OLD.CHT").find("my chart"), std::string::npos);
    EXPECT_EQ(read_file("CUT.CHT"), cut);
}

TEST_F(DamagedChartTest, AnsweringYLoadsWhatWasReadAndTheChartHasNoNameSoASaveAsksForOne) {
    const std::string cut = write_cut_file();
    make_current_chart();
    keys({SHIFT_F10});
    text("cut\ry");
    loop();
    std::string expected = "\n\n";
    for (int k = 1; k <= 4; ++k) expected += "  " + row_text(k) + "\n";
    expected += "  " + row_text(5).substr(0, 10) + "\n";
    EXPECT_EQ(grid_picture(1, 1, 8, 50), expected);
    EXPECT_STREQ(ed.disk.chart_ref.name, "");
    EXPECT_STREQ(doc().titles[0], "Cut");
    EXPECT_EQ(doc().settings[SET_BOX_WIDTH].value, 22);

    // F10 and Enter: no name, nothing saved ("y" is typed into the chart).
    keys({F10, KEY_ENTER, 'y'});
    loop();
    EXPECT_EQ(read_file("CUT.CHT"), cut);
    // Its name typed again: the dialog asks before replacing the file.
    keys({F10});
    text("cut\r");
    loop();
    EXPECT_EQ(screen_row(3 + 3, 2 + 31, 2 + 57, screen_at_end()), "File exists. Replace (Y/N)?");
    EXPECT_EQ(read_file("CUT.CHT"), cut);
}

struct damage_case {
    const char* name;
    std::string bytes;
    const char* read;
    const char* reason;
};

TEST_F(DamagedChartTest, TheMessageSaysWhatIsWrong) {
    const std::string h = chart_header(1, 1, 3, 6);
    const std::string row1 = row_record(1, 6, "abcdef");
    const std::string rows = row1 + row_record(1, 6, "ghijkl") + row_record(1, 6, "mnopqr") + "\x1A";
    const damage_case cases[] = {
        {"cut inside a row", h + row1 + row_record(1, 6, "gh"), "Read:  1 of 3 rows, 8 cells",
         "The file ends at row 2."},
        {"end mark after a row", h + row1 + "\x1A", "Read:  1 of 3 rows, 6 cells", "The file ends at row 2."},
        {"column not a number", h + row1 + "x\r\n6\r\nghijkl", "Read:  1 of 3 rows, 6 cells",
         "The columns of row 2 cannot be read."},
        {"columns outside the area", h + row1 + row_record(5, 9, "ghijk"), "Read:  1 of 3 rows, 6 cells",
         "The columns of row 2 cannot be read."},
        {"long column line", h + row1 + "0000001\r\n6\r\nghijkl", "Read:  1 of 3 rows, 6 cells",
         "A line of row 2 is too long."},
        {"long value line", with_line(h, 4, "00015\r\n") + rows, "Read:  3 of 3 rows, 18 cells",
         "Line 4 of the file is too long."},
        {"value not a number", with_line(h, 4, "1x\r\n") + rows, "Read:  3 of 3 rows, 18 cells",
         "Line 4 of the file is not a number."},
        {"long title line", with_line(h, 47, std::string(70, 't') + "\r\n") + rows, "Read:  3 of 3 rows, 18 cells",
         "Line 47 of the file is too long."},
    };
    for (const damage_case& c : cases) {
        write_file("BAD.CHT", c.bytes);
        keys({SHIFT_F10});
        text("bad\r");
        loop();
        const text_screen_state& s = screen_at_end();
        EXPECT_EQ(message_line(2, s), "File:  C:BAD.CHT") << c.name << "\n" << message_text(s);
        EXPECT_EQ(message_line(3, s), c.read) << c.name << "\n" << message_text(s);
        EXPECT_EQ(message_line(4, s), c.reason) << c.name << "\n" << message_text(s);
    }
}

// --- The temporary copies and Get partial chart -------------------------------

TEST_F(DamagedChartTest, ADamagedTemporaryCopyStaysOnDiskAndItsMessageNamesIt) {
    for (int k = 1; k <= 3; ++k) put_picture(9 + k, 5, row_text(k));
    ASSERT_EQ(save_temp_copy(&ed.disk.scratch_ref, TEMP_COPY_1), 0);
    const std::string on_disk = read_file("M!TEMP1.$$$");
    ASSERT_EQ(ed.temp_copy.bytes, on_disk);  // the copy held is the file's bytes
    // The chart comes back from the copy held, not from the file: that copy is damaged.
    ed.temp_copy.bytes.resize(ed.temp_copy.bytes.size() - RECORD - 1);  // the last row and the end mark gone
    clear_rect(doc(), 1, 1, doc().rows, doc().cols);
    EXPECT_EQ(restore_temp_copy(&ed.disk.scratch_ref), FILE_DAMAGED);
    EXPECT_EQ(read_file("M!TEMP1.$$$"), on_disk);  // the file stays, whole
    EXPECT_TRUE(ed.temp_copy.held());
    EXPECT_EQ(grid_picture(3, 3, 5, 42), row_text(1) + "\n" + row_text(2) + "\n");

    platform.headless.keys.ended = 0;
    clear_tones();
    file_error(FILE_DAMAGED);
    const text_screen_state& s = screen_at_end();
    EXPECT_EQ(message_line(0, s), "              DAMAGED CHART FILE") << message_text(s);
    EXPECT_EQ(message_line(2, s), "File:  C:M!TEMP1.$$$") << message_text(s);
    EXPECT_EQ(message_line(3, s), "Read:  2 of 3 rows, 80 cells") << message_text(s);
    EXPECT_EQ(message_line(6, s), "Only what could be read was used.") << message_text(s);
    EXPECT_EQ(message_line(8, s), "              Press Esc to go on.") << message_text(s);
    EXPECT_EQ(tones_at(1000), 1);
}

TEST_F(DamagedChartTest, GetPartialChartFromADamagedSourceSaysSoAndEscBringsTheChartBack) {
    write_cut_file();
    put_picture(5, 5, "current");
    keys({CTRL_F10, 'G'});
    text("cut\r");  // the script ends at the message: Esc, then Esc at the pointing
    loop();
    const text_screen_state& s = screen_at_end();
    EXPECT_EQ(message_line(2, s), "File:  C:CUT.CHT") << message_text(s);
    EXPECT_EQ(message_line(3, s), "Read:  4 of 9 rows, 170 cells") << message_text(s);
    EXPECT_EQ(grid_picture(1, 1, 12, 50), "\n\n  current" + std::string(9, '\n'));
    EXPECT_FALSE(std::filesystem::exists(file_path("M!TEMP1.$$$")));
}

}  // namespace
