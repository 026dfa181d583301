// Chart export as drawings: the SVG document read back, its strokes at the
// cells whose line pieces they draw and its text runs; the empty chart and
// the edges of the grid.
//
// The drawings put cells 7.2 pt wide and 14.4 pt high inside a 7.2 pt
// margin; the double lines' strokes lie 1.5 pt either side of the centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "print/export.h"
#include "print/svg_reader.h"
#include "support/chart_fixture.h"
#include "support/picture.h"

namespace {

// Positions in tenths of a point of sheet cell edges and centres.
int x_edge(int col) { return 72 + 72 * col; }
int x_mid(int col) { return x_edge(col) + 36; }
int y_edge(int row) { return 72 + 144 * row; }
int y_mid(int row) { return y_edge(row) + 72; }
const int kOff = 15;

int tenths(const std::string& number) { return static_cast<int>(std::lround(std::stod(number) * 10)); }

std::string exported(const chart& c, export_format format, export_options options = {}) {
    std::string bytes, error;
    EXPECT_TRUE(export_chart(c, format, options, bytes, error)) << error;
    return bytes;
}

svg_document svg_of(const chart& c, bool titles = false) {
    export_options options;
    options.titles = titles;
    const std::string text = exported(c, export_format::svg, options);
    svg_document doc = read_svg(text);
    EXPECT_EQ(doc.error, "") << text;
    return doc;
}

enum style { SOLID, DOUBLE, DASHED };

// A stroke as style, x1, y1, x2, y2.
using drawn_stroke = std::tuple<int, int, int, int, int>;

drawn_stroke across(style s, int y, int x1, int x2) { return {s, x1, y, x2, y}; }
drawn_stroke down(style s, int x, int y1, int y2) { return {s, x, y1, x, y2}; }

// The group a line sits in says its style.
style style_of(const svg_document& doc, const svg_element& line) {
    const auto& group = doc.elements[line.parent].attributes;
    if (group.count("stroke-dasharray")) return DASHED;
    return group.at("stroke-width") == "0.8" ? DOUBLE : SOLID;
}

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

struct stroke_case {
    const char* name;
    const char* picture;
    std::vector<drawn_stroke> strokes;
};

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

class ExportDrawing : public ChartValueFixture {};

TEST_F(ExportDrawing, SvgStrokesSitOnTheirCells) {
    for (const stroke_case& t : stroke_cases()) {
        value = chart::blank();
        put_picture(5, 10, t.picture);
        std::vector<drawn_stroke> want = t.strokes;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(strokes_of(svg_of(value)), want) << t.name;
    }
}

const svg_element* root_of(const svg_document& doc) { return doc.elements.empty() ? nullptr : &doc.elements[0]; }

TEST_F(ExportDrawing, SvgPageIsTheSizeOfTheUsedCellsOnWhite) {
    put_picture(5, 10, "┌───┐\n│ A │\n└───┘");
    const svg_document doc = svg_of(value);
    const svg_element* root = root_of(doc);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "svg");
    // 5 columns and 3 rows, with the margin on each side.
    EXPECT_EQ(root->attributes.at("width"), "50.4pt");
    EXPECT_EQ(root->attributes.at("height"), "57.6pt");
    EXPECT_EQ(root->attributes.at("viewBox"), "0 0 50.4 57.6");
    ASSERT_GE(doc.elements.size(), 2u);
    EXPECT_EQ(doc.elements[1].name, "rect");
    EXPECT_EQ(doc.elements[1].attributes.at("fill"), "#ffffff");
    EXPECT_EQ(doc.elements[1].attributes.at("width"), "50.4");
}

struct drawn_text {
    std::string text;
    int x, y, length;
    bool operator==(const drawn_text&) const = default;
};

std::ostream& operator<<(std::ostream& out, const drawn_text& t) {
    return out << t.text << " at " << t.x << "," << t.y << " over " << t.length;
}

std::vector<drawn_text> texts_of(const svg_document& doc) {
    std::vector<drawn_text> out;
    for (const svg_element& e : doc.elements)
        if (e.name == "text")
            out.push_back({e.text, tenths(e.attributes.at("x")), tenths(e.attributes.at("y")),
                           tenths(e.attributes.at("textLength"))});
    return out;
}

TEST_F(ExportDrawing, SvgTextRunsAreEscapedAndPlacedAtTheirCells) {
    put_picture(5, 10, "AB CD│é\n<&>\"x");
    const std::string text = exported(value, export_format::svg);
    EXPECT_NE(text.find(">&lt;&amp;&gt;\"x</text>"), std::string::npos) << text;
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
    const std::vector<drawn_text> want = {
        {"A", x_edge(0), y_edge(0) + 108, 72},
        {"longer", x_edge(2), y_edge(0) + 108, 6 * 72},
        {"title", x_edge(9), y_edge(0) + 108, 5 * 72},
        {"AB", x_edge(0), y_edge(2) + 108, 2 * 72},
    };
    EXPECT_EQ(texts_of(doc), want);
}

TEST_F(ExportDrawing, SvgOfAnEmptyChartIsAnEmptyPage) {
    for (const chart& c : {chart::blank(), chart{}}) {
        const svg_document doc = svg_of(c);
        ASSERT_NE(root_of(doc), nullptr);
        EXPECT_EQ(doc.elements[0].attributes.at("viewBox"), "0 0 14.4 14.4");
        EXPECT_TRUE(strokes_of(doc).empty());
        EXPECT_TRUE(texts_of(doc).empty());
    }
}

TEST_F(ExportDrawing, SvgOfAChartTouchingTheLastRowAndColumn) {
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
    for (int c = 1; c <= value.cols; ++c) row += static_cast<char>('a' + c % 26);
    std::memcpy(value.cell(1, 1), row.data(), row.size());
    const std::vector<drawn_text> want = {{row, x_edge(0), y_edge(0) + 108, value.cols * 72}};
    EXPECT_EQ(texts_of(svg_of(value)), want);
}

}  // namespace
