// The tree layout's entry points: the forest checked, placed by its
// contours with buses or side lines chosen per family, and drawn. See
// tree_layout.h.
#include "layout/tree/tree_layout.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "chart/grid.h"
#include "chart/settings.h"
#include "layout/tree/tree_choice.h"
#include "layout/tree/tree_placement.h"

namespace {

// The Make Pretty entries of the settings table, and the range each one
// is held in whatever a chart file says.
enum { MP_BOX_GAP = 12, MP_LINE_LENGTH = 14, MP_JUSTIFY_TEXT = 15, MP_JUSTIFICATION = 16, MP_BRANCH_POSITION = 19 };

// The value is held first in the entry's own range, then in the caller's. A value of 40 with an
// entry range of 1 to 20 and a caller's range of 1 to 10 becomes 20, then 10.
int setting(const chart& c, int entry, int low, int high) {
    const setting_entry& e = c.settings[entry];
    int value = e.value;
    // std::clamp is undefined when the low bound exceeds the high one, so an entry with its range
    // reversed skips this step.
    if (e.minimum <= e.maximum) value = std::clamp<int>(value, e.minimum, e.maximum);
    return std::clamp(value, low, high);
}

std::string box_error(size_t b, const std::string& what) { return "box " + std::to_string(b) + ": " + what; }

// Text a box can hold: no line characters (they would break its border's
// reading), no control codes, no blank codes but the space.
bool text_code(uint8_t code) {
    if (code == 0x20) return true;
    return code > 0x20 && code != 0xFF && (char_class[code] & CC_TEXT) && !(char_class[code] & ARMS_MASK);
}

// Returns the first thing wrong with the box, or an empty string. Boxes are numbered from 0 in the
// messages, text lines from 1.
std::string check_box(const tree_box& box, size_t b, size_t count) {
    if (box.border < 0 || box.border > 2) return box_error(b, "box type " + std::to_string(box.border) + " is not 0-2");
    if (box.lines < 0 || box.lines > 2) return box_error(b, "line type " + std::to_string(box.lines) + " is not 0-2");
    bool room = false;
    for (size_t i = 0; i < box.text.size(); ++i)
        for (char ch : box.text[i]) {
            // char may be signed; without the cast, codes from 0x80 up could turn negative and
            // index char_class out of bounds.
            const uint8_t code = static_cast<uint8_t>(ch);
            if (!text_code(code)) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02X", code);
                return box_error(b, "text line " + std::to_string(i + 1) + " holds code " + hex + ", which is no text");
            }
            // Any accepted character counts, even a space, so only a box with no lines or with
            // nothing but empty lines is refused below.
            room = true;
        }
    // A blank box keeps its place by the blanks of its text.
    if (!room) return box_error(b, "no text");
    // check_forest uses these indexes unchecked to count parents and to walk the trees.
    for (int k : box.children)
        if (k < 0 || static_cast<size_t>(k) >= count) return box_error(b, "child " + std::to_string(k) + " is no box");
    return "";
}

// "" and every box with its children before it, or what is wrong.
std::string check_forest(const tree_forest& forest, std::vector<int>& post_order) {
    const size_t count = forest.boxes.size();
    // Counts how often each box is named, as a child or as a root. A box that is both a root and a
    // child therefore counts 2 and is refused.
    std::vector<int> hangs(count, 0);
    for (size_t b = 0; b < count; ++b) {
        std::string wrong = check_box(forest.boxes[b], b, count);
        if (!wrong.empty()) return wrong;
        for (int k : forest.boxes[b].children) ++hangs[static_cast<size_t>(k)];
    }
    for (int r : forest.roots) {
        if (r < 0 || static_cast<size_t>(r) >= count) return "root " + std::to_string(r) + " is no box";
        ++hangs[static_cast<size_t>(r)];
    }
    // This has to precede the walk, which relies on it to end: a ring reachable from a root would
    // contain a box named twice.
    for (size_t b = 0; b < count; ++b)
        if (hangs[b] > 1) return box_error(b, "it is in the forest " + std::to_string(hangs[b]) + " times");
    // With every box in once, the boxes the roots do not reach hang in a ring.
    post_order.clear();
    post_order.reserve(count);
    // An explicit stack, so that a very deep tree cannot exhaust the call stack. For box 0 with
    // children 1 and 2 the order comes out as 1, 2, 0.
    std::vector<std::pair<int, size_t>> path;  // a box and how many of its children are done
    for (int r : forest.roots) {
        path.push_back({r, 0});
        while (!path.empty()) {
            auto& [b, done] = path.back();
            const std::vector<int>& kids = forest.boxes[static_cast<size_t>(b)].children;
            if (done < kids.size()) {
                // done is advanced before the push, which may move the vector and leave b and done
                // dangling; the continue fetches them afresh.
                path.push_back({kids[done++], 0});
                continue;
            }
            post_order.push_back(b);
            path.pop_back();
        }
    }
    // No box can appear twice in the post order by now, so equal sizes mean that every box was
    // reached.
    if (post_order.size() < count) {
        std::vector<bool> placed(count, false);
        for (int b : post_order) placed[static_cast<size_t>(b)] = true;
        for (size_t b = 0; b < count; ++b)
            if (!placed[b]) return box_error(b, hangs[b] ? "it hangs below itself" : "it is in no tree");
    }
    return "";
}

// ok keeps its default of false and the layout stays empty, so callers get either an error or a
// placement.
tree_result failure(std::string error) {
    tree_result result;
    result.error = std::move(error);
    return result;
}

}  // namespace

// Exposes the very rule check_box applies, so text filtered with it is not refused later for its
// codes.
bool tree_text_code(uint8_t code) { return text_code(code); }

tree_settings tree_settings_of(const chart& c) {
    tree_settings s;
    // These limits match those of held_in_range, which place_forest and draw_forest apply again;
    // change both together.
    s.line_length = setting(c, MP_LINE_LENGTH, 1, 10);
    s.box_gap = setting(c, MP_BOX_GAP, 0, 10);
    s.branch_position = setting(c, MP_BRANCH_POSITION, 0, 2);
    s.margin = setting(c, SET_BOX_MARGIN, 0, 5);
    s.justification =
        setting(c, MP_JUSTIFY_TEXT, 0, 1) ? setting(c, MP_JUSTIFICATION, 0, 2) : setting(c, SET_BOX_JUSTIFY, 0, 2);
    return s;
}

// The forest is checked first, because the placer indexes boxes by child and needs children before
// their parents in the post order.
tree_result place_forest(const tree_forest& forest, const tree_settings& settings, int top, int left, int rows,
                         int cols) {
    std::vector<int> post_order;
    std::string wrong = check_forest(forest, post_order);
    if (!wrong.empty()) return failure(wrong);
    if (top < 1 || left < 1 || top > rows || left > cols)
        return failure("row " + std::to_string(top) + ", column " + std::to_string(left) + " is outside the chart");
    // The first row and column count as room: 25 rows from row 3 leave 25 - 3 + 1 = 23.
    const int room_rows = rows - top + 1, room_cols = cols - left + 1;
    tree_placer placer(forest, held_in_range(settings), std::move(post_order), room_cols);
    const std::vector<bool> stacked = choose_side_lines(placer, room_cols, room_rows);
    placement at;
    // place packs everything again with the final choice, so the positions do not depend on which
    // choice was measured last.
    placer.place(stacked, at);
    // The choice of side lines fits the room only if it can, so the final size still has to be
    // tested.
    if (at.rows > room_rows || at.cols > room_cols)
        return failure("the chart does not fit: it needs " + std::to_string(at.rows) + " rows and " +
                       std::to_string(at.cols) + " columns, and from row " + std::to_string(top) + ", column " +
                       std::to_string(left) + " there are " + std::to_string(room_rows) + " rows and " +
                       std::to_string(room_cols) + " columns");
    tree_result result;
    result.ok = true;
    tree_layout& layout = result.layout;
    layout.top = top;
    layout.left = left;
    layout.rows = at.rows;
    layout.cols = at.cols;
    // draw_forest reads this to draw each family with the same kind of line it was placed for.
    layout.stacked = stacked;
    layout.boxes.resize(forest.boxes.size());
    for (size_t b = 0; b < forest.boxes.size(); ++b) {
        const box_size& size = placer.size(static_cast<int>(b));
        placed_box& p = layout.boxes[b];
        // Placement counts from 0 and the chart from 1, so adding top and left converts directly.
        // Bottom and right are inclusive: a box 3 high at row 3 ends at row 5.
        p.top = top + at.row[b];
        p.left = left + at.col[b];
        p.bottom = p.top + size.h - 1;
        p.right = p.left + size.w - 1;
    }
    return result;
}

// Placing and drawing get the same settings, since the drawing derives its lines and text
// positions from them again. The chart is only written once the placement has succeeded.
tree_result lay_out_forest(const tree_forest& forest, chart& c, int top, int left) {
    if (!c.has_cells()) return failure("the chart has no cells");
    const tree_settings settings = tree_settings_of(c);
    tree_result result = place_forest(forest, settings, top, left, c.rows, c.cols);
    if (result.ok) draw_forest(forest, settings, result.layout, c);
    return result;
}
