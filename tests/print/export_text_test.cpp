// Chart export as text: UTF-8 and ASCII pictures of small charts, the title
// lines, the edges of the grid, the table of formats and their names, and
// golden files of the shipped sample charts, byte for byte.
//
// The golden files are made by the export itself and read by eye once; run
// the tests with MARVELUX_WRITE_GOLDEN=1 to write them again after a
// deliberate change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "files/chart_value.h"
#include "print/export.h"
#include "print/printer_defs.h"
#include "support/chart_fixture.h"
#include "support/picture.h"

namespace {

// Checks chart export as text by drawing small charts, exporting them and comparing the result
// byte for byte. Most tests draw into the fixture's chart and go through exported(), which fails
// the test when the export reports an error but still returns whatever bytes it has. Two further
// tests check how formats are looked up, by name, by file ending and entry by entry through the
// format table. The last reads sample charts from disk and compares their exports with golden
// files, which it can first rewrite.
std::string exported(const chart& c, const export_format& format, bool titles = false) {
    export_options options;
    options.titles = titles;
    std::string bytes, error;
    EXPECT_TRUE(export_chart(c, format, options, bytes, error)) << error;
    return bytes;
}

// The expected texts are compared verbatim, so they end with a newline, while the picture has none
// after its last row.
struct picture_case {
    const char* name;
    const char* picture;  // drawn at row 5, column 10
    const char* utf8;     // nullptr: the picture as drawn
    const char* ascii;
};

// Where the two exports differ from the drawing, the case spells them out. The dashed box comes
// back in UTF-8 with other dash characters than it was drawn with. The last case has indents of 3
// and 1 that become 2 and 0: only the margin common to all rows is cut, and the blank row between
// them stays.
const picture_case picture_cases[] = {
    {"box with a joined line",
     "┌────┐\n"
     "│ AB ├────┐\n"
     "└────┘    │\n"
     "        ┌─┴─┐\n"
     "        │ C │\n"
     "        └───┘",
     nullptr,
     "+----+\n"
     "| AB +----+\n"
     "+----+    |\n"
     "        +-+-+\n"
     "        | C |\n"
     "        +---+\n"},
    {"double box with a single line out",
     "╔═══╗\n"
     "║ D ╟──\n"
     "╚═══╝",
     nullptr,
     "+---+\n"
     "| D +--\n"
     "+---+\n"},
    {"dashed box",
     "┌···┐\n"
     "∙ E ∙\n"
     "└···┘",
     "┌╌╌╌┐\n"
     "╎ E ╎\n"
     "└╌╌╌┘\n",
     "+---+\n"
     ": E :\n"
     "+---+\n"},
    {"crossings of every kind",
     "  │  ║\n"
     "──┼──╫──\n"
     "  │  ║\n"
     "══╪══╬══\n"
     "  │  ║",
     nullptr,
     "  |  |\n"
     "--+--+--\n"
     "  |  |\n"
     "--+--+--\n"
     "  |  |\n"},
    {"text outside ASCII", "Café Müller ß½ ±5° →π ☺", nullptr, "Cafe Muller s* +5o >p *\n"},
    {"blank rows inside and indented rows",
     "   AB\n"
     "\n"
     " CD",
     "  AB\n"
     "\n"
     "CD\n",
     "  AB\n"
     "\n"
     "CD\n"},
};

class ExportText : public ChartValueFixture {};

TEST_F(ExportText, PicturesOfSmallCharts) {
    for (const picture_case& t : picture_cases) {
        // A fresh chart for each case, or the strokes of the previous picture would remain around
        // the new one.
        value = chart::blank();
        put_picture(5, 10, t.picture);
        // With no UTF-8 text given, the expectation is read back from the chart at the corner
        // where the picture was put. The newline is added because the export ends its last row
        // with one.
        const std::string want_utf8 = t.utf8 ? t.utf8 : chart_picture(5, 10, 20, 40) + "\n";
        EXPECT_EQ(exported(value, export_format_called("utf8")), want_utf8) << t.name;
        EXPECT_EQ(exported(value, export_format_called("ascii")), t.ascii) << t.name;
    }
}

TEST_F(ExportText, AsciiIsSevenBitForEveryCode) {
    // Lays the 256 codes out as four rows of 64, counting cells from 1: code 130 lands in row 1 +
    // 2 = 3, column 1 + 2 = 3.
    for (int code = 0; code < 256; ++code) *value.cell(1 + code / 64, 1 + code % 64) = static_cast<uint8_t>(code);
    const std::string text = exported(value, export_format_called("ascii"));
    // Where char is signed, a byte above 0x7F is negative and fails the lower bound; where it is
    // unsigned, it fails the upper one.
    for (char ch : text) EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << static_cast<int>(ch);
    // One newline for each of the four rows, so the codes for line feed and carriage return must
    // not break a row when they stand in a cell.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
}

// Neither a blank chart nor a default-constructed one yields so much as a newline, yet the export
// must still report success.
TEST_F(ExportText, EmptyChartGivesNothing) {
    EXPECT_EQ(exported(value, export_format_called("utf8")), "");
    EXPECT_EQ(exported(value, export_format_called("ascii")), "");
    EXPECT_EQ(exported(chart{}, export_format_called("utf8")), "");
}

// Trailing blanks of a title go and leading ones stay; the unset second line and the all-blank
// fourth leave no row behind. One empty row parts titles from chart, and it is absent when there
// are only titles.
TEST_F(ExportText, TitlesAboveTheChartWhenAsked) {
    std::strcpy(value.titles[0], "Sales  ");
    std::strcpy(value.titles[2], "  Q3 Caf\x82");  // titles are code-page-437 bytes
    std::strcpy(value.titles[3], "   ");
    std::strcpy(value.titles[4], "24.12.26");
    put_picture(5, 10, "AB");
    EXPECT_EQ(exported(value, export_format_called("utf8")), "AB\n");
    EXPECT_EQ(exported(value, export_format_called("utf8"), true), "Sales\n  Q3 Café\n24.12.26\n\nAB\n");
    EXPECT_EQ(exported(value, export_format_called("ascii"), true), "Sales\n  Q3 Cafe\n24.12.26\n\nAB\n");
    chart title_only = chart::blank();
    std::strcpy(title_only.titles[1], "Only a title");
    EXPECT_EQ(exported(title_only, export_format_called("utf8"), true), "Only a title\n");
}

TEST_F(ExportText, ChartTouchingTheLastRowAndColumn) {
    const char* const box =
        "┌──┐\n"
        "│ZZ│\n"
        "└──┘";
    // The box is 3 rows by 4 columns, so from row 4, column 9 it ends exactly at row 6, column 12,
    // the last cell of this small grid.
    value = chart::blank(6, 12);
    put_picture(4, 9, box);
    EXPECT_EQ(exported(value, export_format_called("utf8")), std::string(box) + "\n");
    value = chart::blank();
    put_picture(value.rows - 2, value.cols - 3, box);
    EXPECT_EQ(exported(value, export_format_called("ascii")), "+--+\n|ZZ|\n+--+\n");
}

TEST_F(ExportText, FullWidthRowOfText) {
    std::string row;
    // Letters only, with no blank at either end, so that trimming cannot hide a lost first or last
    // column.
    for (int c = 1; c <= value.cols; ++c) row += static_cast<char>('A' + c % 26);
    std::memcpy(value.cell(value.rows, 1), row.data(), row.size());
    EXPECT_EQ(exported(value, export_format_called("utf8")), row + "\n");
    EXPECT_EQ(exported(value, export_format_called("ascii")), row + "\n");
}

struct name_case {
    const char* text;
    const char* format;  // null: no format
};

// -f takes a name exactly as the help writes it; a file name's ending says
// a format in any case.
TEST(ExportFormatNames, NamesAndFileExtensions) {
    const name_case names[] = {
        {"utf8", "utf8"}, {"ascii", "ascii"}, {"svg", "svg"}, {"pdf", "pdf"}, {"png", "png"}, {"cht", "cht"},
        {"SVG", nullptr}, {"Pdf", nullptr}, {"txt", nullptr}, {"jpeg", nullptr}, {"", nullptr},   {"utf", nullptr},
    };
    for (const name_case& t : names) {
        const export_format* got = export_format_named(t.text);
        // The names are compared as pointers. That works because both sides come from the format
        // table; t.format itself may be the same text at another address, hence the second lookup.
        EXPECT_EQ(got ? got->name : nullptr, t.format ? export_format_named(t.format)->name : nullptr) << t.text;
    }
    // Only the ending after the last dot of the last path component counts: x.txt.svg is svg,
    // while a.svg/chart has no ending at all. A format's name is not an ending, so chart.ascii
    // finds nothing.
    const name_case paths[] = {
        {"chart.txt", "utf8"},   {"out/ORG.SVG", "svg"},       {"a.b/chart.pdf", "pdf"}, {"C:\\CHARTS\\ORG.PNG", "png"},
        {"SKETCH.CHT", "cht"},   {"x.txt.svg", "svg"},         {"a.svg/chart", nullptr}, {"chart.ascii", nullptr},
        {"chart", nullptr},      {"chart.", nullptr},          {".svgx", nullptr},
    };
    for (const name_case& t : paths) {
        const export_format* got = export_format_of_path(t.text);
        EXPECT_EQ(got ? std::string(got->name) : "none", t.format ? t.format : "none") << t.text;
    }
}

// The table the command line takes its formats from: names and extensions
// each said once, and every writer writing a chart.
TEST(ExportFormatTable, EachNameAndExtensionOnceEveryWriterWrites) {
    std::set<std::string> names, extensions;
    chart value = chart::blank();
    // The chart must hold something, since the text formats write no bytes for an empty one and
    // the check for output below would fail.
    put_picture(value, 2, 2, "+--+\n|Hi|\n+--+\n");
    for (const export_format& f : export_formats) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(names.insert(f.name).second);
        // The extensions of one format stand in a single string, separated by white space.
        std::istringstream ends(f.extensions);
        for (std::string end; ends >> end;) {
            EXPECT_EQ(end[0], '.') << end;
            EXPECT_TRUE(extensions.insert(end).second) << end;
            // Compares addresses: the lookup has to return this very table entry, not merely one
            // with an equal name.
            EXPECT_EQ(export_format_of_path("chart" + end), &f) << end;
        }
        EXPECT_EQ(export_format_named(f.name), &f);
        std::string bytes, error;
        EXPECT_TRUE(f.write(value, export_options{}, bytes, error)) << error;
        EXPECT_FALSE(bytes.empty());
    }
    EXPECT_EQ(&export_format_called("cht"), export_format_of_path("ORG.CHT"));
}

// A file that cannot be opened reads as an empty string, so a missing golden file shows up as a
// failed comparison.
std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ExportGolden, ShippedSampleCharts) {
    // Only the variable's presence counts, so an empty value switches writing on as well.
    const bool write = std::getenv("MARVELUX_WRITE_GOLDEN") != nullptr;
    const std::string source = MARVELUX_SOURCE_DIR;
    for (const char* name : {"ORGCHART", "PROJECT", "FAMILY"}) {
        FILE* in = std::fopen((source + "/data/" + name + ".CHT").c_str(), "rb");
        ASSERT_NE(in, nullptr) << name;
        chart c;
        const int code = read_chart_value(in, c, printers.choices.count);
        // Closed before the result is checked, because a failed ASSERT returns from the test at
        // once.
        std::fclose(in);
        ASSERT_EQ(code, 0) << name;
        for (const auto& [format, suffix] : {std::pair{&export_format_called("utf8"), ".utf8.txt"},
                                             std::pair{&export_format_called("ascii"), ".ascii.txt"}}) {
            const std::string golden = source + "/tests/data/golden/" + name + suffix;
            const std::string got = exported(c, *format);
            // The temporary stream is closed at the end of this statement, so the comparison below
            // already reads the new bytes back.
            if (write) std::ofstream(golden, std::ios::binary) << got;
            EXPECT_EQ(got, file_bytes(golden)) << golden;
        }
    }
}

}  // namespace
