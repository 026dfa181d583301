// Print to disk through F9 with a printer of type Z or W: the plain text
// file, the word-processor file with its margin record and closing note,
// the right margin's limit, the file dialog and the failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "chart/grid.h"
#include "chart/settings.h"
#include "chart/titles.h"
#include "files/chart_file.h"
#include "files/file_names.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "print/print_settings.h"
#include "support/print_support.h"
#include "support/harness.h"
#include "ui/editor.h"

namespace {

const int F9 = -SC_F9, END = -SC_END;
const char double_box[] = "╔══╗\n║AB║\n╚══╝";

class PrintToDiskTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_shipped("M!HELP.TXT");
        write_file("MARVELUX.PTR", definition_file({make_def("Text file", 'Z', 10, 6),
                                                    make_def("Word processor", 'W', 10, 6),
                                                    make_def("UTF-8 text", 'U', 10, 6), make_def("SVG", 'S', 10, 6),
                                                    make_def("PDF", 'P', 10, 6)}));
    }
    // Start-up in expert mode with the given printer (0 text file, 1 word
    // processor, 2 UTF-8 text, 3 SVG, 4 PDF).
    void start_with(int printer, int row, int col, const std::string& chart) {
        ASSERT_TRUE(start());
        novice_mode(doc()) = 0;
        doc().settings[SET_PRINTER].value = static_cast<int16_t>(printer);
        put_picture(row, col, chart);
    }
    // F9 through the title lines and the settings, then the name in the file dialog.
    void print_to(const char* name) {
        keys({F9, END, END});
        text(name);
        script("Enter");
    }
    int file_exists(const std::string& name) const {
        struct stat st;
        return stat(file_path(name).c_str(), &st) == 0;
    }
};

std::string spaces(int n) { return std::string(static_cast<size_t>(n), ' '); }

TEST_F(PrintToDiskTest, TypeZWritesThePlainTextFileWithTheLineCharactersAsTheyAre) {
    start_with(0, 10, 20, double_box);
    print_to("out");
    loop();
    // Margins 5 and 5: the text is 14 columns wide; the chart starts after
    // the left margin on row 2 (no top title, one line of gap); the date is
    // centred on row 3 + 1 + 7 = 11. Blank rows between go out as far as the
    // chart's first column.
    std::string expected = spaces(5) + "\xC9\xCD\xCD\xBB\r\n" + spaces(5) + "\xBA" "AB\xBA\r\n" + spaces(5) +
                           "\xC8\xCD\xCD\xBC\r\n";
    for (int r = 5; r <= 10; ++r) expected += spaces(6) + "\r\n";
    expected += "March 7, 1988\r\n\x1A";
    EXPECT_EQ(shown_bytes(read_file("OUT.PRN")), shown_bytes(expected));
    EXPECT_STREQ(ed.disk.chart_ref.name, "OUT");  // F10 offers the name next
    EXPECT_EQ(grid_picture(3, 3, 5, 6), double_box);
    EXPECT_FALSE(file_exists("M!TEMP1.$$$"));
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(PrintToDiskTest, TypesUSAndPWriteTheImageAsAPictureUnderTheirOwnExtension) {
    const struct {
        int printer;
        const char* file;
        std::string starts;
    } cases[] = {
        // The same image as type Z's, as UTF-8 with box characters and LF line ends.
        {2, "OUT.TXT", "     ╔══╗\n     ║AB║\n     ╚══╝\n" + std::string(6, '\n') + "March 7, 1988\n"},
        {3, "OUT.SVG", "<svg"},
        {4, "OUT.PDF", "%PDF-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        restart();
        start_with(c.printer, 10, 20, double_box);
        print_to("out");
        loop();
        const std::string written = read_file(c.file);
        if (c.printer == 2)
            EXPECT_EQ(written, c.starts);
        else
            EXPECT_NE(written.find(c.starts), std::string::npos) << written.substr(0, 80);
        EXPECT_FALSE(file_exists("OUT.PRN"));
        EXPECT_EQ(grid_picture(3, 3, 5, 6), double_box);
        EXPECT_FALSE(file_exists("M!TEMP1.$$$"));
        EXPECT_EQ(error_tones(), 0);
    }
}

TEST_F(PrintToDiskTest, TypeWMarksTheLineCharactersAndEndsWithTheMarginNote) {
    start_with(1, 10, 20, double_box);
    print_to("out");
    loop();
    auto special = [](const char* codes) {
        std::string s;
        for (const char* c = codes; *c; ++c) s += std::string("\xE1") + *c + "\xE1";
        return s;
    };
    std::string expected = "\xC0\x0A\x41\x01\x0E\xC0";
    expected += spaces(5) + special("\xC9\xCD\xCD\xBB") + "\n";
    expected += spaces(5) + special("\xBA") + "AB" + special("\xBA") + "\n";
    expected += spaces(5) + special("\xC8\xCD\xCD\xBC") + "\n";
    for (int r = 5; r <= 10; ++r) expected += spaces(6) + "\n";
    expected += "March 7, 1988\n";
    expected += "\n\n<<< NOTE: Chart is 14 columns wide.  Margins are now at 1, 14. >>>\n";
    EXPECT_EQ(shown_bytes(read_file("OUT.PRN")), shown_bytes(expected));
    EXPECT_EQ(grid_picture(3, 3, 5, 6), double_box);
}

TEST_F(PrintToDiskTest, TheRightMarginIsTheTextWidthUpTo250) {
    struct width_case {
        int chart_width, right_margin;
    };
    for (const width_case c : {width_case{120, 130}, width_case{300, 250}}) {
        restart();
        start_with(1, 10, 2, std::string(static_cast<size_t>(c.chart_width), 'x'));
        doc().settings[SET_TITLE_POS + 4].value = TITLE_NOT_USED;  // only the chart
        const std::string name = "W" + std::to_string(c.chart_width);
        print_to(name.c_str());
        loop();
        const std::string file = read_file(name + ".PRN");
        ASSERT_GE(file.size(), 6u) << c.chart_width;
        EXPECT_EQ(static_cast<uint8_t>(file[4]), c.right_margin) << c.chart_width;
        // The one row: the left margin and the chart up to the right margin.
        const std::string row = spaces(5) + std::string(static_cast<size_t>(c.right_margin - 5 < c.chart_width
                                                                                ? c.right_margin - 5
                                                                                : c.chart_width), 'x');
        const std::string note = "\n\n<<< NOTE: Chart is " + std::to_string(c.right_margin) +
                                 " columns wide.  Margins are now at 1, " + std::to_string(c.right_margin) + ". >>>\n";
        EXPECT_EQ(file, file.substr(0, 6) + row + "\n" + note) << c.chart_width;
        // 120 wide: the right margin's columns stay out; 300 wide: cut at column 250.
        EXPECT_EQ(row.size(), c.chart_width == 120 ? 125u : 250u);
    }
}

TEST_F(PrintToDiskTest, TitlesGoAboveAndBelowTheChartWithinTheTextWidth) {
    ASSERT_TRUE(start());
    novice_mode(doc()) = 0;
    doc().settings[SET_PRINTER].value = 0;
    doc().settings[SET_MARGIN_LEFT].value = 2;
    doc().settings[SET_MARGIN_RIGHT].value = 2;
    doc().settings[SET_TITLE_GAP].value = 0;
    put_picture(10, 20, "abcdefghijklmnopqrst");  // 20 wide: text width 24
    keys({F9});
    text("Left\r");
    text("Right\r");
    text("Centre\r");
    text("Under\r");
    keys({END});
    // Title 3 top center, title 4 bottom right (entries 24 and 25); title 5 stays bottom center.
    keys({-SC_DOWN, -SC_DOWN, -SC_LEFT, -SC_LEFT, -SC_LEFT, -SC_LEFT, -SC_LEFT, -SC_DOWN, -SC_LEFT, END});
    text("t");
    script("Enter");
    loop();
    EXPECT_EQ(doc().settings[SET_TITLE_POS + 2].value, TITLE_TOP_CENTER);
    EXPECT_EQ(doc().settings[SET_TITLE_POS + 3].value, TITLE_BOTTOM_RIGHT);
    // Row 1: Left at 1, Centre at (24 - 6) / 2 + 1 = 10, Right at 24 - 5 + 1 = 20.
    // Row 2: the chart after the margin. The bottom places start at row
    // 1 + 0 + 7 = 8 each: the date centred at 6, Under at the right.
    // Blank rows reach to the smallest first column so far, column 1.
    const std::string expected = "Left     Centre    Right\r\n" + spaces(2) + "abcdefghijklmnopqrst\r\n" +
                                 " \r\n \r\n \r\n \r\n \r\n" + spaces(5) + "March 7, 1988 Under\r\n\x1A";
    EXPECT_EQ(shown_bytes(read_file("T.PRN")), shown_bytes(expected));
    EXPECT_STREQ(doc().titles[4], "March 7, 1988");
}

TEST_F(PrintToDiskTest, TheDialogIsThePrintToDiskOneAndEscThereLeavesTheChart) {
    start_with(0, 10, 20, double_box);
    keys({F9, END, END});
    loop();
    const std::string screen = screen_picture(0, 0, 24, 79, screen_at_end());
    EXPECT_NE(screen.find("PRINT TO DISK"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Print file name"), std::string::npos) << screen;
    // The script ran out: Esc cancelled the dialog and ended the command.
    EXPECT_EQ(grid_picture(10, 20, 12, 23), double_box);
    EXPECT_FALSE(file_exists("M!TEMP1.$$$"));
}

TEST_F(PrintToDiskTest, AnExistingFileIsReplacedOnlyAfterYes) {
    write_file("OUT.PRN", "old");
    start_with(0, 10, 20, double_box);
    print_to("out");
    script("n Esc");
    loop();
    EXPECT_EQ(read_file("OUT.PRN"), "old");
    restart();
    start_with(0, 10, 20, double_box);
    print_to("out");
    script("y");
    loop();
    EXPECT_EQ(read_file("OUT.PRN").substr(0, 5), spaces(5));
}

int probes = 0;

// Room for the temporary copy, none for the print file.
long long room_for_the_copy_only(int) { return probes++ == 0 ? 1000000LL : 100LL; }

TEST_F(PrintToDiskTest, AFullDiskIsReportedAndTheChartComesBack) {
    long long (*probe)(int) = platform.free_space;
    platform.free_space = room_for_the_copy_only;
    probes = 0;
    start_with(0, 10, 20, double_box);
    clear_tones();
    print_to("out");
    loop();
    platform.free_space = probe;
    EXPECT_EQ(probes, 2);
    EXPECT_FALSE(file_exists("OUT.PRN"));
    EXPECT_GE(tones_at(1000), 1);  // the long error tone of the disk message
    EXPECT_EQ(grid_picture(3, 3, 5, 6), double_box);
    EXPECT_FALSE(file_exists("M!TEMP1.$$$"));
}

TEST_F(PrintToDiskTest, NoRoomForTheTemporaryCopyLeavesTheChartWhereItWas) {
    long long (*probe)(int) = platform.free_space;
    platform.free_space = [](int) { return 100LL; };
    start_with(0, 10, 20, double_box);
    print_to("out");
    loop();
    platform.free_space = probe;
    EXPECT_FALSE(file_exists("OUT.PRN"));
    EXPECT_EQ(grid_picture(10, 20, 12, 23), double_box);
}

}  // namespace
