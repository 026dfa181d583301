// The chart as an HTML page, read back as the XML it also is: the SVG
// picture of write_svg inside it, a rect over each box at its cells, the
// list nested as the chart's trees with each item under its box's parent,
// every chart text escaped (a label with a script tag, quotes and an
// ampersand, a title line that tries to close the page's title) and nothing
// loaded from anywhere. What the page's script does is tried in a browser
// (export_html_browser_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "print/export.h"
#include "print/html_support.h"
#include "print/svg_reader.h"

namespace {

std::string page_of(const chart& c, bool titles = false) {
    export_options options;
    options.titles = titles;
    std::string bytes, error;
    EXPECT_TRUE(export_chart(c, export_format_called("html"), options, bytes, error)) << error;
    return bytes;
}

// The contents of each <name>...</name> taken out, for the reader of XML
// (a script or a style sheet is not character data it can read).
std::string without_contents(std::string text, const std::string& name) {
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t end = text.find(close, at);
        if (end == std::string::npos) break;
        text.erase(at + open.size(), end - at - open.size());
    }
    return text;
}

svg_document read_page(const std::string& page) {
    const std::string doctype = "<!DOCTYPE html>\n";
    EXPECT_EQ(page.compare(0, doctype.size(), doctype), 0);
    const svg_document doc = read_svg(without_contents(without_contents(page.substr(doctype.size()), "script"), "style"));
    EXPECT_EQ(doc.error, "");
    return doc;
}

std::string attribute(const svg_element& e, const std::string& name) {
    const auto found = e.attributes.find(name);
    return found == e.attributes.end() ? "" : found->second;
}

// The nearest element above element i (not i itself) of that name; -1 for none.
int enclosing(const svg_document& doc, int i, const std::string& name) {
    for (int at = doc.elements[i].parent; at >= 0; at = doc.elements[at].parent)
        if (doc.elements[at].name == name) return at;
    return -1;
}

int tenths(const std::string& number) { return static_cast<int>(std::lround(std::stod(number) * 10)); }

// A rectangle in tenths of a point: x, y, width, height.
using place = std::tuple<int, int, int, int>;

place place_of(const expected_box& b) {
    return {72 + 72 * b.col, 72 + 144 * b.row, 72 * b.cols, 144 * b.rows};
}

// What the page shows of each box: the overlay rect "box-N" and the list
// item "item-N" with its lines, its parent item's N and where it stands
// among its siblings.
struct shown_box {
    place rect{};
    bool in_picture = false;  // the rect lies inside the picture's <svg>
    int item = -1;            // the <li>'s index in the document
    std::vector<std::string> lines;
    int parent = -1;       // N of the item it is listed under
    bool folds = false;    // its label is the <summary> of a <details>
};

std::map<int, shown_box> shown_boxes(const svg_document& doc) {
    std::map<int, shown_box> shown;
    std::map<int, int> number_of_item;  // document index of an <li> -> N
    for (size_t i = 0; i < doc.elements.size(); ++i) {
        const svg_element& e = doc.elements[i];
        const std::string id = attribute(e, "id");
        if (e.name == "rect" && attribute(e, "class") == "box") {
            EXPECT_EQ(id.rfind("box-", 0), 0u) << id;
            shown_box& s = shown[std::stoi(id.substr(4))];
            s.rect = {tenths(attribute(e, "x")), tenths(attribute(e, "y")), tenths(attribute(e, "width")),
                      tenths(attribute(e, "height"))};
            s.in_picture = enclosing(doc, static_cast<int>(i), "svg") >= 0;
        } else if (e.name == "li") {
            EXPECT_EQ(id.rfind("item-", 0), 0u) << id;
            const int n = std::stoi(id.substr(5));
            EXPECT_EQ(shown[n].item, -1) << "item " << n << " twice";
            shown[n].item = static_cast<int>(i);
            number_of_item[static_cast<int>(i)] = n;
        }
    }
    for (size_t i = 0; i < doc.elements.size(); ++i) {
        const svg_element& e = doc.elements[i];
        const int li = enclosing(doc, static_cast<int>(i), "li");
        if (li < 0) continue;
        shown_box& s = shown[number_of_item[li]];
        if (attribute(e, "class") == "line") s.lines.push_back(e.text);
        if (e.name == "summary" && enclosing(doc, static_cast<int>(i), "details") > li) s.folds = true;
    }
    for (auto& [n, s] : shown) {
        if (s.item < 0) continue;
        const int above = enclosing(doc, s.item, "li");
        s.parent = above < 0 ? -1 : number_of_item[above];
    }
    return shown;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "/") + line;
    return text;
}

// The expected box at a place, or -1.
int box_at(const std::vector<expected_box>& boxes, const place& p) {
    for (size_t i = 0; i < boxes.size(); ++i)
        if (place_of(boxes[i]) == p) return static_cast<int>(i);
    return -1;
}

size_t count_of(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string lowered(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

TEST(HtmlPage, HoldsTheSvgPictureWithARectOverEachBoxAtItsCells) {
    const chart c = html_test_chart();
    const std::string page = page_of(c);
    std::string svg, error;
    ASSERT_TRUE(write_svg(c, export_options{}, svg, error)) << error;
    // The picture as write_svg draws it, but for its XML declaration and its
    // end, before which the overlays come.
    const std::string drawn = svg.substr(svg.find("<svg"), svg.rfind("</svg>") - svg.find("<svg"));
    EXPECT_NE(page.find(drawn), std::string::npos);
    EXPECT_EQ(count_of(page, "<svg"), 1u);

    const std::vector<expected_box> expected = expected_boxes(html_test_picture(), 0);
    ASSERT_EQ(expected.size(), 7u);
    const std::map<int, shown_box> shown = shown_boxes(read_page(page));
    ASSERT_EQ(shown.size(), expected.size());
    std::set<int> matched;
    for (const auto& [n, s] : shown) {
        SCOPED_TRACE("box " + std::to_string(n));
        EXPECT_TRUE(s.in_picture);
        const int at = box_at(expected, s.rect);
        ASSERT_GE(at, 0) << "a rect at no box: " << std::get<0>(s.rect) << "," << std::get<1>(s.rect);
        EXPECT_TRUE(matched.insert(at).second);
        // The rect and the list item of one number are the same box.
        EXPECT_EQ(joined(s.lines), expected[at].label);
    }
}

TEST(HtmlPage, ListsTheBoxesNestedAsTheTreesLeftToRight) {
    const std::vector<expected_box> expected = expected_boxes(html_test_picture(), 0);
    const std::map<int, shown_box> shown = shown_boxes(read_page(page_of(html_test_chart())));
    std::map<int, int> box_of;  // N -> expected box
    for (const auto& [n, s] : shown) box_of[n] = box_at(expected, s.rect);
    std::map<int, std::vector<int>> kids;  // expected parent box -> kids in list order
    int roots = 0;
    for (const auto& [n, s] : shown) {
        const int box = box_of[n];
        ASSERT_GE(box, 0);
        ASSERT_GE(s.item, 0) << expected[box].label << " is not listed";
        SCOPED_TRACE(expected[box].label);
        EXPECT_EQ(s.parent < 0 ? -1 : box_of[s.parent], expected[box].parent);
        if (s.parent < 0) ++roots;
        const bool has_kids = std::any_of(expected.begin(), expected.end(),
                                          [&](const expected_box& other) { return other.parent == box; });
        EXPECT_EQ(s.folds, has_kids);
    }
    EXPECT_EQ(roots, 2);
    // Siblings in document order stand left to right.
    for (const auto& [n, s] : shown) kids[s.parent < 0 ? -1 : box_of[s.parent]].push_back(box_of[n]);
    for (const auto& [parent, list] : kids) {
        (void)parent;
        for (size_t i = 1; i < list.size(); ++i) EXPECT_LT(expected[list[i - 1]].col, expected[list[i]].col);
    }
}

TEST(HtmlPage, EveryChartTextIsEscapedAndInert) {
    chart c = html_test_chart();
    const char* const title = "</title><script>alert('t&t')</script>\"";
    std::strncpy(c.titles[0], title, sizeof c.titles[0] - 1);
    const std::string page = page_of(c, true);
    // The page's own script is the only one.
    EXPECT_EQ(count_of(lowered(page), "<script"), 1u);
    EXPECT_EQ(count_of(lowered(page), "</script"), 1u);
    EXPECT_NE(page.find("&lt;script&gt;alert(&quot;x&amp;y&quot;)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.find("Bob &quot;B&quot; &amp; &apos;co&apos;"), std::string::npos);

    const svg_document doc = read_page(page);
    std::vector<std::string> titles, lines, picture_texts;
    for (const svg_element& e : doc.elements) {
        if (e.name == "title" || e.name == "h1") titles.push_back(e.text);
        if (attribute(e, "class") == "line") lines.push_back(e.text);
        if (e.name == "text") picture_texts.push_back(e.text);
        // No chart text in any attribute.
        for (const auto& [name, value] : e.attributes) {
            EXPECT_EQ(value.find("alert"), std::string::npos) << name << "=" << value;
            EXPECT_EQ(lowered(value).find("bob"), std::string::npos) << name << "=" << value;
        }
    }
    // Read back, each text is what the chart holds.
    EXPECT_EQ(titles, (std::vector<std::string>{title, title}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<script>alert(\"x&y\")</script>"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Bob \"B\" & 'co'"), lines.end());
    bool title_drawn = false;
    for (const std::string& text : picture_texts) title_drawn = title_drawn || text == title;
    EXPECT_TRUE(title_drawn);
}

TEST(HtmlPage, LoadsNothingFromAnywhere) {
    chart c = html_test_chart();
    std::strncpy(c.titles[0], "See http://example.com/x.png", sizeof c.titles[0] - 1);
    const std::string page = lowered(page_of(c, true));
    for (const char* fetching : {"src=", "href=", "url(", "@import", "<link", "<img", "<iframe", "<object",
                                 "<embed", "<base", "import(", "fetch(", "xmlhttprequest", "websocket",
                                 "eventsource", "sendbeacon", "innerhtml", "eval(", "document.write"})
        EXPECT_EQ(page.find(fetching), std::string::npos) << fetching;
    // "http" only as the SVG namespace, the policy's header name and the
    // title's text (in the page's title and heading and in the picture),
    // and no attribute but the namespace holds an address.
    EXPECT_EQ(count_of(page, "http"), count_of(page, "xmlns=\"http://www.w3.org/2000/svg\"") +
                                          count_of(page, "http-equiv=") + count_of(page, "http://example.com/x.png"));
    EXPECT_EQ(count_of(page, "http://example.com/x.png"), 3u);
    EXPECT_EQ(count_of(page, "xmlns=\"http://www.w3.org/2000/svg\""), 1u);
    EXPECT_EQ(count_of(page, "=\"http"), 1u);
    EXPECT_NE(page.find("<meta http-equiv=\"content-security-policy\" content=\"default-src 'none';"),
              std::string::npos);
}

TEST(HtmlPage, TitlesAskedForPutTheBoxesBelowThem) {
    chart c = html_test_chart();
    std::strncpy(c.titles[0], "Staff", sizeof c.titles[0] - 1);
    std::strncpy(c.titles[2], "of the firm", sizeof c.titles[2] - 1);
    // Two title lines and the blank row under them.
    for (const auto& [titles, rows_above] : {std::pair{false, 0}, std::pair{true, 3}}) {
        SCOPED_TRACE(titles ? "with titles" : "without");
        const std::vector<expected_box> expected = expected_boxes(html_test_picture(), rows_above);
        const svg_document doc = read_page(page_of(c, titles));
        std::set<place> want, got;
        for (const expected_box& b : expected) want.insert(place_of(b));
        for (const auto& [n, s] : shown_boxes(doc)) got.insert(s.rect);
        EXPECT_EQ(got, want);
        std::string page_title;
        for (const svg_element& e : doc.elements)
            if (e.name == "title") page_title = e.text;
        EXPECT_EQ(page_title, "Staff");
    }
}

// The search box has its label, what it finds is told to screen readers
// (aria-live), and the report for tools is hidden from everyone else.
TEST(HtmlPage, TheSearchBoxIsLabelledAndItsCountIsSpokenAloud) {
    const std::string page = page_of(html_test_chart());
    EXPECT_EQ(count_of(page, "<style>"), 1u);
    std::map<std::string, const svg_element*> by_id;
    const svg_document doc = read_page(page);
    std::string label_for;
    for (const svg_element& e : doc.elements) {
        if (!attribute(e, "id").empty()) by_id[attribute(e, "id")] = &e;
        if (e.name == "label") label_for = attribute(e, "for");
    }
    ASSERT_TRUE(by_id.count("find") && by_id.count("status") && by_id.count("report"));
    EXPECT_EQ(by_id["find"]->name, "input");
    EXPECT_EQ(label_for, "find");
    EXPECT_EQ(attribute(*by_id["status"], "aria-live"), "polite");
    EXPECT_EQ(attribute(*by_id["status"], "role"), "status");
    EXPECT_EQ(by_id["report"]->name, "pre");
    EXPECT_EQ(attribute(*by_id["report"], "hidden"), "hidden");
}

TEST(HtmlPage, AnEmptyChartIsAPageWithoutBoxes) {
    const std::string page = page_of(chart::blank());
    const svg_document doc = read_page(page);
    EXPECT_TRUE(shown_boxes(doc).empty());
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_NE(page.find("The chart has no boxes."), std::string::npos);
    EXPECT_NE(page.find("<title>Chart</title>"), std::string::npos);
}

}  // namespace
