// The chart copy in memory against the chart file on disk: the copy is the
// file's bytes, and placed back it gives the cells, row spans, area settings
// and status code that reading the file back gives, for charts with zero
// blanks, scratch row and column contents or nothing in them, and for
// placements that are moved, clipped or refused. A damaged copy is reported
// as the damaged file would be.
#include "files/chart_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/chart.h"
#include "chart/grid.h"
#include "chart/settings.h"
#include "files/chart_file.h"
#include "files/file_names.h"
#include "platform/cp437.h"
#include "support/harness.h"

namespace {

class ChartCopyTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(start());
        set_file_ref(&ref, 'C', "COPY");
    }
    // A chart of the program's size with its blanks zero codes, a picture
    // put in with its top-left at (row, col): row 0 and column 0 are scratch.
    static chart with_picture(int row, int col, const std::string& picture) {
        chart c = chart::blank(doc().rows, doc().cols);
        ::put_picture(c, row, col, picture);
        return c;
    }
    // A work area as the commands leave it before putting a chart back: the
    // chart cells spaces, the scratch row and column zero codes, with a picture
    // put in at (0, 0).
    static chart work_area(const std::string& picture) {
        chart c = chart::blank(doc().rows, doc().cols);
        clear_rect(c, 1, 1, c.rows, c.cols);
        ::put_picture(c, 0, 0, picture);
        return c;
    }
    file_ref ref{};
};

// The cells of the chart, a zero code as '·', a space as ' ', and nothing
// cut off the line ends.
std::string raw_picture(const chart& c, int top, int left, int bottom, int right) {
    std::string out;
    for (int r = top; r <= bottom; ++r) {
        for (int col = left; col <= right; ++col) {
            const uint8_t code = *c.cell(r, col);
            if (code == 0x00) {
                out += "·";
            } else {
                char buf[8];
                out.append(buf, static_cast<size_t>(cp437_to_utf8(code, buf)));
            }
        }
        if (r < bottom) out += '\n';
    }
    return out;
}

std::string spans_of(const chart& c) {
    std::string s;
    for (int r = 0; r <= c.rows; ++r)
        if (c.spans[r].first || c.spans[r].last)
            s += std::to_string(r) + ":" + std::to_string(c.spans[r].first) + "-" + std::to_string(c.spans[r].last) +
                 " ";
    return s;
}

std::string area_of(const chart& c) {
    return std::to_string(c.settings[SET_AREA_TOP].value) + "," + std::to_string(c.settings[SET_AREA_LEFT].value) +
           " to " + std::to_string(c.settings[SET_AREA_BOTTOM].value) + "," +
           std::to_string(c.settings[SET_AREA_RIGHT].value);
}

struct round_trip_case {
    const char* name;
    int row, col;
    const char* picture;  // the chart taken, its top-left at (row, col)
    const char* work;     // the work area it is placed into, at (0, 0)
    int top, left, at_least_3, clip;
    int code;
    int shown_top, shown_left;  // the region of placed, five rows of eight cells
    const char* placed;
    std::string spans;  // of the work area afterwards
};

TEST_F(ChartCopyTest, ACopyPlacedBackIsTheFileReadBack) {
    const int bottom = doc().rows, right = doc().cols;
    const round_trip_case cases[] = {
        {"a blank row inside the chart comes back as one zero code", 5, 4, "AB\n\n..C", "", 2, 2, 0, 0, FILE_DONE, 0, 0,
         "········\n"
         "·       \n"
         "· AB    \n"
         "· ·     \n"
         "·   C   ",
         "2:2-3 3:2-2 4:4-4 "},
        {"the scratch row and column are neither taken nor placed into", 0, 0, "S...T\n\nU..X", ".w\nv", 1, 1, 0, 0,
         FILE_DONE, 0, 0,
         "·w······\n"
         "vX      \n"
         "·       \n"
         "·       \n"
         "·       ",
         "1:1-1 "},
        {"an empty chart is one zero cell of row 1", 1, 1, "", "", 4, 5, 0, 0, FILE_DONE, 0, 0,
         "········\n"
         "·       \n"
         "·       \n"
         "·       \n"
         "·    ·  ",
         "4:5-5 "},
        {"at least row 3, column 3", 1, 1, "┌┐\n└┘", "", 1, 1, 1, 0, FILE_DONE, 0, 0,
         "········\n"
         "·       \n"
         "·       \n"
         "·  ┌┐   \n"
         "·  └┘   ",
         "3:3-4 4:3-4 "},
        {"cells that are not blank refuse the place and keep their spans", 2, 2, "AB", "\n\n\n....w", 3, 3, 0, 0,
         FILE_AREA_TAKEN, 0, 0,
         "········\n"
         "·       \n"
         "·       \n"
         "·   w   \n"
         "·       ",
         ""},
        {"clipped at the grid's last row and column", 2, 2, "ABC\nDEF", "", bottom, right - 1, 0, 1, FILE_DONE,
         bottom - 4, right - 7,
         "        \n"
         "        \n"
         "        \n"
         "        \n"
         "      AB",
         std::to_string(bottom) + ":" + std::to_string(right - 1) + "-" + std::to_string(right) + " "},
        {"past the grid without clipping", 2, 2, "ABC", "", 5, right - 1, 0, 0, FILE_AREA_TAKEN, 0, 0,
         "········\n"
         "·       \n"
         "·       \n"
         "·       \n"
         "·       ",
         ""},
    };
    for (const round_trip_case& c : cases) {
        chart source = with_picture(c.row, c.col, c.picture);
        chart_copy copy;
        measure_chart(source);
        ASSERT_EQ(copy.take(source), FILE_DONE) << c.name;
        ASSERT_EQ(write_chart_file(source, &ref, EXT_CHART), FILE_DONE) << c.name;
        EXPECT_EQ(copy.bytes, read_file("COPY.CHT")) << c.name;

        chart by_copy = work_area(c.work), by_file = by_copy;
        int copy_code, file_code;
        copy_code = copy.place(by_copy, c.top, c.left, c.at_least_3, 0, c.clip);
        EXPECT_EQ(raw_picture(by_copy, c.shown_top, c.shown_left, c.shown_top + 4, c.shown_left + 7), c.placed)
            << c.name;
        file_code = read_chart_file(by_file, c.top, c.left, &ref, EXT_CHART, c.at_least_3, 0, c.clip);
        EXPECT_EQ(copy_code, c.code) << c.name;
        EXPECT_EQ(file_code, c.code) << c.name;
        EXPECT_TRUE(by_copy.cells == by_file.cells) << c.name;
        EXPECT_EQ(spans_of(by_copy), spans_of(by_file)) << c.name;
        EXPECT_EQ(spans_of(by_copy), c.spans) << c.name;
        EXPECT_EQ(area_of(by_copy), area_of(by_file)) << c.name;
        EXPECT_EQ(area_of(by_copy), area_of(source)) << c.name;  // the header's area, wherever the rows went
    }
}

TEST_F(ChartCopyTest, TakingSetsTheAreaSettingsAsTheFileWriterDoes) {
    chart by_copy = with_picture(4, 7, "x\n\n  yz");
    chart by_file = by_copy;
    chart_copy copy;
    measure_chart(by_copy);
    ASSERT_EQ(copy.take(by_copy), FILE_DONE);
    measure_chart(by_file);
    ASSERT_EQ(write_chart_file(by_file, &ref, EXT_CHART), FILE_DONE);
    EXPECT_EQ(area_of(by_copy), "4,7 to 6,10");
    EXPECT_EQ(area_of(by_file), area_of(by_copy));
    EXPECT_EQ(by_copy.settings[SET_VERSION].value, by_file.settings[SET_VERSION].value);
    EXPECT_EQ(spans_of(by_copy), spans_of(by_file));
}

struct cut_case {
    const char* name;
    size_t keep;  // bytes of the file kept; 0: all but the end mark
};

TEST_F(ChartCopyTest, ADamagedCopyIsReportedAsTheDamagedFileWouldBe) {
    chart source = with_picture(3, 3, "one\ntwo\nsix");
    chart_copy whole;
    measure_chart(source);
    ASSERT_EQ(whole.take(source), FILE_DONE);
    // Three row records of "3\r\n5\r\n" and three cells, and the end mark.
    const size_t header = whole.bytes.size() - 3 * 9 - 1;
    const cut_case cases[] = {
        {"no end mark", whole.bytes.size() - 1},
        {"inside the second row", header + 9 + 7},
        {"inside the header", header / 2},
        {"before the identification line ends", 5},
    };
    for (const cut_case& c : cases) {
        chart_copy copy;
        copy.bytes = whole.bytes.substr(0, c.keep);
        std::snprintf(copy.name, sizeof copy.name, "%s", "C:COPY.CHT");
        write_file("COPY.CHT", copy.bytes);

        chart by_copy = work_area(""), by_file = by_copy;
        int copy_code, file_code;
        chart_read_report copy_report, file_report;
        copy_code = copy.place(by_copy, 1, 1, 0, 0, 0, &copy_report);
        file_code = read_chart_file(by_file, 1, 1, &ref, EXT_CHART, 0, 0, 0, &file_report);
        EXPECT_EQ(copy_code, file_code) << c.name;
        EXPECT_TRUE(by_copy.cells == by_file.cells) << c.name;
        EXPECT_EQ(spans_of(by_copy), spans_of(by_file)) << c.name;
        EXPECT_STREQ(copy_report.name, file_report.name) << c.name;
        EXPECT_EQ(copy_report.damage, file_report.damage) << c.name;
        EXPECT_EQ(copy_report.line, file_report.line) << c.name;
        EXPECT_EQ(copy_report.row, file_report.row) << c.name;
        EXPECT_EQ(copy_report.rows_given, file_report.rows_given) << c.name;
        EXPECT_EQ(copy_report.rows_read, file_report.rows_read) << c.name;
        EXPECT_EQ(copy_report.cells_read, file_report.cells_read) << c.name;
    }
}

TEST_F(ChartCopyTest, ACopyThatHoldsNothingIsAFileThatIsNotThere) {
    chart work = work_area("w");
    const chart before = work;
    chart_copy copy;
    EXPECT_FALSE(copy.held());
    EXPECT_EQ(copy.place(work, 3, 3, 0, 0, 0), FILE_NOT_OPENED);
    measure_chart(work);
    ASSERT_EQ(copy.take(work), FILE_DONE);
    EXPECT_TRUE(copy.held());
    copy.release();
    EXPECT_FALSE(copy.held());
    EXPECT_EQ(copy.place(work, 3, 3, 0, 0, 0), FILE_NOT_OPENED);
    EXPECT_TRUE(work.cells == before.cells);
}

}  // namespace
