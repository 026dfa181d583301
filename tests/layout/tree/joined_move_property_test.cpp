// The move that keeps the lines joined, over many generated charts: tidy
// drawings of the tree layout and untidy org charts with lines of every
// type. Random boxes, and groups by a random vertical line, take random
// walks of single steps; the judge is the
// structure reader of the tests, which shares nothing with the program:
// - after every step taken, every box is there with its size and words,
//   hangs from the same parents, its brothers and sisters stand in the
//   same order, and no loose line end has come;
// - a refused step leaves every cell as it was;
// - undoing the walk gives the chart back as it was drawn.
// `make test` walks a few hundred steps; MARVELUX_PROPERTY_CHARTS and
// MARVELUX_PROPERTY_SEED set a longer run (`make property`).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/chart_guarantees.h"
#include "layout/tree/joined_move.h"
#include "layout/tree/tree_layout.h"
#include "support/chart_structure.h"
#include "support/org_chart_generator.h"
#include "support/seeded_runs.h"
#include "support/tree_forests.h"
#include "ui/undo_history.h"

namespace {

enum { SHARDS = 8, WALKS = 3, STEPS = 4 };
enum { BOX_GAP = 12, LINE_LENGTH = 14, BRANCH = 19 };

// About 70 charts of three walks of four steps in `make test`.
const seeded_run run = property_run_or(72);

bool blank(unsigned char code) { return code == 0x00 || code == 0x20 || code == 0xFF; }

bool same_picture(const chart& a, const chart& b) {
    for (int r = 1; r <= a.rows; ++r)
        for (int col = 1; col <= a.cols; ++col) {
            const uint8_t x = *a.cell(r, col), y = *b.cell(r, col);
            if (x != y && !(blank(x) && blank(y))) return false;
        }
    return true;
}

// Odd seeds: a tidy drawing of the tree layout, its labels made unique so
// that a box is known by its words. Even seeds: a generated untidy org chart.
chart seeded_chart(unsigned seed) {
    chart c = chart::blank();
    if (seed % 2 == 0) {
        generator_options options;
        options.max_boxes = 40;
        const generated_chart g = generate_org_chart(seed, options);
        for (int r = 1; r <= g.rows && r <= c.rows; ++r)
            for (int col = 1; col <= g.cols && col <= c.cols; ++col) *c.cell(r, col) = chart_cell(g, r, col);
        return c;
    }
    std::mt19937 rng(seed);
    auto pick = [&](int low, int high) { return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1)); };
    c.settings[LINE_LENGTH].value = static_cast<int16_t>(pick(1, 3));
    c.settings[BOX_GAP].value = static_cast<int16_t>(pick(1, 4));
    c.settings[BRANCH].value = static_cast<int16_t>(pick(0, 2));
    random_forest_options options;
    options.max_boxes = 30;
    tree_forest f = random_forest(seed, options);
    for (size_t i = 0; i < f.boxes.size(); ++i) f.boxes[i].text[0] = "n" + std::to_string(i);
    lay_out_forest(f, c, 3, 3);
    return c;
}

// Whether a box hangs by its top border: a line leaves it upward.
bool hangs_by_top(const cp437_picture& p, const found_box& b) {
    if (b.top == 0) return false;
    for (int col = b.left + 1; col < b.right; ++col)
        if ((line_arms(static_cast<unsigned char>(p.rows[static_cast<size_t>(b.top)][static_cast<size_t>(col)])) & 1) &&
            (line_arms(static_cast<unsigned char>(p.rows[static_cast<size_t>(b.top - 1)][static_cast<size_t>(col)])) & 4))
            return true;
    return false;
}

// What the move must keep, by box: its size and words, and its parents and
// its place among its brothers and sisters (those on a bus from left to
// right, those on side lines from top to bottom), all by label.
struct family_reading {
    std::vector<std::string> boxes;                           // sorted
    std::map<std::string, std::vector<std::string>> parents;  // sorted labels
    std::map<std::string, std::vector<std::string>> children;  // in order
    size_t loose_ends = 0;
};

family_reading read_families(const chart& c) {
    const cp437_picture p = grid_as_picture(c);
    const chart_structure s = read_chart_structure(p);
    family_reading f;
    f.loose_ends = s.loose_ends.size();
    std::map<std::string, std::vector<int>> kids;
    for (size_t b = 0; b < s.boxes.size(); ++b) {
        const found_box& box = s.boxes[b];
        std::string key = label_of(box) + " " + std::to_string(box.bottom - box.top) + "x" +
                          std::to_string(box.right - box.left);
        for (const std::string& row : box.words_by_row) key += "|" + row;
        f.boxes.push_back(key);
        std::vector<std::string>& parents = f.parents[label_of(box)];
        for (int parent : s.parents[b]) {
            parents.push_back(label_of(s.boxes[static_cast<size_t>(parent)]));
            kids[label_of(s.boxes[static_cast<size_t>(parent)])].push_back(static_cast<int>(b));
        }
        std::sort(parents.begin(), parents.end());
    }
    std::sort(f.boxes.begin(), f.boxes.end());
    for (auto& [parent, ids] : kids) {
        std::vector<int> on_bus, on_side;
        for (int id : ids) (hangs_by_top(p, s.boxes[static_cast<size_t>(id)]) ? on_bus : on_side).push_back(id);
        auto at = [&](int id) { return s.boxes[static_cast<size_t>(id)]; };
        std::sort(on_bus.begin(), on_bus.end(), [&](int a, int b) { return at(a).left < at(b).left; });
        std::sort(on_side.begin(), on_side.end(), [&](int a, int b) { return at(a).top < at(b).top; });
        std::vector<std::string>& order = f.children[parent];
        for (int id : on_bus) order.push_back(label_of(at(id)));
        order.push_back("|");
        for (int id : on_side) order.push_back(label_of(at(id)));
    }
    return f;
}

std::string differences(const family_reading& before, const family_reading& after) {
    if (after.boxes != before.boxes) return "a box or its words changed";
    if (after.parents != before.parents) return "a box hangs from other boxes";
    if (after.children != before.children) return "brothers and sisters changed places";
    if (after.loose_ends > before.loose_ends) return "a loose end";
    return "";
}

// The chart's cells (row and column from 1) of vertical lines outside boxes.
std::vector<std::pair<int, int>> vertical_line_cells(const chart& c, const chart_structure& s) {
    std::vector<std::pair<int, int>> cells;
    for (int r = 1; r <= c.rows; ++r)
        for (int col = 1; col <= c.cols; ++col) {
            if (line_arms(*c.cell(r, col)) != (1u | 4u)) continue;
            const bool on_box = std::any_of(s.boxes.begin(), s.boxes.end(), [&](const found_box& b) {
                return b.top + 1 <= r && r <= b.bottom + 1 && b.left + 1 <= col && col <= b.right + 1;
            });
            if (!on_box) cells.push_back({r, col});
        }
    return cells;
}

struct walk_count {
    int steps = 0, taken = 0;
};

std::string check_chart(unsigned seed, walk_count& count) {
    const chart drawn = seeded_chart(seed);
    const family_reading before = read_families(drawn);
    if (before.boxes.empty()) return "";
    const chart_structure boxes = read_chart_structure(grid_as_picture(drawn));
    chart c = drawn;
    undo_history history;
    history.reset(c);
    std::mt19937 rng(seed * 2654435761u);
    const std::vector<std::pair<int, int>> lines = vertical_line_cells(drawn, boxes);
    for (int walk = 0; walk < WALKS; ++walk) {
        // Boxes, and now and then a group by a vertical line.
        const bool group = walk == WALKS - 1 && !lines.empty();
        const found_box& box = boxes.boxes[rng() % boxes.boxes.size()];
        // Inside the box, on its first row of words; the chart reader counts rows from 1.
        int row = box.top + 2, col = box.left + 2;
        std::string what = label_of(box);
        if (group) {
            const std::pair<int, int> at = lines[rng() % lines.size()];
            row = at.first;
            col = at.second;
            what = "the group below " + std::to_string(row) + "," + std::to_string(col);
        }
        for (int step = 0; step < STEPS; ++step) {
            const int direction = static_cast<int>(rng() % 4);
            const chart was = c;
            const joined_move move = move_keeping_lines(c, row, col, direction);
            ++count.steps;
            if (move.result != JOINED_MOVED) {
                if (!same_picture(was, c)) return "a refused step changed the chart";
                continue;
            }
            ++count.taken;
            if (same_picture(was, c)) return "a step taken changed nothing";
            const std::string broken = differences(before, read_families(c));
            if (!broken.empty())
                return broken + " after moving " + what + " " + "URDL"[direction] + ":\n" +
                       chart_text(was, 1, 1, was.rows, was.cols) + "\nbecame\n" + chart_text(c, 1, 1, c.rows, c.cols);
            row += direction == DIR_UP ? -1 : direction == DIR_DOWN ? 1 : 0;
            col += direction == DIR_LEFT ? -1 : direction == DIR_RIGHT ? 1 : 0;
        }
    }
    view_state at = {};
    history.record(c, at, at);
    history.undo(c, at);
    if (!same_picture(drawn, c)) return "undo did not give the chart back";
    return "";
}

class JoinedMoveProperty : public ::testing::TestWithParam<int> {};

TEST_P(JoinedMoveProperty, RandomWalksKeepEveryTreeWhole) {
    walk_count count;
    check_seeds(run, GetParam(), SHARDS, "chart", [&](unsigned seed) { return check_chart(seed, count); });
    // Most steps are taken: a walk that is refused everywhere proves nothing.
    EXPECT_GT(count.taken * 4, count.steps) << count.taken << " of " << count.steps << " steps taken";
}

INSTANTIATE_TEST_SUITE_P(Shards, JoinedMoveProperty, ::testing::Range(0, static_cast<int>(SHARDS)));

}  // namespace
