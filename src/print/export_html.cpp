// The chart as one self-contained HTML page: the SVG picture that write_svg
// draws, a transparent rect laid over each box of the chart's trees, a
// search box, and the trees as a foldable nested list for screen readers
// and keyboard users. The style sheet and the script are inline
// (export_html_page.h) and the page loads nothing else.
//
// Every text of the chart is written escaped, into elements' content only:
// no chart text reaches an attribute's name, a URL, the style or the script.
// The page is well-formed XML too (every element closed, attributes quoted),
// which keeps it readable to simple tools.
#include <cstring>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "files/chart_tree_text.h"
#include "platform/cp437.h"
#include "print/export.h"
#include "print/export_drawing.h"
#include "print/export_html_page.h"
#include "print/export_sheet.h"

namespace {

void append_escaped(std::string& out, const std::string& text) {
    for (char ch : text) {
        switch (ch) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += ch; break;
        }
    }
}

// The first of title lines 1-4 that holds anything (the fifth is the date
// line), in UTF-8; "Chart" when none does.
std::string page_title(const chart& c) {
    for (int line = 0; line < TITLE_LINES - 1; ++line) {
        const char* title = c.titles[line];
        const size_t length = strnlen(title, TITLE_LINE_LEN);
        size_t end = length;
        while (end > 0 && is_blank_code(static_cast<uint8_t>(title[end - 1]))) --end;
        size_t start = 0;
        while (start < end && is_blank_code(static_cast<uint8_t>(title[start]))) ++start;
        if (start == end) continue;
        std::string text;
        for (size_t i = start; i < end; ++i) {
            char glyph[8];
            text.append(glyph, static_cast<size_t>(cp437_to_utf8(static_cast<uint8_t>(title[i]), glyph)));
        }
        return text;
    }
    return "Chart";
}

std::string tenths_attribute(const char* name, int tenths) {
    return std::string(" ") + name + "=\"" + points_text(tenths) + "\"";
}

// One rect per box over the cells of its borders, in the drawing's points.
std::string box_overlays(const text_tree& tree, const export_sheet& sheet) {
    // Unfilled even where the style sheet does not reach (an SVG viewer).
    std::string out = "<g id=\"boxes\" fill=\"none\">\n";
    for (size_t i = 0; i < tree.boxes.size(); ++i) {
        const shape_box& b = tree.boxes[i].place;
        out += "<rect id=\"box-" + std::to_string(i) + "\" class=\"box\"" +
               tenths_attribute("x", cell_left(sheet.col_of(b.left))) +
               tenths_attribute("y", cell_top(sheet.row_of(b.top))) +
               tenths_attribute("width", (b.right - b.left + 1) * DRAW_CELL_WIDTH) +
               tenths_attribute("height", (b.bottom - b.top + 1) * DRAW_CELL_HEIGHT) + "/>\n";
    }
    return out + "</g>\n";
}

// The picture write_svg draws, without its XML declaration (an HTML page
// has its own), with the overlays as its last group.
bool picture(const chart& c, const export_options& options, const std::string& overlays, std::string& out,
             std::string& error) {
    std::string svg;
    if (!write_svg(c, options, svg, error)) return false;
    if (svg.compare(0, 5, "<?xml") == 0) svg.erase(0, svg.find("?>") + 2);
    const size_t end = svg.rfind("</svg>");
    if (end == std::string::npos) {
        error = "the SVG picture has no end";
        return false;
    }
    svg.insert(end, overlays);
    out += svg;
    return true;
}

struct list_writer {
    const text_tree& tree;
    std::vector<bool> written;
    std::string out;

    void label(const text_tree_box& b, bool focusable) {
        out += focusable ? "<span class=\"label\" tabindex=\"0\">" : "<span class=\"label\">";
        for (size_t i = 0; i < b.text.size(); ++i) {
            if (i > 0) out += " \u2013 ";
            out += "<span class=\"line\">";
            append_escaped(out, b.text[i]);
            out += "</span>";
        }
        // A box without words still holds its place among its siblings.
        if (b.text.empty()) out += "<span class=\"none\">(blank)</span>";
        out += "</span>";
    }

    // A box with children folds them under its label; each box is written
    // once, under the first parent that names it.
    void item(int id) {
        const size_t index = static_cast<size_t>(id);
        if (id < 0 || index >= tree.boxes.size() || written[index]) return;
        written[index] = true;
        const text_tree_box& b = tree.boxes[index];
        out += "<li id=\"item-" + std::to_string(id) + "\">";
        if (b.kids.empty()) {
            out += "<div class=\"leaf\">";
            label(b, true);
            out += "</div></li>\n";
            return;
        }
        out += "<details open=\"open\"><summary>";
        label(b, false);
        out += "</summary>\n<ul>\n";
        for (int kid : b.kids) item(kid);
        out += "</ul>\n</details></li>\n";
    }
};

// The trees as nested lists, the roots in the trees' order; a box no tree
// reaches is listed after them at the top level.
std::string tree_list(const text_tree& tree) {
    if (tree.boxes.empty()) return "<p class=\"none\">The chart has no boxes.</p>\n";
    list_writer w{tree, std::vector<bool>(tree.boxes.size(), false), "<ul class=\"tree\">\n"};
    for (int root : tree.roots) w.item(root);
    for (size_t i = 0; i < tree.boxes.size(); ++i) w.item(static_cast<int>(i));
    return w.out + "</ul>\n";
}

}  // namespace

bool write_html(const chart& c, const export_options& options, std::string& bytes, std::string& error) {
    const text_tree tree = read_text_tree(c);
    const export_sheet sheet = make_export_sheet(c, options.titles);
    std::string title;
    append_escaped(title, page_title(c));
    std::string page =
        "<!DOCTYPE html>\n"
        "<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
        // Nothing from anywhere else, whatever the page came to hold.
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "style-src 'unsafe-inline'; script-src 'unsafe-inline'\"/>\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
        "<title>" + title + "</title>\n<style>" + kHtmlPageStyle + "</style>\n</head>\n<body>\n"
        "<h1>" + title + "</h1>\n"
        "<div class=\"search\" role=\"search\"><label for=\"find\">Find a box</label>"
        "<input id=\"find\" type=\"search\" autocomplete=\"off\" spellcheck=\"false\"/></div>\n"
        "<p id=\"status\" role=\"status\" aria-live=\"polite\"></p>\n"
        "<div id=\"picture\" role=\"img\" aria-label=\"The chart as a picture; the list below holds its boxes\">\n";
    if (!picture(c, options, box_overlays(tree, sheet), page, error)) return false;
    page += "</div>\n<h2 id=\"list-heading\">Boxes</h2>\n<nav aria-labelledby=\"list-heading\">\n" +
            tree_list(tree) + "</nav>\n<pre id=\"report\" hidden=\"hidden\"></pre>\n<script>" + kHtmlPageScript +
            "</script>\n</body>\n</html>\n";
    bytes = std::move(page);
    return true;
}
