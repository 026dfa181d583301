// Reading the boxes of a chart back as a tree: see outline.h. The boxes and
// the line networks that join them are the layout's own reading of the chart
// (chart_integrity.h); a network that meets a box's bottom border makes that
// box the parent of the boxes below it that the network meets.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "chart/grid.h"
#include "files/outline.h"
#include "layout/chart_integrity.h"
#include "platform/cp437.h"

namespace {

struct tree_box {
    shape_box place;
    std::vector<std::string> text;  // UTF-8, one entry per interior row that holds words
    std::vector<int> kids;
    int parent = -1;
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

// The topmost box a network meets with its bottom border is the parent of
// every box it meets below that border; a box keeps the first parent found.
void link_families(const chart_links& links, chart_tree& t) {
    for (const std::vector<shape_join>& network : links.networks) {
        int parent = -1;
        for (const shape_join& j : network)
            if (j.side == 'b' && (parent < 0 || links.boxes[j.box].top < links.boxes[parent].top)) parent = j.box;
        if (parent < 0) continue;
        for (const shape_join& j : network) {
            tree_box& kid = t.boxes[static_cast<size_t>(j.box)];
            if (kid.parent < 0 && kid.place.top > links.boxes[parent].bottom) kid.parent = parent;
        }
    }
}

// Left to right; boxes one below another at the same column top to bottom.
void sort_by_place(const chart_tree& t, std::vector<int>& ids) {
    std::sort(ids.begin(), ids.end(), [&](int a, int b) {
        const shape_box& pa = t.boxes[static_cast<size_t>(a)].place;
        const shape_box& pb = t.boxes[static_cast<size_t>(b)].place;
        return pa.left != pb.left ? pa.left < pb.left : pa.top < pb.top;
    });
}

// The lowest row of a box's subtree.
int subtree_bottom(const chart_tree& t, int id) {
    const tree_box& b = t.boxes[static_cast<size_t>(id)];
    int bottom = b.place.bottom;
    for (int kid : b.kids) bottom = std::max(bottom, subtree_bottom(t, kid));
    return bottom;
}

// Trees in rows, as a forest too wide for the chart is drawn: a tree whose
// top is below every tree of the row so far starts the next row; each row
// left to right.
void sort_roots(const chart_tree& t, std::vector<int>& roots) {
    std::sort(roots.begin(), roots.end(), [&](int a, int b) {
        return t.boxes[static_cast<size_t>(a)].place.top < t.boxes[static_cast<size_t>(b)].place.top;
    });
    std::vector<int> sorted;
    size_t row_start = 0;
    int row_bottom = -1;
    for (size_t i = 0; i <= roots.size(); ++i) {
        const bool new_row =
            i == roots.size() || (i > row_start && t.boxes[static_cast<size_t>(roots[i])].place.top > row_bottom);
        if (new_row) {
            std::vector<int> row(roots.begin() + static_cast<long>(row_start), roots.begin() + static_cast<long>(i));
            sort_by_place(t, row);
            sorted.insert(sorted.end(), row.begin(), row.end());
            row_start = i;
            row_bottom = -1;
        }
        if (i < roots.size()) row_bottom = std::max(row_bottom, subtree_bottom(t, roots[i]));
    }
    roots = std::move(sorted);
}

chart_tree read_tree(const chart& c) {
    // The reading works on the active chart; a copy keeps c as it is.
    chart copy = c;
    active_chart_scope use(copy);
    chart_tree t;
    if (!copy.has_cells()) return t;
    chart_links links = read_chart_links();
    for (const shape_box& b : links.boxes) t.boxes.push_back({b, box_text(copy, b), {}, -1});
    link_families(links, t);
    for (size_t i = 0; i < t.boxes.size(); ++i) {
        int parent = t.boxes[i].parent;
        (parent < 0 ? t.roots : t.boxes[static_cast<size_t>(parent)].kids).push_back(static_cast<int>(i));
    }
    for (tree_box& b : t.boxes) sort_by_place(t, b.kids);
    sort_roots(t, t.roots);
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
