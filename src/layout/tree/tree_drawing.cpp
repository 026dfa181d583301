// Drawing a placed forest: the borders and lines are laid down as arms
// first, cell by cell, and each armed cell gets its character last, so a
// border cell that a line meets becomes the junction of both.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "chart/grid.h"
#include "layout/tree/tree_layout.h"
#include "layout/tree/tree_placement.h"

namespace {

// The character of every arm set, as the joins make it: dashed arms that
// are not a straight dashed piece are drawn as single ones. -1 for none.
int16_t code_of_arms(unsigned arms) {
    static const std::array<int16_t, 4096> codes = [] {
        std::array<int16_t, 4096> table;
        table.fill(-1);
        for (int code = 255; code >= 0; --code) {
            const uint16_t cls = char_class[code];
            if ((cls & CC_LINE) && !(cls & CC_BLANK)) table[cls & ARMS_MASK] = static_cast<int16_t>(code);
        }
        return table;
    }();
    if ((arms & ARMS_DASHED) && arms != 0x0500 && arms != 0x0A00) arms = (arms | ((arms & ARMS_DASHED) >> 8)) & 0x00FF;
    return codes[arms & ARMS_MASK];
}

class arm_sheet {
public:
    arm_sheet(int top, int left, int rows, int cols)
        : top_(top), left_(left), cols_(cols), arms_(static_cast<size_t>(rows) * static_cast<size_t>(cols), 0) {}

    // A straight line of type t from (r1, c1) to (r2, c2), down or right:
    // every cell gets the arms towards its neighbours on it.
    void line(int r1, int c1, int r2, int c2, int t) {
        const bool across = r1 == r2;
        for (int r = r1, c = c1; r <= r2 && c <= c2; across ? ++c : ++r) {
            if (r != r1 || c != c1) add(r, c, across ? DIR_LEFT : DIR_UP, t);
            if (r != r2 || c != c2) add(r, c, across ? DIR_RIGHT : DIR_DOWN, t);
        }
    }

    void border(const placed_box& b, int t) {
        line(b.top, b.left, b.top, b.right, t);
        line(b.bottom, b.left, b.bottom, b.right, t);
        line(b.top, b.left, b.bottom, b.left, t);
        line(b.top, b.right, b.bottom, b.right, t);
    }

    void write(chart& c) const {
        for (size_t i = 0; i < arms_.size(); ++i) {
            if (!arms_[i]) continue;
            const int16_t code = code_of_arms(arms_[i]);
            const int row = top_ + static_cast<int>(i / static_cast<size_t>(cols_));
            const int col = left_ + static_cast<int>(i % static_cast<size_t>(cols_));
            // Every arm set the drawing makes has a character; a blank would
            // show a fault at once.
            *c.cell(row, col) = static_cast<uint8_t>(code < 0 ? 0x20 : code);
        }
    }

private:
    void add(int row, int col, int dir, int t) {
        arms_[static_cast<size_t>(row - top_) * static_cast<size_t>(cols_) + static_cast<size_t>(col - left_)] |=
            arm_bit(dir, t);
    }

    int top_, left_, cols_;
    std::vector<uint16_t> arms_;
};

void draw_family(const tree_forest& forest, const tree_settings& settings, const tree_layout& layout, int b,
                 arm_sheet& sheet) {
    const tree_box& box = forest.boxes[static_cast<size_t>(b)];
    const placed_box& p = layout.boxes[static_cast<size_t>(b)];
    const box_size size = size_of(box, settings.margin);
    auto kid = [&](size_t i) -> const placed_box& { return layout.boxes[static_cast<size_t>(box.children[i])]; };
    auto kid_size = [&](size_t i) { return size_of(forest.boxes[static_cast<size_t>(box.children[i])], settings.margin); };
    const int t = box.lines, centre = p.left + size.centre;
    if (box.children.size() == 1) {
        sheet.line(p.bottom, centre, kid(0).top, centre, t);
        return;
    }
    if (layout.stacked[static_cast<size_t>(b)]) {
        const side_line line = side_line_of(size, settings.branch_position);
        const int col = p.left + line.col;
        const size_t last = box.children.size() - 1;
        sheet.line(p.bottom, col, kid(last).top + kid_size(last).middle, col, t);
        for (size_t i = 0; i <= last; ++i) {
            const int row = kid(i).top + kid_size(i).middle;
            if (line.leftward)
                sheet.line(row, kid(i).right, row, col, t);
            else
                sheet.line(row, col, row, kid(i).left, t);
        }
        return;
    }
    const int bus = p.bottom + settings.line_length + 1;
    const size_t last = box.children.size() - 1;
    sheet.line(p.bottom, centre, bus, centre, t);
    sheet.line(bus, kid(0).left + kid_size(0).centre, bus, kid(last).left + kid_size(last).centre, t);
    for (size_t i = 0; i <= last; ++i) {
        const int drop = kid(i).left + kid_size(i).centre;
        sheet.line(bus, drop, kid(i).top, drop, t);
    }
}

// Spaces inside the border, then each text line where the justification
// puts it in the text area.
void draw_text(const tree_box& box, const placed_box& p, const tree_settings& settings, chart& c) {
    for (int r = p.top + 1; r < p.bottom; ++r)
        std::memset(c.cell(r, p.left + 1), 0x20, static_cast<size_t>(p.right - p.left - 1));
    const int area_left = p.left + 1 + settings.margin, area_width = p.right - p.left - 1 - 2 * settings.margin;
    for (size_t i = 0; i < box.text.size(); ++i) {
        const std::string& line = box.text[i];
        const int room = area_width - static_cast<int>(line.size());
        const int start = area_left + (settings.justification == 0 ? 0 : settings.justification == 2 ? room : room / 2);
        if (!line.empty()) std::memcpy(c.cell(p.top + 1 + static_cast<int>(i), start), line.data(), line.size());
    }
}

}  // namespace

void draw_forest(const tree_forest& forest, const tree_settings& wanted, const tree_layout& layout, chart& c) {
    if (layout.rows <= 0 || layout.cols <= 0) return;
    const tree_settings settings = held_in_range(wanted);
    arm_sheet sheet(layout.top, layout.left, layout.rows, layout.cols);
    for (size_t b = 0; b < forest.boxes.size(); ++b) {
        sheet.border(layout.boxes[b], forest.boxes[b].border);
        if (!forest.boxes[b].children.empty()) draw_family(forest, settings, layout, static_cast<int>(b), sheet);
    }
    sheet.write(c);
    for (size_t b = 0; b < forest.boxes.size(); ++b) draw_text(forest.boxes[b], layout.boxes[b], settings, c);
}
