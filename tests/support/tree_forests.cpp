// Forests for the tree layout's tests: see tree_forests.h.
#include "support/tree_forests.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/cp437.h"
#include "support/org_chart_generator.h"

namespace {

// Builds the same forest value from three sources: an indented outline, a seeded random generator
// and a generated chart. In each, boxes sit in one vector and refer to their children by index,
// with the roots listed apart. The other half goes the opposite way, cutting a rectangle out of a
// drawn chart as code page 437 bytes and, from those, as trimmed UTF-8 text.
int line_code(char letter) {
    switch (letter) {
        case 's': return 0;
        case 'd': return 1;
        case '-': return 2;
        default: throw std::invalid_argument(std::string("tree outline: no line type ") + letter);
    }
}

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// UTF-8 label text as code page 437.
std::string cp437_text(const std::string& utf8) {
    const cp437_picture p = picture_from_utf8(utf8);
    return p.rows.empty() ? "" : p.rows.front();
}

}  // namespace

tree_forest forest_from_outline(const std::string& outline) {
    tree_forest f;
    std::vector<int> open;  // the last box of each level so far
    size_t start = 0;
    while (start < outline.size()) {
        // find gives npos on a last line without a newline; min turns that into the end of the
        // text.
        size_t end = std::min(outline.find('\n', start), outline.size());
        std::string line = outline.substr(start, end - start);
        start = end + 1;
        if (trimmed(line).empty()) continue;
        const size_t level = line.find_first_not_of(' ') / 2;
        // open holds one box per level down to the previous box, so a box may be at most one level
        // deeper than the one before it: right after a root its size is 1 and level 2 throws.
        if (level > open.size()) throw std::invalid_argument("tree outline: a level skipped at " + line);
        tree_box box;
        std::string label = line.substr(level * 2);
        const size_t at = label.find('@');
        if (at != std::string::npos) {
            box.border = line_code(label.at(at + 1));
            box.lines = line_code(label.at(at + 2));
            label = label.substr(0, at);
        }
        const size_t bar = label.find('|');
        box.text.push_back(cp437_text(trimmed(label.substr(0, bar))));
        if (bar != std::string::npos) box.text.push_back(cp437_text(trimmed(label.substr(bar + 1))));
        const int id = static_cast<int>(f.boxes.size());
        // Drops the boxes at this level and deeper, so open.back() is the parent.
        open.resize(level);
        if (level == 0)
            f.roots.push_back(id);
        else
            f.boxes[static_cast<size_t>(open.back())].children.push_back(id);
        open.push_back(id);
        f.boxes.push_back(box);
    }
    return f;
}

tree_forest random_forest(unsigned seed, const random_forest_options& options) {
    std::mt19937 rng(seed);
    // Both bounds are included. The standard fixes the numbers mt19937 yields but not those of its
    // distributions, so plain remainders keep a seed's forest the same with any library. Each draw
    // shifts the ones after it: adding or moving a pick changes what every seed gives.
    auto pick = [&](int low, int high) { return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1)); };
    auto chance = [&](int percent) { return pick(1, 100) <= percent; };
    tree_forest f;
    const int size = pick(1, std::max(1, options.max_boxes));
    // How this forest grows: mostly chains, mostly wide families, or mixed.
    const int style = pick(0, 2);
    const int two_lines = pick(0, 100), double_boxes = pick(0, 60), other_lines = pick(0, 60);
    const int trees = chance(70) ? 1 : pick(2, 3);
    // Runs parallel to f.boxes: each box added needs its depth added too.
    std::vector<int> depth;
    for (int t = 0; t < trees && static_cast<int>(f.boxes.size()) < size; ++t) {
        f.roots.push_back(static_cast<int>(f.boxes.size()));
        f.boxes.emplace_back();
        depth.push_back(0);
    }
    while (static_cast<int>(f.boxes.size()) < size) {
        const int n = static_cast<int>(f.boxes.size());
        int parent;
        // Style 0 mostly extends the deepest box, which makes chains; style 1 mostly feeds one of
        // the first three boxes, which makes wide families; the rest picks any box.
        if (style == 0 && chance(80))
            parent = static_cast<int>(std::max_element(depth.begin(), depth.end()) - depth.begin());
        else if (style == 1 && chance(80))
            parent = pick(0, std::min(n - 1, 2));
        else
            parent = pick(0, n - 1);
        // A box as deep as allowed passes its children to the shallowest box.
        if (depth[static_cast<size_t>(parent)] >= options.max_depth)
            parent = static_cast<int>(std::min_element(depth.begin(), depth.end()) - depth.begin());
        // Roots have depth 0, so the shallowest box is at the limit only when max_depth is 0 or
        // less; the forest then stays at its roots instead of looping forever.
        if (depth[static_cast<size_t>(parent)] >= options.max_depth) break;
        // Never more children than are still wanted: with size 10 and 8 boxes so far, a family of
        // 5 is cut to 2.
        const int kids = std::min(size - n, chance(options.only_child) ? 1 : pick(2, style == 1 ? 12 : 5));
        for (int k = 0; k < kids; ++k) {
            // The parent is looked up by index each time, because emplace_back may move the boxes
            // and leave a reference dangling.
            f.boxes[static_cast<size_t>(parent)].children.push_back(static_cast<int>(f.boxes.size()));
            f.boxes.emplace_back();
            depth.push_back(depth[static_cast<size_t>(parent)] + 1);
        }
    }
    // Labels: the box's number first, so every label is its own, then
    // letters and single spaces up to a random width.
    for (size_t b = 0; b < f.boxes.size(); ++b) {
        tree_box& box = f.boxes[b];
        const int lines = chance(two_lines) ? 2 : 1;
        for (int l = 0; l < lines; ++l) {
            // The number is never cut: box 12 with a width of 2 still reads "n12".
            std::string text = l == 0 ? "n" + std::to_string(b) : "";
            const int width = pick(1, std::max(1, options.max_text));
            while (static_cast<int>(text.size()) < width) {
                // A blank goes in only after a letter and with room for another character, so no
                // line starts or ends with one or has two in a row.
                if (!text.empty() && text.back() != ' ' && static_cast<int>(text.size()) + 1 < width && chance(15))
                    text += ' ';
                else
                    text += static_cast<char>('a' + pick(0, 25));
            }
            box.text.push_back(text);
        }
        box.border = chance(double_boxes) ? (chance(50) ? 1 : 2) : 0;
        box.lines = chance(other_lines) ? pick(1, 2) : 0;
    }
    return f;
}

tree_forest forest_of(const generated_chart& chart) {
    tree_forest f;
    const size_t n = chart.boxes.size();
    f.boxes.resize(n);
    std::vector<int> order(n);
    for (size_t b = 0; b < n; ++b) order[b] = static_cast<int>(b);
    // Only the order of visiting is sorted. Each box keeps its index from the chart, so parent
    // stays valid, while roots and children are appended from left to right.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return chart.boxes[static_cast<size_t>(a)].left < chart.boxes[static_cast<size_t>(b)].left; });
    for (int b : order) {
        const generated_box& g = chart.boxes[static_cast<size_t>(b)];
        tree_box& box = f.boxes[static_cast<size_t>(b)];
        box.text = {g.line1, g.line2};
        // 0xC9 is the double top left corner in code page 437; a box with any other corner becomes
        // single.
        box.border = chart_cell(chart, g.top, g.left) == 0xC9 ? 1 : 0;
        if (g.parent < 0)
            f.roots.push_back(b);
        else
            f.boxes[static_cast<size_t>(g.parent)].children.push_back(b);
    }
    return f;
}

// Both corners are included, so the picture has bottom - top + 1 rows.
cp437_picture chart_cells(const chart& c, int top, int left, int bottom, int right) {
    cp437_picture p;
    for (int r = top; r <= bottom; ++r) {
        std::string row;
        for (int col = left; col <= right; ++col) {
            const uint8_t code = *c.cell(r, col);
            // Codes 0x00 and 0xFF look blank on screen; as real blanks they can be trimmed by
            // chart_text.
            row.push_back(static_cast<char>(code == 0x00 || code == 0xFF ? 0x20 : code));
        }
        p.rows.push_back(row);
    }
    return p;
}

// Blank rows above or between the drawn ones are kept, so the vertical distances in the picture
// remain true.
std::string chart_text(const chart& c, int top, int left, int bottom, int right) {
    std::string out;
    for (const std::string& row : chart_cells(c, top, left, bottom, right).rows) {
        std::string line;
        char glyph[8];
        for (char code : row) line.append(glyph, static_cast<size_t>(cp437_to_utf8(static_cast<uint8_t>(code), glyph)));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + '\n';
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}
