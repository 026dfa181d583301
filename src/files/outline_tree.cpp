// Reading the boxes of a chart back as a tree: see outline.h. Who hangs
// from whom is the layout's own reading of the chart (chart_trees.h).
#include <cstdio>
#include <vector>

#include "chart/grid.h"
#include "files/outline.h"
#include "layout/chart_trees.h"
#include "platform/cp437.h"

namespace {

struct tree_box {
    shape_box place;
    std::vector<std::string> text;  // UTF-8, one entry per interior row that holds words
    std::vector<int> kids;
};

struct chart_tree {
    std::vector<tree_box> boxes;
    std::vector<int> roots;
};

// A box's interior rows as words joined by one space; rows without words are left out.
std::vector<std::string> box_text(const chart& c, const shape_box& b) {
    std::vector<std::string> rows;
    for (int r = b.top + 1; r < b.bottom; ++r) {
        std::string line;
        bool gap = false;
        for (int col = b.left + 1; col < b.right; ++col) {
            uint8_t code = *c.cell(r, col);
            if (is_blank_code(code)) {
                gap = !line.empty();
                continue;
            }
            if (gap) line += ' ';
            gap = false;
            char glyph[8];
            line.append(glyph, static_cast<size_t>(cp437_to_utf8(code, glyph)));
        }
        if (!line.empty()) rows.push_back(line);
    }
    return rows;
}

chart_tree read_tree(const chart& c) {
    const chart_trees trees = read_chart_trees(c);
    chart_tree t;
    for (size_t i = 0; i < trees.nodes.size(); ++i) {
        const shape_box& b = trees.links.boxes[i];
        t.boxes.push_back({b, box_text(c, b), trees.nodes[i].kids});
    }
    t.roots = trees.roots;
    return t;
}

void write_outline(const chart_tree& t, int id, int level, std::string& out) {
    const tree_box& b = t.boxes[static_cast<size_t>(id)];
    out.append(static_cast<size_t>(2 * level), ' ');
    for (size_t i = 0; i < b.text.size(); ++i) out += (i > 0 ? " | " : "") + b.text[i];
    // A box without words still holds its place among its siblings.
    if (b.text.empty()) out += "(blank)";
    out += '\n';
    for (int kid : b.kids) write_outline(t, kid, level + 1, out);
}

void write_json_string(const std::string& s, std::string& out) {
    out += '"';
    for (char ch : s) {
        uint8_t byte = static_cast<uint8_t>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += ch;
        }
    }
    out += '"';
}

void write_json(const chart_tree& t, int id, std::string& out) {
    const tree_box& b = t.boxes[static_cast<size_t>(id)];
    out += "{\"text\":[";
    for (size_t i = 0; i < b.text.size(); ++i) {
        if (i > 0) out += ',';
        write_json_string(b.text[i], out);
    }
    out += "],\"top\":" + std::to_string(b.place.top) + ",\"left\":" + std::to_string(b.place.left) +
           ",\"bottom\":" + std::to_string(b.place.bottom) + ",\"right\":" + std::to_string(b.place.right) +
           ",\"children\":[";
    for (size_t i = 0; i < b.kids.size(); ++i) {
        if (i > 0) out += ',';
        write_json(t, b.kids[i], out);
    }
    out += "]}";
}

}  // namespace

std::string chart_to_outline(const chart& c) {
    chart_tree t = read_tree(c);
    std::string out;
    for (int root : t.roots) write_outline(t, root, 0, out);
    return out;
}

std::string chart_to_json(const chart& c) {
    chart_tree t = read_tree(c);
    std::string out = "[";
    for (size_t i = 0; i < t.roots.size(); ++i) {
        if (i > 0) out += ',';
        write_json(t, t.roots[i], out);
    }
    return out + "]\n";
}
