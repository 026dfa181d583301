// Laying out afresh over many generated charts, judged by the structure
// reader of the tests, which shares nothing with the layout:
// - a drawing of the tree layout comes back cell for cell (random forests
//   of every shape under random settings);
// - a generated untidy org chart, with words and lone boxes strewn over it,
//   keeps every box with its words and its parents, every free word, and
//   has no loose end; every family's subtrees stand exactly the gap apart
//   from their elders at the closest row, every parent is at the middle of
//   its bus or over its only child, every connector has the set length and
//   every line meets its border at the centre. With the default settings it
//   always fits, as the hand drawing did.
// `make test` runs a few hundred; MARVELUX_PROPERTY_CHARTS and
// MARVELUX_PROPERTY_SEED set a longer run (`make property`).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "layout/tree/afresh.h"
#include "layout/tree/tree_layout.h"
#include "support/chart_structure.h"
#include "support/org_chart_generator.h"
#include "support/seeded_runs.h"
#include "support/tree_forests.h"

namespace {

enum { SHARDS = 8 };

// A few hundred in `make test`.
const seeded_run forest_run = property_run_or(240), chart_run = property_run_or(160);

enum { BRANCH = 19, LINE_LENGTH = 14, BOX_GAP = 12, MARGIN = 4, JUSTIFICATION = 16 };

bool same_cells(const chart& a, const chart& b) {
    for (int r = 1; r <= a.rows; ++r)
        for (int col = 1; col <= a.cols; ++col) {
            const uint8_t x = *a.cell(r, col), y = *b.cell(r, col);
            if (x != y && !((x == 0 || x == 0x20) && (y == 0 || y == 0x20))) return false;
        }
    return true;
}

// A tree layout drawing, laid out afresh, is the same drawing.
std::string check_forest(unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int low, int high) { return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1)); };
    chart c = chart::blank(150, 1200);
    c.settings[LINE_LENGTH].value = static_cast<int16_t>(pick(1, 3));
    c.settings[BOX_GAP].value = static_cast<int16_t>(pick(0, 6));
    c.settings[BRANCH].value = static_cast<int16_t>(pick(0, 2));
    c.settings[MARGIN].value = static_cast<int16_t>(pick(0, 3));
    c.settings[JUSTIFICATION].value = static_cast<int16_t>(pick(0, 2));
    random_forest_options options;
    options.max_boxes = pick(1, 3) == 1 ? 10 : 40;
    options.max_depth = 6;
    tree_forest f = random_forest(seed, options);
    // A box alone is no tree: it is kept where it stands, so every tree here has two boxes or more.
    for (int root : f.roots)
        if (f.boxes[static_cast<size_t>(root)].children.empty()) {
            f.boxes[static_cast<size_t>(root)].children.push_back(static_cast<int>(f.boxes.size()));
            f.boxes.push_back({{"only"}, 0, 0, {}});
        }
    const tree_result drawn = lay_out_forest(f, c, pick(1, 4), pick(1, 12));
    if (!drawn.ok) return "";  // too tall for the chart: the tree layout's own test judges that
    chart again = c;
    const afresh_result r = lay_out_afresh(again);
    if (!r.ok) return "refused: " + r.error;
    if (r.kept_trees != 0) return std::to_string(r.kept_trees) + " trees kept as drawn";
    if (!same_cells(c, again))
        return "drawn differently:\n" + chart_text(c, 1, 1, c.rows, c.cols) + "\nbecame\n" +
               chart_text(again, 1, 1, again.rows, again.cols);
    return "";
}

// The words outside boxes, row by row, as a sorted list.
std::vector<std::string> free_words(const cp437_picture& p, const chart_structure& s) {
    std::vector<std::vector<bool>> in_box(p.rows.size());
    for (size_t r = 0; r < p.rows.size(); ++r) in_box[r].assign(p.rows[r].size() + 1, false);
    for (const found_box& b : s.boxes)
        for (int r = b.top; r <= b.bottom && r < static_cast<int>(p.rows.size()); ++r)
            for (int col = b.left; col <= b.right && col < static_cast<int>(in_box[static_cast<size_t>(r)].size()); ++col)
                in_box[static_cast<size_t>(r)][static_cast<size_t>(col)] = true;
    std::vector<std::string> words;
    for (size_t r = 0; r < p.rows.size(); ++r) {
        std::string word;
        for (size_t col = 0; col <= p.rows[r].size(); ++col) {
            const unsigned char code = col < p.rows[r].size() ? static_cast<unsigned char>(p.rows[r][col]) : 0x20;
            const bool letter = code != 0 && code != 0x20 && code != 0xFF && line_arms(code) == 0 && !in_box[r][col];
            if (letter) word.push_back(static_cast<char>(code));
            if (!letter && !word.empty()) {
                words.push_back(word);
                word.clear();
            }
        }
    }
    std::sort(words.begin(), words.end());
    return words;
}

// Every box by its words, with its parents' words.
std::map<std::string, std::set<std::string>> families(const chart_structure& s) {
    std::map<std::string, std::set<std::string>> by_label;
    for (size_t b = 0; b < s.boxes.size(); ++b) {
        std::set<std::string>& parents = by_label[label_of(s.boxes[b])];
        for (int p : s.parents[b]) parents.insert(label_of(s.boxes[static_cast<size_t>(p)]));
    }
    return by_label;
}

void put_text(generated_chart& g, int row, int col, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) g.cells[static_cast<size_t>(row - 1)][static_cast<size_t>(col - 1) + i] = text[i];
}

// Blank cells round the rectangle, one more on every side.
bool blank_around(const generated_chart& g, int top, int left, int bottom, int right) {
    if (top < 2 || left < 2 || bottom >= g.rows || right >= g.cols) return false;
    for (int r = top - 1; r <= bottom + 1; ++r)
        for (int col = left - 1; col <= right + 1; ++col)
            if (chart_cell(g, r, col) != 0x20) return false;
    return true;
}

// Free words and lone boxes where the hand drawing leaves room for them.
void strew(generated_chart& g, std::mt19937& rng) {
    auto pick = [&](int low, int high) { return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1)); };
    const int things = pick(0, 6);
    for (int i = 0; i < things; ++i)
        for (int attempt = 0; attempt < 40; ++attempt) {
            const int row = pick(2, std::max(2, g.rows - 4)), col = pick(2, std::max(2, g.cols - 12));
            if (pick(0, 2)) {
                const std::string word = "note" + std::to_string(i) + " x" + std::to_string(pick(0, 99));
                if (!blank_around(g, row, col, row, col + static_cast<int>(word.size()) - 1)) continue;
                put_text(g, row, col, word);
            } else {
                const std::string name = "solo" + std::to_string(i);
                const int right = col + static_cast<int>(name.size()) + 3;
                if (!blank_around(g, row, col, row + 2, right)) continue;
                put_text(g, row, col, "\xDA" + std::string(name.size() + 2, '\xC4') + "\xBF");
                put_text(g, row + 1, col, "\xB3 " + name + " \xB3");
                put_text(g, row + 2, col, "\xC0" + std::string(name.size() + 2, '\xC4') + "\xD9");
            }
            break;
        }
}

// Where the line down leaves a parent whose children hang on a side line.
bool on_side_line(const chart_tidiness& t, int box) {
    for (const border_line& l : t.lines)
        if (l.box == box && (l.side == 'L' || l.side == 'R')) return true;
    return false;
}

std::string check_chart(unsigned seed) {
    std::mt19937 rng(seed * 2654435761u);
    auto pick = [&](int low, int high) { return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1)); };
    generated_chart g = generate_org_chart(seed);
    strew(g, rng);
    chart c = chart::blank();
    for (int r = 1; r <= g.rows && r <= c.rows; ++r)
        for (int col = 1; col <= g.cols && col <= c.cols; ++col) *c.cell(r, col) = chart_cell(g, r, col);
    const bool own_settings = seed % 2 == 1;
    if (own_settings) {
        c.settings[LINE_LENGTH].value = static_cast<int16_t>(pick(1, 2));
        c.settings[BOX_GAP].value = static_cast<int16_t>(pick(1, 4));
        c.settings[BRANCH].value = static_cast<int16_t>(pick(0, 2));
    }
    const int gap = c.settings[BOX_GAP].value, line_length = c.settings[LINE_LENGTH].value;
    const cp437_picture before_picture = chart_cells(c, 1, 1, c.rows, c.cols);
    const chart_structure before = read_chart_structure(before_picture);
    chart after = c;
    const afresh_result r = lay_out_afresh(after);
    if (!r.ok) {
        if (!same_cells(c, after)) return "a refused layout changed the chart";
        if (own_settings && r.error.find("does not fit") != std::string::npos) return "";
        return "refused: " + r.error;
    }
    if (r.kept_trees != 0) return std::to_string(r.kept_trees) + " trees kept as drawn";
    const cp437_picture picture = chart_cells(after, 1, 1, after.rows, after.cols);
    const chart_structure s = read_chart_structure(picture);
    if (!s.loose_ends.empty()) return "a loose end";
    if (families(s) != families(before)) return "a box, its words or its parents changed";
    if (free_words(picture, s) != free_words(before_picture, before)) return "free words changed";

    const chart_tidiness t = measure_tidiness(picture);
    for (const sibling_gap& sg : t.gaps)
        if (!s.parents[static_cast<size_t>(sg.right_box)].empty() && (sg.elders != gap || sg.pair < gap))
            return label_of(s.boxes[static_cast<size_t>(sg.right_box)]) + " stands " + std::to_string(sg.elders) +
                   " columns from its elders";
    for (const parent_offset& o : t.parents)
        if (o.offset != 0)
            return label_of(s.boxes[static_cast<size_t>(o.box)]) + " is " + std::to_string(o.offset) +
                   " columns off the middle";
    for (const connector& k : t.connectors)
        if (k.cells != line_length) return "a connector of " + std::to_string(k.cells) + " cells";
    std::vector<bool> side_family(s.boxes.size(), false);
    for (size_t b = 0; b < s.boxes.size(); ++b)
        if (on_side_line(t, static_cast<int>(b)))
            for (int p : s.parents[b]) side_family[static_cast<size_t>(p)] = true;
    for (const border_line& l : t.lines)
        if (l.offset != 0 && !(l.side == 'B' && side_family[static_cast<size_t>(l.box)]))
            return label_of(s.boxes[static_cast<size_t>(l.box)]) + ": a line off the centre of its border";
    return "";
}

class AfreshProperty : public ::testing::TestWithParam<int> {};

TEST_P(AfreshProperty, TreeLayoutDrawingsComeBackTheSame) {
    check_seeds(forest_run, GetParam(), SHARDS, "forest", check_forest, 3);
}

TEST_P(AfreshProperty, GeneratedChartsComeOutTidyAndWhole) {
    check_seeds(chart_run, GetParam(), SHARDS, "chart", check_chart);
}

INSTANTIATE_TEST_SUITE_P(Shards, AfreshProperty, ::testing::Range(0, static_cast<int>(SHARDS)));

}  // namespace
