// A chart's trees with their text: see chart_tree_text.h.
#include "files/chart_tree_text.h"

#include "chart/grid.h"
#include "layout/tree/chart_trees.h"
#include "platform/cp437.h"

namespace {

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

}  // namespace

text_tree read_text_tree(const chart& c) {
    const chart_trees trees = read_chart_trees(c);
    text_tree t;
    for (size_t i = 0; i < trees.nodes.size(); ++i) {
        const shape_box& b = trees.links.boxes[i];
        t.boxes.push_back({b, box_text(c, b), trees.nodes[i].kids});
    }
    t.roots = trees.roots;
    return t;
}
