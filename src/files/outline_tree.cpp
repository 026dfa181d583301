// Reading the boxes of a chart back as a tree: see outline.h. Who hangs
// from whom is the layout's own reading of the chart (chart_trees.h).
#include <cstdio>
#include <vector>

#include "files/chart_tree_text.h"
#include "files/outline.h"

namespace {

using tree_box = text_tree_box;
using chart_tree = text_tree;

chart_tree read_tree(const chart& c) { return read_text_tree(c); }

// Goes depth first: a box's own line comes before its kids', each a level deeper, so the indent
// alone tells who hangs from whom. The recursion ends only because the kids form no cycle.
void write_outline(const chart_tree& t, int id, int level, std::string& out) {
    const tree_box& b = t.boxes[static_cast<size_t>(id)];
    // Level 2 gives 4 spaces, which read_indent in outline.cpp takes back as level 2.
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
        // Unsigned, since where char is signed the bytes of a UTF-8 letter would be negative, pass
        // the test for below 0x20 and be escaped one by one.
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

// Kids are written whole inside their parent's "children" array, so the closing "]}" must wait for
// the recursion; a box without kids gets "[]".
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

// With no roots the loop adds nothing and the result is "[]" and a newline, still valid JSON.
std::string chart_to_json(const chart& c) {
    chart_tree t = read_tree(c);
    std::string out = "[";
    for (size_t i = 0; i < t.roots.size(); ++i) {
        if (i > 0) out += ',';
        write_json(t, t.roots[i], out);
    }
    return out + "]\n";
}
