// The tree layout's guarantees over many generated forests, judged by the
// structure reader of the tests, which shares nothing with the layout:
// every box drawn with its text and its size, under its own parent, where
// the layout says it is; no loose end; neighbouring subtrees exactly the
// gap apart at their closest row; every parent at the middle of its bus or
// over its only child; every connector of the set length; every line at
// the centre of its border, or where the branch setting puts a side line;
// the drawing as large as reported. Random forests of every shape come
// with random settings; the orgs of generated untidy charts (up to 160
// people with two-line labels) must also fit the grid. `make test` runs a
// few hundred of each; MARVELUX_PROPERTY_CHARTS and MARVELUX_PROPERTY_SEED
// set a longer run (`make property`).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "layout/tree/tree_layout.h"
#include "support/chart_structure.h"
#include "support/org_chart_generator.h"
#include "support/seeded_runs.h"
#include "support/tree_forests.h"

namespace {

// Seeds are dealt round the shards, so ctest runs them side by side.
enum { SHARDS = 8 };

// Random forests with random settings, and orgs of generated charts with the default ones.
const seeded_run forest_run = property_run_or(320), org_run = property_run_or(64);

enum { BRANCH = 19, LINE_LENGTH = 14, BOX_GAP = 12, MARGIN = 4, JUSTIFICATION = 16 };

struct look {
    int line_length = 1, gap = 3, branch = 1, margin = 1;
};

look look_of(const chart& c) {
    return {c.settings[LINE_LENGTH].value, c.settings[BOX_GAP].value, c.settings[BRANCH].value, c.settings[MARGIN].value};
}

int text_width(const tree_box& b) {
    size_t w = 0;
    for (const std::string& line : b.text) w = std::max(w, line.size());
    return static_cast<int>(w);
}

bool leaf_family(const tree_forest& f, const tree_box& b) {
    return b.children.size() >= 2 && std::all_of(b.children.begin(), b.children.end(), [&](int k) {
               return f.boxes[static_cast<size_t>(k)].children.empty();
           });
}

// Where the line down from a stacked parent must leave its bottom border,
// from the centre: the branch setting's place when the leaves keep Make
// Pretty from centring it, else the centre.
int side_line_offset(int width, int branch) {
    const int centre = 1 + (width - 3) / 2;
    if (branch == 0 && centre >= 4) return 2 - centre;
    if (branch == 2 && width - 5 >= centre) return width - 3 - centre;
    return 0;
}

// "" when the drawing of f in c, as r reports it, keeps every guarantee;
// else what broke.
std::string broken(const tree_forest& f, const chart& c, const tree_result& r) {
    const look l = look_of(c);
    // The reader reads the drawing and two columns more; past them the
    // chart must be as blank as it was.
    const int last_col = std::min(c.cols, r.layout.left + r.layout.cols + 1);
    for (int row = 1; row <= c.rows; ++row)
        for (int col = last_col + 1; col <= c.cols; ++col)
            if (*c.cell(row, col) != 0) return "a cell drawn right of the drawing";
    const cp437_picture picture = chart_cells(c, 1, 1, c.rows, last_col);
    const chart_structure s = read_chart_structure(picture);
    const chart_tidiness t = measure_tidiness(picture);
    const size_t n = f.boxes.size();
    if (s.boxes.size() != n) return "the reader finds " + std::to_string(s.boxes.size()) + " boxes of " + std::to_string(n);
    if (!s.loose_ends.empty())
        return "a loose end at " + std::to_string(s.loose_ends[0].first + 1) + "," + std::to_string(s.loose_ends[0].second + 1);

    // Each forest box is the reader's box at the place reported.
    std::map<std::pair<int, int>, int> found;  // chart top, left -> reader's box
    for (size_t i = 0; i < s.boxes.size(); ++i) found[{s.boxes[i].top + 1, s.boxes[i].left + 1}] = static_cast<int>(i);
    std::vector<int> reader_box(n), forest_box(n), parent(n, -1);
    for (size_t b = 0; b < n; ++b)
        for (int k : f.boxes[b].children) parent[static_cast<size_t>(k)] = static_cast<int>(b);
    for (size_t b = 0; b < n; ++b) {
        const placed_box& p = r.layout.boxes[b];
        auto it = found.find({p.top, p.left});
        const std::string name = "box " + std::to_string(b);
        if (it == found.end()) return name + " is not where the layout says";
        const found_box& x = s.boxes[static_cast<size_t>(it->second)];
        if (x.bottom + 1 != p.bottom || x.right + 1 != p.right) return name + " is not the size the layout says";
        if (x.right - x.left + 1 != text_width(f.boxes[b]) + 2 + 2 * l.margin ||
            x.bottom - x.top + 1 != static_cast<int>(f.boxes[b].text.size()) + 2)
            return name + " is not as large as its text and margin make it";
        if (x.words_by_row != f.boxes[b].text) return name + " does not hold its text";
        reader_box[b] = it->second;
        forest_box[static_cast<size_t>(it->second)] = static_cast<int>(b);
    }
    for (size_t b = 0; b < n; ++b) {
        std::vector<int> want;
        if (parent[b] >= 0) want.push_back(reader_box[static_cast<size_t>(parent[b])]);
        if (s.parents[static_cast<size_t>(reader_box[b])] != want) return "box " + std::to_string(b) + " hangs wrong";
    }

    // What the families make: connectors, bus gaps, parents over the middle, lines.
    int connectors = 0, bus_gaps = 0, offsets = 0;
    std::map<int, int> bottom_line;  // reader's box -> offset wanted for its line down
    std::map<int, char> side;        // reader's box of a stacked leaf -> the side its branch enters
    for (size_t b = 0; b < n; ++b) {
        const tree_box& box = f.boxes[b];
        if (box.children.empty()) continue;
        const bool stacked = r.layout.stacked[b];
        if (stacked && !leaf_family(f, box)) return "box " + std::to_string(b) + " stacks a family that is no family of leaves";
        ++connectors;
        if (!stacked) {
            connectors += static_cast<int>(box.children.size());
            bus_gaps += static_cast<int>(box.children.size()) - 1;
            ++offsets;
            bottom_line[reader_box[b]] = 0;
            continue;
        }
        const int width = text_width(box) + 2 + 2 * l.margin;
        const int offset = side_line_offset(width, l.branch);
        bottom_line[reader_box[b]] = offset;
        const char leaves_side = l.branch == 2 && offset != 0 ? 'R' : 'L';
        for (int k : box.children) side[reader_box[static_cast<size_t>(k)]] = leaves_side;
    }
    if (static_cast<int>(t.connectors.size()) != connectors) return "connectors missing or too many";
    for (const connector& k : t.connectors)
        if (k.cells != l.line_length)
            return "a connector of " + std::to_string(k.cells) + " cells at box " +
                   std::to_string(forest_box[static_cast<size_t>(k.box)]);
    if (static_cast<int>(t.parents.size()) != offsets) return "parents missing over their buses or children";
    for (const parent_offset& o : t.parents)
        if (o.offset != 0)
            return "box " + std::to_string(forest_box[static_cast<size_t>(o.box)]) + " is " +
                   std::to_string(o.offset) + " columns off the middle of its children's line";
    int family_gaps = 0;
    for (const sibling_gap& g : t.gaps) {
        family_gaps += parent[static_cast<size_t>(forest_box[static_cast<size_t>(g.right_box)])] >= 0;
        if (g.elders != l.gap || g.pair < l.gap)
            return "box " + std::to_string(forest_box[static_cast<size_t>(g.right_box)]) + " stands " +
                   std::to_string(g.elders) + " columns from its elders and " + std::to_string(g.pair) +
                   " from its neighbour";
    }
    if (family_gaps != bus_gaps) return "sibling subtrees side by side missing from the gaps";
    // Trees whose tops are on one row stand side by side.
    std::vector<std::pair<int, int>> root_places;
    for (int root : f.roots) root_places.push_back({r.layout.boxes[static_cast<size_t>(root)].top, 0});
    std::sort(root_places.begin(), root_places.end());
    int tree_gaps = 0;
    for (size_t i = 1; i < root_places.size(); ++i) tree_gaps += root_places[i].first == root_places[i - 1].first;
    if (static_cast<int>(t.gaps.size()) - family_gaps != tree_gaps) return "trees side by side missing from the gaps";

    for (const border_line& line : t.lines) {
        const std::string name = "box " + std::to_string(forest_box[static_cast<size_t>(line.box)]);
        if (line.side == 'B') {
            auto it = bottom_line.find(line.box);
            if (it == bottom_line.end() || it->second != line.offset) return name + ": its line down is off its place";
        } else if (line.side == 'T') {
            if (line.offset != 0 || side.count(line.box)) return name + ": its line from above is off the centre";
        } else {
            auto it = side.find(line.box);
            if (it == side.end() || it->second != line.side || line.offset != 0)
                return name + ": a side line off the middle or on the wrong side";
        }
    }

    if (n > 0 && (t.top + 1 != r.layout.top || t.left + 1 != r.layout.left || t.height() != r.layout.rows ||
                  t.width() != r.layout.cols))
        return "the drawing is not as large as reported";
    return "";
}

// The rows of the lowest drawing the tidy shapes allow, the trees side by
// side: a box's subtree under a bus is its box, two connectors and the bus,
// and its tallest child's subtree; under an only child one connector; a
// stack of leaves starts with the first leaf's middle row a connector below
// the parent (if the leaf's top stays below the parent) and puts a blank
// row between leaves. Each family of leaves takes the lower one.
int lowest_rows(const tree_forest& f, const look& l, int b) {
    const tree_box& box = f.boxes[static_cast<size_t>(b)];
    const int h = static_cast<int>(box.text.size()) + 2, g = l.line_length;
    if (box.children.empty()) return h;
    int tallest = 0;
    for (int k : box.children) tallest = std::max(tallest, lowest_rows(f, l, k));
    if (box.children.size() == 1) return h + g + tallest;
    int rows = h + 2 * g + 1 + tallest;
    const int first_middle = 1 + (static_cast<int>(f.boxes[static_cast<size_t>(box.children[0])].text.size()) - 1) / 2;
    if (leaf_family(f, box) && first_middle <= g) {
        int stack = h + g - first_middle - 1;
        for (int k : box.children) stack += static_cast<int>(f.boxes[static_cast<size_t>(k)].text.size()) + 2 + 1;
        rows = std::min(rows, stack);
    }
    return rows;
}

bool blank_chart(const chart& c) {
    return std::all_of(c.cells.begin(), c.cells.end(), [](uint8_t code) { return code == 0; });
}

// A random forest under random settings at a random origin, in a chart
// far wider than the grid, so that only its height can keep it out: it is
// refused exactly when its lowest drawing is too tall.
std::string check_forest(unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int low, int high) { return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1)); };
    chart c = chart::blank(150, 3000);
    const int line_length = pick(0, 4) ? pick(1, 3) : pick(4, 10);
    c.settings[LINE_LENGTH].value = static_cast<int16_t>(line_length);
    c.settings[BOX_GAP].value = static_cast<int16_t>(pick(0, 10));
    c.settings[BRANCH].value = static_cast<int16_t>(pick(0, 2));
    c.settings[MARGIN].value = static_cast<int16_t>(pick(0, 5));
    c.settings[JUSTIFICATION].value = static_cast<int16_t>(pick(0, 2));
    random_forest_options options;
    options.max_boxes = pick(1, 4) == 1 ? 12 : 60;
    // Deep enough for as many levels as the grid holds on buses, and now
    // and then long chains, deeper than it holds.
    options.max_depth = 146 / (5 + 2 * line_length);
    if (pick(1, 8) == 1) {
        options.max_depth = 45;
        options.only_child = 90;
    }
    const tree_forest f = random_forest(seed, options);
    const int top = pick(1, 4), left = pick(1, 12);
    const tree_result r = lay_out_forest(f, c, top, left);
    int lowest = 0;
    for (int root : f.roots) lowest = std::max(lowest, lowest_rows(f, look_of(c), root));
    const bool fits = lowest <= c.rows - top + 1;
    if (!r.ok) {
        if (!blank_chart(c)) return "a failed layout drew into the chart";
        return fits ? "refused, though a drawing " + std::to_string(lowest) + " rows high fits: " + r.error : "";
    }
    if (!fits) return "drawn, though its lowest drawing is " + std::to_string(lowest) + " rows high";
    if (r.layout.top != top || r.layout.left != left) return "not drawn at its origin";
    return broken(f, c, r);
}

// The org of a generated chart of up to 160 people fits the grid.
std::string check_org(unsigned seed) {
    const generated_chart g = generate_org_chart(seed);
    const tree_forest f = forest_of(g);
    chart c = chart::blank();
    const tree_result r = lay_out_forest(f, c, 1, 1);
    if (!r.ok) return "an org of " + std::to_string(f.boxes.size()) + " does not fit: " + r.error;
    return broken(f, c, r);
}

class TreeLayoutProperty : public ::testing::TestWithParam<int> {};

TEST_P(TreeLayoutProperty, RandomForestsAreDrawnTidy) {
    check_seeds(forest_run, GetParam(), SHARDS, "forest", check_forest);
}

TEST_P(TreeLayoutProperty, OrgsOfUpTo160FitTheGridTidy) { check_seeds(org_run, GetParam(), SHARDS, "org", check_org); }

INSTANTIATE_TEST_SUITE_P(Shards, TreeLayoutProperty, ::testing::Range(0, static_cast<int>(SHARDS)));

}  // namespace
