// The chart as one self-contained HTML page: the SVG picture that write_svg
// draws, a transparent rect laid over each box of the chart's trees, a
// search box, and the trees as a foldable nested list for screen readers
// and keyboard users. The style sheet and the script are inline
// (export_html_page.h) and the page loads nothing else.
//
// A set of charts (files/chart_set.h) is one such page: a section for each
// chart with its picture, the search over every box of them all, each line
// "continued in NAME.CHT" a link to NAME.CHT's section (over the line in
// the picture, and beside the box's item in the list), and one list of the
// trees joined across the charts: the head of a department is one item,
// shown by its box in the chart above and by the root of its own chart,
// and holds the people of that chart.
//
// Every text of the chart is written escaped, into elements' content only:
// no chart text reaches an attribute's name, a URL, the style or the script.
// The page is well-formed XML too (every element closed, attributes quoted),
// which keeps it readable to simple tools.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "chart/grid.h"
#include "files/chart_set.h"
#include "files/chart_tree_text.h"
#include "platform/cp437.h"
#include "print/export.h"
#include "print/export_drawing.h"
#include "print/export_html_page.h"
#include "print/export_set.h"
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

// One rect per box over the cells of its borders, in the drawing's points;
// a box shown by another's list item says which (data-item).
std::string box_overlays(const text_tree& tree, const export_sheet& sheet, const std::string& prefix,
                         const std::vector<std::string>& items) {
    // Unfilled even where the style sheet does not reach (an SVG viewer).
    std::string out = prefix.empty() ? "<g id=\"boxes\" fill=\"none\">\n" : "<g class=\"boxes\" fill=\"none\">\n";
    for (size_t i = 0; i < tree.boxes.size(); ++i) {
        const shape_box& b = tree.boxes[i].place;
        out += "<rect id=\"box-" + prefix + std::to_string(i) + "\" class=\"box\"" +
               (i < items.size() && !items[i].empty() ? " data-item=\"" + items[i] + "\"" : std::string()) +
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

// A chart as the page shows it: its trees, the prefix of its boxes' and
// items' ids ("" on the page of one chart, "2-" for the third of a set),
// and per box the chart of the set it goes on in with the line that says
// so (-1 for none).
struct page_chart {
    const chart* c = nullptr;
    text_tree tree;
    export_sheet sheet;
    std::string prefix;
    std::vector<int> goes_on, pointer_line;
    std::vector<std::string> items;  // per box: the list item that shows it, when another box's ("" for its own)

    page_chart(const chart& of, bool titles, std::string id_prefix)
        : c(&of), tree(read_text_tree(of)), sheet(make_export_sheet(of, titles)), prefix(std::move(id_prefix)),
          goes_on(tree.boxes.size(), -1), pointer_line(tree.boxes.size(), -1), items(tree.boxes.size()) {}
};

// The head of a chart that goes on from a box of another: its one root,
// shown by that box's item, unless it goes on elsewhere itself; -1 when
// the chart's trees are listed under the box instead.
int merged_root(const page_chart& target) {
    if (target.tree.roots.size() != 1) return -1;
    const int root = target.tree.roots.front();
    return target.goes_on[static_cast<size_t>(root)] < 0 ? root : -1;
}

struct list_writer {
    const std::vector<page_chart>& charts;
    std::vector<std::vector<bool>> written;
    std::string out;

    // The box's lines, but for the line that says where it goes on.
    void label(const text_tree_box& b, int skipped, bool focusable) {
        out += focusable ? "<span class=\"label\" tabindex=\"0\">" : "<span class=\"label\">";
        bool first = true;
        for (size_t i = 0; i < b.text.size(); ++i) {
            if (static_cast<int>(i) == skipped) continue;
            if (!first) out += " \u2013 ";
            first = false;
            out += "<span class=\"line\">";
            append_escaped(out, b.text[i]);
            out += "</span>";
        }
        // A box without words still holds its place among its siblings.
        if (first) out += "<span class=\"none\">(blank)</span>";
        out += "</span>";
    }

    // A box with children folds them under its label; each box is written
    // once, under the first parent that names it. A box that goes on in
    // another chart links to it, and holds that chart's people.
    void item(size_t in, int id) {
        const page_chart& pc = charts[in];
        const size_t index = static_cast<size_t>(id);
        if (id < 0 || index >= pc.tree.boxes.size() || written[in][index]) return;
        written[in][index] = true;
        const text_tree_box& b = pc.tree.boxes[index];
        std::vector<std::pair<size_t, int>> kids;
        for (int kid : b.kids) kids.push_back({in, kid});
        const int target = pc.goes_on[index];
        std::string link;
        if (target >= 0) {
            const size_t t = static_cast<size_t>(target);
            const int head = merged_root(charts[t]);
            if (head >= 0) {
                written[t][static_cast<size_t>(head)] = true;
                for (int kid : charts[t].tree.boxes[static_cast<size_t>(head)].kids) kids.push_back({t, kid});
            } else {
                for (int root : charts[t].tree.roots) kids.push_back({t, root});
            }
            link = " <a class=\"goes-on\" href=\"#chart-" + std::to_string(target) + "\">";
            append_escaped(link, b.text[static_cast<size_t>(pc.pointer_line[index])]);
            link += "</a>";
        }
        out += "<li id=\"item-" + pc.prefix + std::to_string(id) + "\">";
        if (kids.empty()) {
            out += "<div class=\"leaf\">";
            label(b, pc.pointer_line[index], true);
            out += link + "</div></li>\n";
            return;
        }
        out += "<details open=\"open\"><summary>";
        label(b, pc.pointer_line[index], false);
        out += link + "</summary>\n<ul>\n";
        for (const auto& [chart, kid] : kids) item(chart, kid);
        out += "</ul>\n</details></li>\n";
    }
};

// The trees as nested lists, the first chart's roots in the trees' order;
// a box no tree reaches is listed after them at the top level.
std::string tree_list(const std::vector<page_chart>& charts) {
    size_t boxes = 0;
    for (const page_chart& pc : charts) boxes += pc.tree.boxes.size();
    if (boxes == 0) return "<p class=\"none\">The chart has no boxes.</p>\n";
    list_writer w{charts, {}, "<ul class=\"tree\">\n"};
    for (const page_chart& pc : charts) w.written.emplace_back(pc.tree.boxes.size(), false);
    for (int root : charts.front().tree.roots) w.item(0, root);
    for (size_t in = 0; in < charts.size(); ++in)
        for (size_t i = 0; i < charts[in].tree.boxes.size(); ++i) w.item(in, static_cast<int>(i));
    return w.out + "</ul>\n";
}

// The page's start: its head, its heading and the search box.
std::string page_start(const chart& top) {
    std::string title;
    append_escaped(title, page_title(top));
    return "<!DOCTYPE html>\n"
           "<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
           // Nothing from anywhere else, whatever the page came to hold.
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
           "style-src 'unsafe-inline'; script-src 'unsafe-inline'\"/>\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
           "<title>" + title + "</title>\n<style>" + kHtmlPageStyle + "</style>\n</head>\n<body>\n"
           "<h1>" + title + "</h1>\n"
           "<div class=\"search\" role=\"search\"><label for=\"find\">Find a box</label>"
           "<input id=\"find\" type=\"search\" autocomplete=\"off\" spellcheck=\"false\"/></div>\n"
           "<p id=\"status\" role=\"status\" aria-live=\"polite\"></p>\n";
}

// The page's end: the list of boxes, the report for tools and the script.
std::string page_end(const std::vector<page_chart>& charts) {
    return "<h2 id=\"list-heading\">Boxes</h2>\n<nav aria-labelledby=\"list-heading\">\n" + tree_list(charts) +
           "</nav>\n<pre id=\"report\" hidden=\"hidden\"></pre>\n<script>" + kHtmlPageScript +
           "</script>\n</body>\n</html>\n";
}

// A link over the cells of each line that says where a box goes on.
std::string pointer_links(const set_chart& member, const page_chart& pc) {
    std::string out;
    for (const set_pointer& p : member.pointers) {
        sheet_line at;
        if (p.chart < 0 || !pointer_line_cells(*pc.c, pc.tree, p, pc.sheet, at)) continue;
        out += "<a href=\"#chart-" + std::to_string(p.chart) + "\"><rect class=\"goes-on\"" +
               tenths_attribute("x", cell_left(at.left)) + tenths_attribute("y", cell_top(at.row)) +
               tenths_attribute("width", (at.right - at.left + 1) * DRAW_CELL_WIDTH) +
               tenths_attribute("height", DRAW_CELL_HEIGHT) + "/></a>\n";
    }
    return out.empty() ? out : "<g class=\"links\" fill=\"none\">\n" + out + "</g>\n";
}

}  // namespace

bool write_html(const chart& c, const export_options& options, std::string& bytes, std::string& error) {
    std::vector<page_chart> charts;
    charts.emplace_back(c, options.titles, "");
    const page_chart& pc = charts.front();
    std::string page = page_start(c) +
                       "<div id=\"picture\" role=\"img\" aria-label=\"The chart as a picture; the list below holds "
                       "its boxes\">\n";
    if (!picture(c, options, box_overlays(pc.tree, pc.sheet, pc.prefix, pc.items), page, error)) return false;
    bytes = page + "</div>\n" + page_end(charts);
    return true;
}

bool write_html_set(const chart_set& set, const export_options& options, std::string& bytes, std::string& error) {
    if (set.charts.empty()) {
        error = "a set of no charts";
        return false;
    }
    std::vector<page_chart> charts;
    for (size_t i = 0; i < set.charts.size(); ++i)
        charts.emplace_back(set.charts[i].c, options.titles, std::to_string(i) + "-");
    for (size_t i = 0; i < set.charts.size(); ++i)
        for (const set_pointer& p : set.charts[i].pointers) {
            if (p.chart < 0 || static_cast<size_t>(p.box) >= charts[i].tree.boxes.size()) continue;
            charts[i].goes_on[static_cast<size_t>(p.box)] = p.chart;
            charts[i].pointer_line[static_cast<size_t>(p.box)] = p.line;
        }
    // A department's head is one item of the list, shown by both its boxes.
    for (size_t i = 0; i < charts.size(); ++i)
        for (size_t b = 0; b < charts[i].goes_on.size(); ++b) {
            const int target = charts[i].goes_on[b];
            if (target < 0) continue;
            const int head = merged_root(charts[static_cast<size_t>(target)]);
            if (head >= 0)
                charts[static_cast<size_t>(target)].items[static_cast<size_t>(head)] =
                    "item-" + charts[i].prefix + std::to_string(b);
        }
    std::string page = page_start(set.charts.front().c);
    for (size_t i = 0; i < charts.size(); ++i) {
        const set_chart& member = set.charts[i];
        const page_chart& pc = charts[i];
        const std::string id = "chart-" + std::to_string(i);
        page += "<section id=\"" + id + "\" class=\"chart\" aria-labelledby=\"" + id + "-name\">\n<h2 id=\"" + id +
                "-name\">";
        append_escaped(page, member.name);
        page += "</h2>\n";
        if (member.parent >= 0) {
            page += "<p class=\"from\">Continued from <a href=\"#chart-" + std::to_string(member.parent) + "\">";
            append_escaped(page, set.charts[static_cast<size_t>(member.parent)].name);
            page += "</a></p>\n";
        }
        page += "<div class=\"picture\" role=\"img\" aria-label=\"A chart of the set as a picture; the list below "
                "holds its boxes\">\n";
        if (!picture(member.c, options, box_overlays(pc.tree, pc.sheet, pc.prefix, pc.items) + pointer_links(member, pc),
                     page, error))
            return false;
        page += "</div>\n</section>\n";
    }
    bytes = page + page_end(charts);
    return true;
}
