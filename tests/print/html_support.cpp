// The HTML page's test chart: see html_support.h.
#include "print/html_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "files/org_input.h"
#include "files/picture_import.h"
#include "print/export.h"
#include "support/chart_structure.h"

namespace {

// "Bob" in a name, a name alone, a title in capitals, none in "Bo b" or
// "Rob"; a label with a script tag, quotes and an ampersand.
const char* const kOutline =
    "Ann Bobrow | Director\n"
    "  Bob \"B\" & 'co' | Sales\n"
    "  Cy | BOBBY's team\n"
    "    Di, Jr\n"
    "    <script>alert(\"x&y\")</script>\n"
    "  Rob | Bo b\n"
    "Eve\n";

std::string lowered(std::string text) {
    // The cast matters because tolower is undefined for negative values, which bytes of UTF-8 text
    // can be where char is signed.
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

}  // namespace

// Draws the outline into a scratch chart, exports it as UTF-8 text and shifts that text 3 rows
// down and 6 columns right. The boxes thus stand away from the grid's corner, and a page that
// forgot to subtract the chart's margin would misplace them.
std::string html_test_picture() {
    chart drawn = chart::blank();
    org_input reader(drawn, "org.txt", csv_columns{});
    std::string error, text;
    // Reading must be finished before drawing, and the chain stops at the first step that fails,
    // leaving its message in error.
    EXPECT_TRUE(reader.feed(kOutline, error) && reader.finish(error) && reader.draw(drawn, error)) << error;
    EXPECT_TRUE(write_utf8_text(drawn, export_options{}, text, error)) << error;
    std::istringstream lines(text);
    std::string moved = "\n\n\n";
    for (std::string line; std::getline(lines, line);) moved += (line.empty() ? "" : "      ") + line + "\n";
    return moved;
}

chart html_test_chart() {
    chart c = chart::blank();
    std::string error;
    EXPECT_TRUE(import_picture(html_test_picture(), picture_kind::utf8, c, error)) << error;
    return c;
}

// Finds the boxes in the picture independently of the page and gives their cells relative to the
// drawing's top left corner. With the drawing starting at column 6, a box at column 8 gets col 2.
std::vector<expected_box> expected_boxes(const std::string& picture, int rows_above) {
    const cp437_picture cells = picture_from_utf8(picture);
    const chart_structure structure = read_chart_structure(cells);
    const chart_tidiness extent = measure_tidiness(cells);
    std::vector<expected_box> boxes;
    for (size_t i = 0; i < structure.boxes.size(); ++i) {
        const found_box& b = structure.boxes[i];
        expected_box e;
        e.col = b.left - extent.left;
        e.row = rows_above + b.top - extent.top;
        // Both edges belong to the box, hence the 1: columns 6 to 15 make 10.
        e.cols = b.right - b.left + 1;
        e.rows = b.bottom - b.top + 1;
        e.label = label_of(b);
        for (const std::string& words : b.words_by_row)
            if (!words.empty()) e.words.push_back(words);
        EXPECT_LE(structure.parents[i].size(), 1u) << e.label;
        // Every box is appended in order, so an index into structure.boxes is also one into the
        // returned list.
        e.parent = structure.parents[i].empty() ? -1 : structure.parents[i][0];
        boxes.push_back(e);
    }
    return boxes;
}

bool holds_in_any_case(const expected_box& box, const std::string& what) {
    std::string joined;
    // Rows are joined with a blank so that a search can match across a row break. An empty search
    // text matches every box.
    for (const std::string& words : box.words) joined += (joined.empty() ? "" : " ") + words;
    return lowered(joined).find(lowered(what)) != std::string::npos;
}
