// Chart export as drawings: the SVG document read back, its strokes at the
// cells whose line pieces they draw and its text runs; the PDF page and the
// PNG image read back through cairo, dark on the lines and white between
// them; the empty chart and the edges of the grid.
//
// The drawings put cells 7.2 pt wide and 14.4 pt high inside a 7.2 pt
// margin; the double lines' strokes lie 1.5 pt either side of the centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "chart/grid.h"
#include "print/export.h"
#include "print/svg_reader.h"
#include "support/chart_fixture.h"
#include "support/picture.h"
#include "support/png_reading.h"

namespace {

// Positions in tenths of a point of sheet cell edges and centres.
int x_edge(int col) { return 72 + 72 * col; }
// Half of the 72 that one column takes, so x_mid(0) is 108 and x_mid(2) is 252, or 25.2 pt.
int x_mid(int col) { return x_edge(col) + 36; }
int y_edge(int row) { return 72 + 144 * row; }
// Half of the 144 that one row takes, so y_mid(0) is 144 and y_mid(1) is 288.
int y_mid(int row) { return y_edge(row) + 72; }
const int kOff = 15;

// Rounds instead of cutting off, since a decimal such as 50.4 has no exact double and its product
// with 10 could land just under 504. Text that is no number makes stod throw, which fails the
// test.
int tenths(const std::string& number) { return static_cast<int>(std::lround(std::stod(number) * 10)); }

// The check is an EXPECT because gtest's ASSERT macros need a function that returns void. After a
// failed export the caller therefore still goes on with whatever bytes were left.
std::string exported(const chart& c, const export_format& format, export_options options = {}) {
    std::string bytes, error;
    EXPECT_TRUE(export_chart(c, format, options, bytes, error)) << error;
    return bytes;
}

svg_document svg_of(const chart& c, bool titles = false) {
    export_options options;
    options.titles = titles;
    const std::string text = exported(c, export_format_called("svg"), options);
    svg_document doc = read_svg(text);
    EXPECT_EQ(doc.error, "") << text;
    return doc;
}

// The values only tell the styles apart; as the first member of drawn_stroke they also decide the
// sort order.
enum style { SOLID, DOUBLE, DASHED };

// A stroke as style, x1, y1, x2, y2.
using drawn_stroke = std::tuple<int, int, int, int, int>;

// Strokes are compared with their ends in the order given, so x1 has to be the left end, as the
// drawing writes it.
drawn_stroke across(style s, int y, int x1, int x2) { return {s, x1, y, x2, y}; }
drawn_stroke down(style s, int x, int y1, int y2) { return {s, x, y1, x, y2}; }

// The group a line sits in says its style.
style style_of(const svg_document& doc, const svg_element& line) {
    // The dash pattern is tested first, so a dashed group counts as DASHED whatever its stroke
    // width. A group with neither attribute makes at() throw rather than pass for SOLID.
    const auto& group = doc.elements[line.parent].attributes;
    if (group.count("stroke-dasharray")) return DASHED;
    return group.at("stroke-width") == "0.8" ? DOUBLE : SOLID;
}

// Sorted, so that a comparison doesn't depend on the order in which the drawing emits its lines.
// Duplicates are kept: a stroke drawn twice makes the list longer than the wanted one and fails
// the test.
std::vector<drawn_stroke> strokes_of(const svg_document& doc) {
    std::vector<drawn_stroke> out;
    for (const svg_element& e : doc.elements) {
        if (e.name != "line") continue;
        const auto& a = e.attributes;
        out.emplace_back(style_of(doc, e), tenths(a.at("x1")), tenths(a.at("y1")), tenths(a.at("x2")),
                         tenths(a.at("y2")));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The strokes are given in sheet cells, with the picture's top-left corner as cell 0,0, wherever
// in the chart the picture is put.
struct stroke_case {
    const char* name;
    const char* picture;
    std::vector<drawn_stroke> strokes;
};

// In the double box the corner centre is 108,144. The outer top stroke runs at y 129 from x 93 to
// 267, and the inner one at y 159 from 123 to 237, so each meets the upright strokes of its own
// ring.
const std::vector<stroke_case>& stroke_cases() {
    static const std::vector<stroke_case> cases = {
        {"a horizontal line: from the first cell's left edge to the last one's right edge",
         "───",
         {across(SOLID, y_mid(0), x_edge(0), x_edge(3))}},
        {"a vertical line", "│\n│", {down(SOLID, x_mid(0), y_edge(0), y_edge(2))}},
        {"a box: the sides meet at the corners' centres",
         "┌─┐\n└─┘",
         {across(SOLID, y_mid(0), x_mid(0), x_mid(2)), across(SOLID, y_mid(1), x_mid(0), x_mid(2)),
          down(SOLID, x_mid(0), y_mid(0), y_mid(1)), down(SOLID, x_mid(2), y_mid(0), y_mid(1))}},
        {"a crossing",
         " │\n─┼─\n │",
         {across(SOLID, y_mid(1), x_edge(0), x_edge(3)), down(SOLID, x_mid(1), y_edge(0), y_edge(3))}},
        {"a junction",
         "─┬─\n │",
         {across(SOLID, y_mid(0), x_edge(0), x_edge(3)), down(SOLID, x_mid(1), y_mid(0), y_edge(2))}},
        {"a double box: outer strokes meet outside the corners, inner ones inside",
         "╔═╗\n╚═╝",
         {across(DOUBLE, y_mid(0) - kOff, x_mid(0) - kOff, x_mid(2) + kOff),
          across(DOUBLE, y_mid(0) + kOff, x_mid(0) + kOff, x_mid(2) - kOff),
          across(DOUBLE, y_mid(1) - kOff, x_mid(0) + kOff, x_mid(2) - kOff),
          across(DOUBLE, y_mid(1) + kOff, x_mid(0) - kOff, x_mid(2) + kOff),
          down(DOUBLE, x_mid(0) - kOff, y_mid(0) - kOff, y_mid(1) + kOff),
          down(DOUBLE, x_mid(0) + kOff, y_mid(0) + kOff, y_mid(1) - kOff),
          down(DOUBLE, x_mid(2) - kOff, y_mid(0) + kOff, y_mid(1) - kOff),
          down(DOUBLE, x_mid(2) + kOff, y_mid(0) - kOff, y_mid(1) + kOff)}},
        {"a single stem under a double line starts at its lower stroke",
         "═╤═\n │",
         {across(DOUBLE, y_mid(0) - kOff, x_edge(0), x_edge(3)), across(DOUBLE, y_mid(0) + kOff, x_edge(0), x_edge(3)),
          down(SOLID, x_mid(1), y_mid(0) + kOff, y_edge(2))}},
        {"a single line round a corner into a double one reaches its far stroke",
         "╒═\n│",
         {across(DOUBLE, y_mid(0) - kOff, x_mid(0), x_edge(2)), across(DOUBLE, y_mid(0) + kOff, x_mid(0), x_edge(2)),
          down(SOLID, x_mid(0), y_mid(0) - kOff, y_edge(2))}},
        {"double lines crossing stop at each other",
         "╬",
         {across(DOUBLE, y_mid(0) - kOff, x_edge(0), x_mid(0) - kOff),
          across(DOUBLE, y_mid(0) - kOff, x_mid(0) + kOff, x_edge(1)),
          across(DOUBLE, y_mid(0) + kOff, x_edge(0), x_mid(0) - kOff),
          across(DOUBLE, y_mid(0) + kOff, x_mid(0) + kOff, x_edge(1)),
          down(DOUBLE, x_mid(0) - kOff, y_edge(0), y_mid(0) - kOff),
          down(DOUBLE, x_mid(0) - kOff, y_mid(0) + kOff, y_edge(1)),
          down(DOUBLE, x_mid(0) + kOff, y_edge(0), y_mid(0) - kOff),
          down(DOUBLE, x_mid(0) + kOff, y_mid(0) + kOff, y_edge(1))}},
        {"dashed lines, each one stroke",
         "···\n  ∙\n  ∙",
         {across(DASHED, y_mid(0), x_edge(0), x_edge(3)), down(DASHED, x_mid(2), y_edge(1), y_edge(3))}},
    };
    return cases;
}

// Gives these tests their own suite name; the chart under test, value, and put_picture come from
// the base fixture.
class ExportDrawing : public ChartValueFixture {};

TEST_F(ExportDrawing, SvgStrokesSitOnTheirCells) {
    for (const stroke_case& t : stroke_cases()) {
        // Starts each case from a blank chart; otherwise the strokes of the picture before it
        // would still be there.
        value = chart::blank();
        // The picture goes to row 5, column 10, yet its strokes are wanted from sheet cell 0,0, so
        // this also checks that the sheet begins at the first used row and column.
        put_picture(5, 10, t.picture);
        // A copy, because the table is const and the list has to be in the order strokes_of
        // returns.
        std::vector<drawn_stroke> want = t.strokes;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(strokes_of(svg_of(value)), want) << t.name;
    }
}

// The reader lists the root element first. The null for a document without elements lets a test
// stop at an assertion instead of reading past the end.
const svg_element* root_of(const svg_document& doc) { return doc.elements.empty() ? nullptr : &doc.elements[0]; }

TEST_F(ExportDrawing, SvgPageIsTheSizeOfTheUsedCellsOnWhite) {
    put_picture(5, 10, "┌───┐\n│ A │\n└───┘");
    const svg_document doc = svg_of(value);
    const svg_element* root = root_of(doc);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "svg");
    // 5 columns and 3 rows, with the margin on each side.
    EXPECT_EQ(root->attributes.at("width"), "50.4pt");
    // Three rows of 14.4 pt are 43.2, and two margins of 7.2 make it 57.6.
    EXPECT_EQ(root->attributes.at("height"), "57.6pt");
    // The same numbers as the size in points, so one user unit is one point and coordinates in the
    // document can be read as points.
    EXPECT_EQ(root->attributes.at("viewBox"), "0 0 50.4 57.6");
    ASSERT_GE(doc.elements.size(), 2u);
    // SVG paints in document order, so the white rect must come before the strokes and text or it
    // would cover them.
    EXPECT_EQ(doc.elements[1].name, "rect");
    EXPECT_EQ(doc.elements[1].attributes.at("fill"), "#ffffff");
    EXPECT_EQ(doc.elements[1].attributes.at("width"), "50.4");
}

struct drawn_text {
    std::string text;
    int x, y, length;
    // Compares the text and all three numbers, which EXPECT_EQ needs to compare whole vectors of
    // runs.
    bool operator==(const drawn_text&) const = default;
};

// Lets gtest print a run readably when a comparison fails, instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const drawn_text& t) {
    return out << t.text << " at " << t.x << "," << t.y << " over " << t.length;
}

// Unlike the strokes, the runs keep their document order, so the tests also fix the order in which
// they are written: row by row, left to right.
std::vector<drawn_text> texts_of(const svg_document& doc) {
    std::vector<drawn_text> out;
    for (const svg_element& e : doc.elements)
        if (e.name == "text")
            out.push_back({e.text, tenths(e.attributes.at("x")), tenths(e.attributes.at("y")),
                           tenths(e.attributes.at("textLength"))});
    return out;
}

TEST_F(ExportDrawing, SvgTextRunsAreEscapedAndPlacedAtTheirCells) {
    // The blank in column 2 and the line in column 5 end a run, so the first row gives three runs,
    // at columns 0, 3 and 6.
    put_picture(5, 10, "AB CD│é\n<&>\"x");
    const std::string text = exported(value, export_format_called("svg"));
    // Looks at the raw document, because reading it back turns the entities into characters again
    // and would hide a missing escape. The quote stays as it is, which XML allows in element text.
    EXPECT_NE(text.find(">&lt;&amp;&gt;\"x</text>"), std::string::npos) << text;
    // The text's baseline lies 10.8 pt below the top of its cell, three quarters of the cell's
    // height.
    const int baseline = 108;
    const std::vector<drawn_text> want = {
        {"AB", x_edge(0), y_edge(0) + baseline, 2 * 72},
        {"CD", x_edge(3), y_edge(0) + baseline, 2 * 72},
        {"é", x_edge(6), y_edge(0) + baseline, 72},
        {"<&>\"x", x_edge(0), y_edge(1) + baseline, 5 * 72},
    };
    EXPECT_EQ(texts_of(read_svg(text)), want);
}

TEST_F(ExportDrawing, SvgTitlesAboveTheChart) {
    std::strcpy(value.titles[0], "A longer title");
    put_picture(5, 10, "AB");
    const svg_document doc = svg_of(value, true);
    // The title is the widest row; a blank row parts it from the chart.
    EXPECT_EQ(doc.elements[0].attributes.at("width"), "115.2pt");  // 14 columns and the margins
    // The title fills sheet row 0 and row 1 is blank, so the chart starts in row 2. It starts in
    // column 0 although AB was put in chart column 10: title and chart share the left edge.
    const std::vector<drawn_text> want = {
        {"A", x_edge(0), y_edge(0) + 108, 72},
        {"longer", x_edge(2), y_edge(0) + 108, 6 * 72},
        {"title", x_edge(9), y_edge(0) + 108, 5 * 72},
        {"AB", x_edge(0), y_edge(2) + 108, 2 * 72},
    };
    EXPECT_EQ(texts_of(doc), want);
}

TEST_F(ExportDrawing, SvgOfAnEmptyChartIsAnEmptyPage) {
    // Both a blank chart and a default-built one have to count as empty.
    for (const chart& c : {chart::blank(), chart{}}) {
        const svg_document doc = svg_of(c);
        ASSERT_NE(root_of(doc), nullptr);
        // Nothing lies between the two margins of 7.2, which leaves a page of 14.4 by 14.4.
        EXPECT_EQ(doc.elements[0].attributes.at("viewBox"), "0 0 14.4 14.4");
        EXPECT_TRUE(strokes_of(doc).empty());
        EXPECT_TRUE(texts_of(doc).empty());
    }
}

TEST_F(ExportDrawing, SvgOfAChartTouchingTheLastRowAndColumn) {
    // The two by two box then fills rows 5 and 6 and columns 11 and 12, so its right and lower
    // cells have no neighbours in the grid to look at.
    value = chart::blank(6, 12);
    put_picture(5, 11, "┌┐\n└┘");
    std::vector<drawn_stroke> want = {
        across(SOLID, y_mid(0), x_mid(0), x_mid(1)), across(SOLID, y_mid(1), x_mid(0), x_mid(1)),
        down(SOLID, x_mid(0), y_mid(0), y_mid(1)), down(SOLID, x_mid(1), y_mid(0), y_mid(1))};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(strokes_of(svg_of(value)), want);
}

TEST_F(ExportDrawing, SvgOfAFullWidthRowOfText) {
    std::string row;
    // Letters without a blank, so the row must come out as a single run. Neighbours differ (b, c,
    // ... z, a, b), so a dropped or shifted letter shows.
    for (int c = 1; c <= value.cols; ++c) row += static_cast<char>('a' + c % 26);
    // Copies the whole row in one go, which relies on a row's cells lying next to each other, one
    // byte each.
    std::memcpy(value.cell(1, 1), row.data(), row.size());
    const std::vector<drawn_text> want = {{row, x_edge(0), y_edge(0) + 108, value.cols * 72}};
    EXPECT_EQ(texts_of(svg_of(value)), want);
}

// The scale is in pixels per point: at 2.0 a cell is 14.4 by 28.8 pixels.
decoded_png png_of(const chart& c, double scale) {
    export_options options;
    options.png_scale = scale;
    return decoded(exported(c, export_format_called("png"), options));
}

const uint32_t kWhite = 0xFFFFFF;

// Each channel has to be below 96, so 0x5F5F5F is dark while 0x606060, a strong colour or the pale
// edge of an antialiased stroke is not.
bool dark(uint32_t pixel) { return ((pixel >> 16) & 0xFF) < 96 && ((pixel >> 8) & 0xFF) < 96 && (pixel & 0xFF) < 96; }

// Any dark pixel inside a sheet cell.
bool cell_has_ink(const decoded_png& image, int row, int col, double scale) {
    // Samples every half point, 15 across and 29 down; at scale 2 that is a step of one pixel. The
    // far edges are left out, as they belong to the next cell.
    for (int y = y_edge(row); y < y_edge(row + 1); y += 5)
        for (int x = x_edge(col); x < x_edge(col + 1); x += 5)
            if (dark(image.under(x, y, scale))) return true;
    return false;
}

struct size_case {
    double scale;
    int width, height;
};

TEST_F(ExportDrawing, PngSizeFollowsTheScale) {
    // 5 columns and 3 rows with the margins: 50.4 x 57.6 pt, rounded up.
    put_picture(5, 10, "┌───┐\n│ A │\n└───┘");
    // 50.4 x 57.6 at scale 2 is 100.8 x 115.2, hence 101 x 116. At 2.5 it is exactly 126 x 144, so
    // a rounding error in the product must not add a pixel.
    const size_case cases[] = {{1.0, 51, 58}, {2.0, 101, 116}, {2.5, 126, 144}, {0.5, 26, 29}};
    for (const size_case& t : cases) {
        const decoded_png image = png_of(value, t.scale);
        EXPECT_EQ(image.width, t.width) << t.scale;
        EXPECT_EQ(image.height, t.height) << t.scale;
    }
}

TEST_F(ExportDrawing, PngIsDarkOnLinesAndTextAndWhiteElsewhere) {
    put_picture(5, 10,
                "┌───┐ WW\n"
                "│   │\n"
                "└───┘ ═══");
    // At three pixels a point the strokes of a double line are 9 pixels apart, which leaves clear
    // white between them for the last check.
    const double scale = 3;
    const decoded_png image = png_of(value, scale);
    // Stops here if nothing was decoded, before the checks below ask for pixels.
    ASSERT_FALSE(image.pixels.empty());
    EXPECT_TRUE(dark(image.under(x_mid(2), y_mid(0), scale))) << "top side";
    EXPECT_TRUE(dark(image.under(x_mid(0), y_mid(1), scale))) << "left side";
    EXPECT_TRUE(dark(image.under(x_mid(0), y_mid(0), scale))) << "corner";
    EXPECT_EQ(image.under(x_mid(2), y_mid(1), scale), kWhite) << "inside the box";
    EXPECT_EQ(image.under(x_mid(7), y_mid(1), scale), kWhite) << "beside the box";
    EXPECT_EQ(image.under(2, 2, scale), kWhite) << "margin";
    EXPECT_TRUE(cell_has_ink(image, 0, 6, scale)) << "text";
    EXPECT_FALSE(cell_has_ink(image, 1, 6, scale)) << "below the text";
    EXPECT_TRUE(dark(image.under(x_mid(7), y_mid(2) - kOff, scale))) << "double line, upper stroke";
    EXPECT_TRUE(dark(image.under(x_mid(7), y_mid(2) + kOff, scale))) << "double line, lower stroke";
    EXPECT_EQ(image.under(x_mid(7), y_mid(2), scale), kWhite) << "between a double line's strokes";
}

TEST_F(ExportDrawing, PngScaleThatGivesNoImageIsRefused) {
    put_picture(5, 10, "AB");
    // NaN compares false with every number, so a plain test for zero or less would let it through.
    // At 1e6 the 28.8 pt wide sheet would need 28.8 million pixels a side.
    for (double scale : {0.0, -1.0, std::nan(""), 1e6}) {
        export_options options;
        options.png_scale = scale;
        std::string bytes, error;
        // Calls the export directly, since exported() would report the refusal as a failure.
        EXPECT_FALSE(export_chart(value, export_format_called("png"), options, bytes, error)) << scale;
        EXPECT_NE(error, "") << scale;
    }
}

TEST_F(ExportDrawing, PdfIsAPageTheSizeOfTheDrawingWithTheFontEmbedded) {
    put_picture(5, 10, "┌───┐\n│ A │\n└───┘");
    const std::string pdf = exported(value, export_format_called("pdf"));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // Searched in the raw bytes, so the spacing inside the brackets has to match too.
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 50.4 57.6 ]"), std::string::npos);
    EXPECT_NE(pdf.find("DejaVuSansMono"), std::string::npos);
    // The end marker in the last six bytes shows that the file was written to its end.
    EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
}

TEST_F(ExportDrawing, PdfAndPngOfAnEmptyChart) {
    const std::string pdf = exported(value, export_format_called("pdf"));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 14.4 14.4 ]"), std::string::npos);
    const decoded_png image = png_of(value, 1.0);
    EXPECT_EQ(image.width, 15);
    EXPECT_EQ(image.height, 15);
    // Compares with the full 225 pixels, so a single one that isn't pure white fails.
    EXPECT_EQ(std::count(image.pixels.begin(), image.pixels.end(), kWhite), 15 * 15);
}

TEST_F(ExportDrawing, PngOfAFullWidthRowAndOfTheLastCell) {
    std::string row(static_cast<size_t>(value.cols), 'M');
    std::memcpy(value.cell(1, 1), row.data(), row.size());
    *value.cell(value.rows, value.cols) = 0xC5;  // a crossing in the grid's last cell
    const decoded_png image = png_of(value, 1.0);
    EXPECT_EQ(image.width, 3111);  // 430 columns of 7.2 pt and the margins: 3110.4
    EXPECT_TRUE(cell_has_ink(image, 0, value.cols - 1, 1.0)) << "the row's last letter";
    // The text starts in the chart's first cell, so sheet and chart have the same corner; the
    // sheet counts from 0, hence one less.
    const int last = value.rows - 1;
    EXPECT_TRUE(dark(image.under(x_mid(value.cols - 1), y_mid(last), 1.0))) << "the last cell";
    EXPECT_EQ(image.height, static_cast<int>(std::ceil((2 * 72 + value.rows * 144) / 10.0)));
}

// The shipped sample charts: every line and text cell is drawn where its
// cell is, in the PNG as ink and in the SVG as a stroke through the cell's
// middle (within a double line's two strokes), and blank cells with only
// blank neighbours stay white.
struct sheet_origin {
    int row, col;  // the chart cell in the sheet's top-left corner
};

// Works out from the chart alone which cell the export should put in its corner. Cells count from
// 1, so 0 can stand for not found yet, and a blank chart gives 0,0.
sheet_origin origin_of(const chart& c) {
    sheet_origin o{0, 0};
    for (int r = 1; r <= c.rows; ++r)
        for (int col = 1; col <= c.cols; ++col)
            if (!is_blank_code(*c.cell(r, col))) {
                if (!o.row) o.row = r;
                // Rows come from the top down, so the first used cell settles the row, but a lower
                // row may start further left. Used cells at 3,9 and 4,2 give row 3, column 2.
                if (!o.col || col < o.col) o.col = col;
            }
    return o;
}

// The cell itself is among the nine looked at, and places outside the grid count as blank.
bool blank_around(const chart& c, int r, int col) {
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            const int rr = r + dr, cc = col + dc;
            // The bounds are tested first, so that cell() isn't asked for a place outside the
            // grid.
            if (rr >= 1 && rr <= c.rows && cc >= 1 && cc <= c.cols && !is_blank_code(*c.cell(rr, cc))) return false;
        }
    return true;
}

// A stroke passes within `reach` tenths of a point of (x, y).
bool stroke_near(const std::vector<drawn_stroke>& strokes, int x, int y, int reach) {
    for (const auto& [style, x1, y1, x2, y2] : strokes) {
        (void)style;
        // The ends count as part of the stroke: at a single corner the strokes stop right at the
        // cell's centre, and with a reach of 0 they would otherwise be missed.
        if (y1 == y2 && std::abs(y1 - y) <= reach && std::min(x1, x2) <= x && x <= std::max(x1, x2)) return true;
        if (x1 == x2 && std::abs(x1 - x) <= reach && std::min(y1, y2) <= y && y <= std::max(y1, y2)) return true;
    }
    return false;
}

TEST(ExportSamples, EveryCellIsDrawnWhereItIsInThePngAndTheSvg) {
    for (const char* name : {"ORGCHART.CHT", "PROJECT.CHT", "FAMILY.CHT"}) {
        SCOPED_TRACE(name);
        const chart c = shipped_chart(name);
        const sheet_origin o = origin_of(c);
        const decoded_png image = png_of(c, 2.0);
        const svg_document svg = svg_of(c);
        const std::vector<drawn_stroke> strokes = strokes_of(svg);
        std::string svg_text;
        // The space keeps the end of one run and the start of the next from forming a word that
        // isn't in the chart.
        for (const svg_element& e : svg.elements) svg_text += e.text + " ";
        int line_cells = 0, text_cells = 0;
        for (int r = o.row; r <= c.rows; ++r)
            for (int col = o.col; col <= c.cols; ++col) {
                const int code = *c.cell(r, col);
                // From chart cells, counted from 1, to sheet cells, counted from 0 at the origin.
                const int sr = r - o.row, sc = col - o.col;
                const uint16_t cls = char_class[code];
                if (is_blank_code(code)) {
                    // The loop runs to the end of the grid but the image ends with the used cells,
                    // so blank cells beyond it are passed over. The factor 2 is the scale given to
                    // png_of, and the 10 turns tenths into points: y_edge(1) is 216, pixel 43.
                    const bool inside = y_edge(sr + 1) * 2 / 10 < image.height && x_edge(sc + 1) * 2 / 10 < image.width;
                    if (inside && blank_around(c, r, col)) {
                        EXPECT_FALSE(cell_has_ink(image, sr, sc, 2.0)) << "blank at " << r << "," << col;
                    }
                    continue;
                }
                EXPECT_TRUE(cell_has_ink(image, sr, sc, 2.0)) << "ink at " << r << "," << col;
                if ((cls & CC_LINE) && !(cls & CC_BLANK)) {
                    ++line_cells;
                    // A single line passes through the cell's centre, so no distance is allowed; a
                    // double line's strokes lie kOff to either side of it.
                    const int reach = (cls & ARMS_DOUBLE) ? kOff : 0;
                    EXPECT_TRUE(stroke_near(strokes, x_mid(sc), y_mid(sr), reach)) << "stroke at " << r << "," << col;
                } else if (cls & CC_TEXT) {
                    ++text_cells;
                }
            }
        // Guards against passing without having checked much, as would happen if the cells were
        // not recognised as lines or text.
        EXPECT_GT(line_cells, 50);
        EXPECT_GT(text_cells, 20);
        // Every word of the chart is in the SVG's text.
        for (int r = o.row; r <= c.rows; ++r) {
            std::string word;
            // Goes one column past the last, where a blank is assumed, so that a word ending in
            // the last column is checked too.
            for (int col = 1; col <= c.cols + 1; ++col) {
                const int code = col <= c.cols ? *c.cell(r, col) : 0x20;
                // The range also takes in the six characters between Z and a, such as the
                // underscore, which then count as part of a word.
                if (code >= 'A' && code <= 'z') {
                    word += static_cast<char>(code);
                } else if (!word.empty()) {
                    // Finds the word anywhere in the joined text, so this shows that it was
                    // written, not where.
                    EXPECT_NE(svg_text.find(word), std::string::npos) << word;
                    word.clear();
                }
            }
        }
    }
}

}  // namespace
