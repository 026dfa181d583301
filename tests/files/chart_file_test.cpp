// The chart file writer and reader: exact bytes, placement of a loaded chart,
// the header rules, the failure codes and faulty files.
#include "files/chart_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "chart/grid.h"
#include "chart/settings.h"
#include "chart/titles.h"
#include "support/chart_bytes.h"
#include "files/file_names.h"
#include "platform/devices.h"
#include "platform/dos_files.h"
#include "support/harness.h"
#include "ui/cursor.h"

namespace {

// Saves charts through the writer and reads files back through the reader, then checks bytes, grid
// cells, row spans, settings, titles and return codes. Expected files are put together from
// chart_header and row_record, with 0x1A as the end mark, so a change of format shows up as a
// difference in bytes. The tests work on one document and the one name ORG.CHT, so a test that
// loads after saving empties the grid first; occupied cells in the target area make the load
// refuse. Two derived classes reuse save and load, one for saves that fail and one for faulty
// files.
class ChartFileTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(start());
        set_file_ref(&ref, 'C', "ORG");
    }
    void TearDown() override {
        // The platform table outlives a test, and SafeSaveTest puts its own function here.
        // Restoring it in TearDown also works when a check has ended the test early.
        platform.free_space = dos_free_space;
        ProgramTest::TearDown();
    }
    int save() {
        // Measuring comes right before writing, so that a save works from the extent of the cells
        // as they are now.
        measure_chart(doc());
        return write_chart_file(doc(), &ref, EXT_CHART);
    }
    // With at_least_3 set, a target of row 1, column 1 becomes row 3, column 3. Tests that need
    // the cells exactly at top and left pass 0. Without clip, an area that does not fit on the
    // grid is refused.
    int load(int top = 1, int left = 1, int at_least_3 = 1, int take_settings = 1, int clip = 0) {
        return read_chart_file(doc(), top, left, &ref, EXT_CHART, at_least_3, take_settings, clip);
    }
    void clear_chart() { clear_rect(doc(), 1, 1, doc().rows, doc().cols); }
    file_ref ref{};
};

TEST_F(ChartFileTest, AnEmptyChartIsTheHeaderAndOneCell) {
    ASSERT_EQ(save(), 0);
    // An empty chart still has an area of one cell, row 1, column 1. Its row record gives 1 as
    // first and last column, then a zero byte for the blank cell.
    std::string expected = chart_header(1, 1, 1, 1) + "1\r\n1\r\n" + std::string(1, '\0') + "\x1A";
    EXPECT_EQ(read_file("ORG.CHT"), expected);
    EXPECT_EQ(chart_header_io(doc(), HEADER_SIZE, nullptr, 0), 552);
}

TEST_F(ChartFileTest, BlankRowsInsideTheChartAreStoredAsOneCell) {
    put_picture(5, 10, "AB");
    put_picture(9, 7, "C");
    ASSERT_EQ(save(), 0);
    std::string blank(1, '\0');
    // The blank rows 6 to 8 carry column 10 as both first and last, which is where row 5 starts,
    // and not column 7, the left edge of the area.
    std::string rows = row_record(10, 11, "AB") + row_record(10, 10, blank) + row_record(10, 10, blank) +
                       row_record(10, 10, blank) + row_record(7, 7, "C");
    // The area is the union of both pictures: left 7 comes from "C" in row 9, right 11 from the
    // end of "AB" in row 5.
    EXPECT_EQ(read_file("ORG.CHT"), chart_header(5, 7, 9, 11) + rows + "\x1A");
    EXPECT_EQ(doc().settings[SET_AREA_TOP].value, 5);
    EXPECT_EQ(doc().settings[SET_AREA_RIGHT].value, 11);
}

TEST_F(ChartFileTest, TitlesAndSettingsTravelWithTheChart) {
    std::snprintf(doc().titles[0], sizeof doc().titles[0], "%s", "Sales department");
    doc().settings[SET_BOX_WIDTH].value = 22;
    put_picture(2, 2, "x");
    ASSERT_EQ(save(), 0);
    std::string bytes = read_file("ORG.CHT");
    // Searching for 22 together with the 3 after it, the box height, ties the value to its place
    // in the list; a lone 22 could match elsewhere.
    EXPECT_NE(bytes.find("\r\n22\r\n3\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nSales department\r\n\r\n\r\n\r\nMarch 7, 1988\r\n"), std::string::npos);
}

TEST_F(ChartFileTest, ASavedChartComesBackAtRow3Column3) {
    put_picture(40, 100, "A");
    put_picture(60, 200, "Z");
    put_picture(50, 150, "mid");
    ASSERT_EQ(save(), 0);
    clear_chart();
    ASSERT_EQ(load(), 0);
    EXPECT_EQ(*grid_cell(doc(), 3, 3), 'A');
    // Distances are kept while the area moves: row 60 - 40 + 3 = 23 and column 200 - 100 + 3 =
    // 103. In the same way "mid" goes from row 50, column 150 to row 13, column 53.
    EXPECT_EQ(*grid_cell(doc(), 23, 103), 'Z');
    EXPECT_EQ(grid_picture(13, 53, 13, 55), "mid");
    std::string expected = "\n\n  A" + std::string(10, '\n') + std::string(52, ' ') + "mid" + std::string(10, '\n') +
                           std::string(102, ' ') + "Z\n";
    EXPECT_EQ(grid_picture(1, 1, 24, 110), expected);
    // A span whose first column is 0 marks a row without cells. Rows that received cells must have
    // spans matching their new columns, not those of the file.
    EXPECT_EQ(doc().spans[2].first, 0);
    EXPECT_EQ(doc().spans[3].first, 3);
    EXPECT_EQ(doc().spans[3].last, 3);
    EXPECT_EQ(doc().spans[13].first, 53);
    EXPECT_EQ(doc().spans[13].last, 55);
    EXPECT_EQ(doc().spans[23].last, 103);
    EXPECT_EQ(doc().spans[24].first, 0);
}

TEST_F(ChartFileTest, EveryByteValueRoundTrips) {
    // 0x1A is the end mark; the program never puts it into a chart.
    for (int c = 1; c < 256; ++c) *grid_cell(doc(), 10, c) = static_cast<uint8_t>(c == 0x1A ? 'x' : c);
    *grid_cell(doc(), 10, 256) = 'E';  // 0xFF is blank: the row's last cell must not be
    refresh_view();
    ASSERT_EQ(save(), 0);
    clear_chart();
    // The offset is off, so each byte returns to its own column and can be compared by the same
    // index.
    ASSERT_EQ(load(10, 1, 0), 0);
    for (int c = 1; c < 256; ++c) EXPECT_EQ(*grid_cell(doc(), 10, c), c == 0x1A ? 'x' : c) << c;
    EXPECT_EQ(marked_rows(doc()), "10:1-256 ");
}

TEST_F(ChartFileTest, AChartTooTallForRow3IsReadAtRow1) {
    put_picture(2, 5, "top");
    put_picture(150, 5, "bottom");
    // Rows 2 to 150 make 149 rows. Started at row 3 they would end at row 151, one past the last
    // grid row.
    ASSERT_EQ(save(), 0);
    clear_chart();
    *grid_cell(doc(), 1, 1) = 'k';
    EXPECT_EQ(load(1, 1, 1), FILE_AREA_TAKEN);
    EXPECT_EQ(grid_picture(1, 1, 3, 10), "k\n\n");
    *grid_cell(doc(), 1, 1) = ' ';
    ASSERT_EQ(load(1, 1, 0), 0);
    // The stored area (rows 2-150, columns 5-10) moves to row 1, column 1.
    EXPECT_EQ(grid_picture(1, 1, 1, 10), "top");
    // The last stored row, 150, lands on 150 - 2 + 1 = 149, so row 150 must stay unmarked.
    EXPECT_EQ(grid_picture(149, 1, 149, 10), "bottom");
    EXPECT_EQ(doc().spans[150].first, 0);
}

TEST_F(ChartFileTest, ClipLoadsUpToTheLastGridRowAndColumn) {
    write_file("ORG.CHT", with_end_mark(chart_header(1, 1, 3, 6) + row_record(1, 6, "abcdef") +
                                        row_record(1, 6, "ghijkl") + row_record(1, 6, "mnopqr")));
    clear_chart();
    // From row 149, column 427 only two rows and four columns remain of the 150 by 430 grid. The
    // third row and the last two cells of the others are dropped, and the load still counts as a
    // success.
    ASSERT_EQ(load(149, 427, 0, 0, 1), 0);
    EXPECT_EQ(grid_picture(149, 427, 150, 430), "abcd\nghij");
    EXPECT_EQ(marked_rows(doc()), "149:427-430 150:427-430 ");
    EXPECT_EQ(load(149, 427, 0, 0, 0), FILE_AREA_TAKEN);
}

// The writer never puts the end mark into a row, so one there is a file that
// ends early: what came before it is kept and the load is reported damaged.
TEST_F(ChartFileTest, TheEndMarkInsideARowEndsTheLoad) {
    // The literal is split after \x1A because c and d are hex digits and would otherwise become
    // part of the escape.
    write_file("ORG.CHT", chart_header(1, 1, 2, 5) + row_record(1, 5, "ab\x1A" "cd") + row_record(1, 5, "efghi"));
    clear_chart();
    ASSERT_EQ(load(1, 1, 0), FILE_DAMAGED);
    EXPECT_EQ(grid_picture(1, 1, 2, 5), "ab\n");
    // The span comes from the column lines of the record, so it reaches column 5 although only two
    // cells were read. The second record is not used.
    EXPECT_EQ(marked_rows(doc()), "1:1-5 ");
}

struct header_case {
    const char* name;
    std::string bytes;
};

TEST_F(ChartFileTest, AFileWithoutACompleteHeaderChangesNothing) {
    // The identification line is 15 characters and a line end, hence substr(17) below. Cutting 17
    // bytes from the end removes the date line (13 + 2) and the empty title line before it (2),
    // which leaves three of five titles.
    const std::string good = chart_header(1, 1, 1, 3);
    const header_case cases[] = {
        {"empty file", ""},
        {"other case", "MARVELUX! chart\r\n" + good.substr(17)},
        {"text before", "XMARVELUX! Chart\r\n" + good.substr(17)},
        {"line feed alone", "MARVELUX! Chart\n" + good.substr(17)},
        {"identification only", "MARVELUX! Chart\r\n"},
        {"30 values", chart_header(1, 1, 1, 3, 30)},
        {"three title lines", good.substr(0, good.size() - 17)},
    };
    put_picture(5, 5, "keep");
    // The load asks for settings and titles, so a header applied before it was known to be
    // complete would show here, for instance as a box width of 15 in place of 40.
    std::snprintf(doc().titles[0], sizeof doc().titles[0], "%s", "mine");
    doc().settings[SET_BOX_WIDTH].value = 40;
    doc().settings[SET_AREA_TOP].value = 77;
    for (const header_case& c : cases) {
        write_file("ORG.CHT", c.bytes);
        doc().spans[5] = {5, 8};
        EXPECT_EQ(load(), FILE_NOT_CHART) << c.name;
        EXPECT_EQ(grid_picture(5, 5, 5, 8), "keep") << c.name;
        EXPECT_STREQ(doc().titles[0], "mine") << c.name;
        EXPECT_EQ(doc().settings[SET_BOX_WIDTH].value, 40) << c.name;
        EXPECT_EQ(doc().settings[SET_AREA_TOP].value, 77) << c.name;
        EXPECT_EQ(doc().spans[5].first, 5) << c.name;
    }
}

TEST_F(ChartFileTest, TakingSettingsReplacesEntriesAndTitlesAndRewritesTheDate) {
    std::string header = chart_header(1, 1, 1, 1, 45, "Board", "June 1, 1970");
    header.replace(header.find("\r\n15\r\n"), 6, "\r\n33\r\n");  // box width
    write_file("ORG.CHT", with_end_mark(header + row_record(1, 1, "q")));
    clear_chart();
    ASSERT_EQ(load(1, 1, 0, 0), 0);
    // Without take_settings the cells are loaded but the width of 33 and the title "Board" in the
    // file are ignored.
    EXPECT_EQ(doc().settings[SET_BOX_WIDTH].value, 15);
    EXPECT_STREQ(doc().titles[0], "");
    ASSERT_EQ(load(1, 1, 0, 1), FILE_AREA_TAKEN);  // the cell is taken now, yet the header was read
    EXPECT_EQ(doc().settings[SET_BOX_WIDTH].value, 33);
    EXPECT_STREQ(doc().titles[0], "Board");
    // With a date format other than 0 the fifth title line becomes the program's current date, and
    // the file's June 1, 1970 is lost.
    EXPECT_STREQ(doc().titles[4], "March 7, 1988");

    // "Manually entered" keeps the date line of the file.
    std::string manual = header;
    // The long run of values finds the right 2; only its first five bytes, the date format line,
    // are replaced.
    manual.replace(manual.find("\r\n2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n"), 5, "\r\n0\r\n");
    write_file("ORG.CHT", with_end_mark(manual + row_record(1, 1, "q")));
    clear_chart();
    ASSERT_EQ(load(1, 1, 0, 1), 0);
    EXPECT_EQ(doc().settings[SET_DATE_FORMAT].value, 0);
    EXPECT_STREQ(doc().titles[4], "June 1, 1970");
}

TEST_F(ChartFileTest, ValuesOutsideTheirRangesAreBroughtIntoThem) {
    std::string header = chart_header(1, 1, 1, 1);
    // Entry 0 (box line type) 9, entry 2 (box width) -5, entry 33 (printer) 12.
    size_t at = header.find("\r\n") + 2;
    // Values start right after the identification line, and entry 0 is a single digit.
    // Out-of-range values do not fail the load: 9 becomes 2, and a width of -5 becomes 1.
    header.replace(at, 1, "9");
    header.replace(header.find("\r\n15\r\n"), 6, "\r\n-5\r\n");
    write_file("ORG.CHT", with_end_mark(header + row_record(1, 1, "q")));
    ASSERT_EQ(load(1, 1, 0, 1), 0);
    EXPECT_EQ(doc().settings[SET_BOX_LINE_TYPE].value, 2);
    EXPECT_EQ(doc().settings[SET_BOX_WIDTH].value, 1);
    EXPECT_EQ(doc().settings[SET_PRINTER].value, 0);
}

TEST_F(ChartFileTest, NoNameAndNoFile) {
    file_ref empty{};
    // A drive alone does not make a name; both calls must report that before looking for a file.
    empty.drive = 'C';
    EXPECT_EQ(write_chart_file(doc(), &empty, EXT_CHART), FILE_NO_NAME);
    EXPECT_EQ(read_chart_file(doc(), 1, 1, &empty, EXT_CHART, 1, 1, 0), FILE_NO_NAME);
    EXPECT_EQ(load(), FILE_NOT_OPENED);
}

// The old chart survives every failed save, and no temporary file is left.
class SafeSaveTest : public ChartFileTest {
protected:
    void SetUp() override {
        ChartFileTest::SetUp();
        put_picture(4, 4, "old chart");
        ASSERT_EQ(save(), 0);
        old_bytes = read_file("ORG.CHT");
        // These 51 rows of 400 cells, 20,400 in all, are not saved here. The next save is
        // therefore much larger than the old file and cannot be mistaken for it.
        for (int r = 10; r <= 60; ++r)
            for (int c = 1; c <= 400; ++c) *grid_cell(doc(), r, c) = 'n';
        refresh_view();
    }
    void expect_old_file_only() {
        EXPECT_EQ(read_file("ORG.CHT"), old_bytes);
        std::vector<std::string> names;
        // Files starting with "M!" are skipped. Anything else beside ORG.CHT, such as a leftover
        // ORG.CHT.$W$, makes the list differ.
        for (const auto& e : std::filesystem::directory_iterator(folder()))
            if (e.path().filename().string().rfind("M!", 0) != 0) names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"ORG.CHT"});
    }
    std::string old_bytes;
};

TEST_F(SafeSaveTest, TooLittleFreeSpaceIsCode3) {
    platform.free_space = [](int) { return 21000LL; };  // the writer estimates 21,576 bytes
    EXPECT_EQ(save(), FILE_NO_ROOM);
    expect_old_file_only();
    // Free space exactly equal to the estimate is enough, so the comparison must not demand a byte
    // more.
    platform.free_space = [](int) { return 21576LL; };
    EXPECT_EQ(save(), 0);
}

TEST_F(SafeSaveTest, AWriteErrorIsCode4) {
    // A file size limit stands for a disk that fills up while the chart is written.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again afterwards. 4096 bytes is far
    // below the 20,400 cells to be written.
    small.rlim_cur = 4096;
    // SIGXFSZ ends the process by default; when it is ignored, the write past the limit returns an
    // error that the writer can report.
    void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The code is kept and checked later, so that the limit, which holds for the whole process, is
    // lifted before anything else is done.
    int code = save();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);
    EXPECT_EQ(code, FILE_WRITE_FAILED);
    expect_old_file_only();
}

TEST_F(SafeSaveTest, AFileThatCannotBeCreatedIsCode2) {
    // A folder under the temporary name keeps the writer from creating its file there. The folder
    // would also appear in expect_old_file_only, so the old bytes are compared directly below.
    ASSERT_EQ(mkdir(file_path("ORG.CHT.$W$").c_str(), 0700), 0);
    EXPECT_EQ(save(), FILE_NOT_OPENED);
    EXPECT_EQ(read_file("ORG.CHT"), old_bytes);
    rmdir(file_path("ORG.CHT.$W$").c_str());
}

// File names match without regard to case, as under DOS: the save has to replace org.cht under its
// present spelling and not put a second file beside it.
TEST_F(SafeSaveTest, ASaveReplacesAFileWhoseNameDiffersInCase) {
    std::filesystem::rename(file_path("ORG.CHT"), file_path("org.cht"));
    ASSERT_EQ(save(), 0);
    EXPECT_TRUE(std::filesystem::exists(file_path("org.cht")));
    EXPECT_FALSE(std::filesystem::exists(file_path("ORG.CHT")));
    EXPECT_GT(read_file("org.cht").size(), old_bytes.size());
}

// Faulty files: the load stays inside the area it checked and gives a code.
// A file that ends before its rows, or whose row lines cannot be read, is
// damaged: the rows before the fault are kept (the cut row with the cells it
// has), nothing from a row whose columns cannot be read.
struct fault_case {
    const char* name;
    std::string bytes;
    int code;
    const char* picture;  // the area 1..3 x 1..6 after the load
    // Expected marked_rows text, one "row:first-last " with its trailing space per marked row;
    // empty when nothing was placed.
    const char* marked;
};

class FaultyFileTest : public ChartFileTest {};

TEST_F(FaultyFileTest, FaultsStayInsideTheCheckedArea) {
    const std::string h = chart_header(1, 1, 3, 6);
    const std::string a = row_record(1, 6, "abcdef");
    std::string huge_area = h;
    // Bottom 3 and right 6 become 99999 and a text that is no number.
    huge_area.replace(huge_area.find("\r\n3\r\n6\r\n"), 8, "\r\n99999\r\n-x\r\n");
    // Several cases add a valid record after the bad one. Its letter must not appear in the
    // picture, since the reader stops at the fault and does not look for the next good row. A bad
    // area gives FILE_AREA_TAKEN before any row is placed.
    const fault_case cases[] = {
        {"well formed", h + a + row_record(2, 3, "gh") + row_record(6, 6, "i") + "\x1A", 0, "abcdef\n gh\n     i",
         "3:1-6 4:2-3 5:6-6 "},
        {"cut inside a row", h + row_record(1, 6, "abc"), FILE_DAMAGED, "abc\n\n", "3:1-6 "},
        {"cut inside a column line", h + a + "2\r", FILE_DAMAGED, "abcdef\n\n", "3:1-6 "},
        {"no rows at all", h, FILE_DAMAGED, "\n\n", ""},
        {"end mark as a column line", h + a + "\x1A", FILE_DAMAGED, "abcdef\n\n", "3:1-6 "},
        {"end mark in a column line", h + "1\x1A\r\n", FILE_DAMAGED, "\n\n", ""},
        {"columns that are not numbers", h + a + "x\r\ny\r\nQ" + row_record(2, 2, "r"), FILE_DAMAGED, "abcdef\n\n",
         "3:1-6 "},
        {"first after last", h + a + row_record(5, 2, "") + row_record(1, 1, "s"), FILE_DAMAGED, "abcdef\n\n",
         "3:1-6 "},
        {"columns left of the area", h + a + row_record(-3, 2, "123456") + row_record(1, 1, "t"), FILE_DAMAGED,
         "abcdef\n\n", "3:1-6 "},
        {"columns right of the area", h + a + row_record(5, 9, "uvwxy") + row_record(1, 1, "z"), FILE_DAMAGED,
         "abcdef\n\n", "3:1-6 "},
        {"huge columns", h + row_record(99999, 99999, "Q") + row_record(1, 1, "w"), FILE_DAMAGED, "\n\n", ""},
        {"negative huge columns", h + row_record(-9999, -9998, "QQ") + row_record(1, 1, "v"), FILE_DAMAGED, "\n\n",
         ""},
        // Column lines are read 7 bytes at a time: a longer one is a fault.
        {"long column line", h + a + "0000001\r\n1\r\n", FILE_DAMAGED, "abcdef\n\n", "3:1-6 "},
        {"area outside the grid", chart_header(1, 1, 300, 6) + a, FILE_AREA_TAKEN, "\n\n", ""},
        {"area upside down", chart_header(3, 1, 1, 6) + a, FILE_AREA_TAKEN, "\n\n", ""},
        {"area past the last column", chart_header(1, 1, 3, 999) + a, FILE_AREA_TAKEN, "\n\n", ""},
        {"area numbers that are not", huge_area + a, FILE_AREA_TAKEN, "\n\n", ""},
    };
    for (const fault_case& c : cases) {
        write_file("ORG.CHT", c.bytes);
        // Spans left by the previous case would otherwise appear in marked_rows.
        for (row_span& s : doc().spans) s = {0, 0};
        // The file's area goes to rows 3-5, columns 1-6 (fenced; nothing else is blank).
        fence_grid(doc(), 3, 1, 5, 6);
        // Row 1 of the file goes to row 3 and the column stays 1, so file row 2 is reported as row
        // 4 in the marked text.
        EXPECT_EQ(load(3, 1, 0, 0), c.code) << c.name;
        EXPECT_EQ(fence_damage(doc(), 3, 1, 5, 6), "") << c.name;
        EXPECT_EQ(grid_picture(3, 1, 5, 6), c.picture) << c.name;
        EXPECT_EQ(marked_rows(doc()), c.marked) << c.name;
    }
}

}  // namespace
