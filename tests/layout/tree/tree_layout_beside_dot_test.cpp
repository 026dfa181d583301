// The tree layout beside Graphviz dot on the same trees: the orgs of
// generated charts of 10, 25, 50, 100 and 160 boxes, three of each size,
// drawn by both with the same box sizes and gaps. Ours must be narrower,
// counted in box widths (the drawing's width over the mean box width, so
// that the units of the two drop out), both as a whole and tree by tree
// (ours puts trees in rows when they are too many for the chart's width,
// dot puts them all side by side), and every parent of ours must stand
// at the middle of its children as the structure reader measures our
// drawing; dot's offsets from the middle are reported beside. The table
// goes to standard output and into the test's properties. dot must be
// installed (tools/setup-deps test installs it): without it the test fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "layout/tree/tree_layout.h"
#include "support/chart_structure.h"
#include "support/dot_layout.h"
#include "support/sized_orgs.h"
#include "support/tree_forests.h"

namespace {

namespace fs = std::filesystem;

// One drawing measured: its width in box widths and its parents' offsets
// from the middle of their children (first and last), in box widths and
// in columns.
struct measures {
    double width = 0;  // in box widths
    double trees = 0;  // each tree's width, from its leftmost box to its rightmost, added up, in box widths
    int tree_rows = 0;  // rows of trees: trees whose tops are on one row are in one
    int parents = 0;
    double worst = 0, total = 0;  // of |offset|, in box widths
    double worst_columns = 0;
};

void add_offset(measures& m, double columns, double box_width) {
    const double off = std::fabs(columns);
    ++m.parents;
    m.worst_columns = std::max(m.worst_columns, off);
    m.worst = std::max(m.worst, off / box_width);
    m.total += off / box_width;
}

// Each tree's width, from the left of its leftmost box to the right of its
// rightmost, added up: boxes given by their tree (the index of its root)
// and their left and right edges.
double tree_widths(const std::vector<size_t>& root, const std::vector<double>& left, const std::vector<double>& right) {
    std::vector<double> lo(root.size(), 1e300), hi(root.size(), -1e300);
    for (size_t b = 0; b < root.size(); ++b) {
        lo[root[b]] = std::min(lo[root[b]], left[b]);
        hi[root[b]] = std::max(hi[root[b]], right[b]);
    }
    double total = 0;
    for (size_t b = 0; b < root.size(); ++b)
        if (root[b] == b) total += hi[b] - lo[b];
    return total;
}

// The root of each box, by its parent (-1 for a root), parents first or not.
std::vector<size_t> roots_by_parent(const std::vector<int>& parent) {
    std::vector<size_t> root(parent.size());
    for (size_t b = 0; b < parent.size(); ++b) {
        size_t r = b;
        for (size_t steps = 0; parent[r] >= 0 && steps <= parent.size(); ++steps) r = static_cast<size_t>(parent[r]);
        root[b] = r;
    }
    return root;
}

// Ours, read back from the chart it was drawn into by the structure reader,
// which shares nothing with the layout.
measures measure_ours(const tree_forest& f) {
    measures m;
    chart c = chart::blank();
    const tree_result r = lay_out_forest(f, c, 1, 1);
    EXPECT_TRUE(r.ok) << r.error;
    if (!r.ok) return m;
    const cp437_picture picture =
        chart_cells(c, 1, 1, r.layout.top + r.layout.rows - 1, std::min(c.cols, r.layout.left + r.layout.cols + 1));
    const chart_structure s = read_chart_structure(picture);
    EXPECT_EQ(s.boxes.size(), f.boxes.size()) << "the reader does not find every box";
    if (s.boxes.empty()) return m;
    double box_widths = 0;
    for (const found_box& b : s.boxes) box_widths += b.right - b.left + 1;
    const double box_width = box_widths / static_cast<double>(s.boxes.size());
    const chart_tidiness t = measure_tidiness(picture);
    m.width = t.width() / box_width;
    std::vector<int> parent(s.boxes.size(), -1);
    std::vector<double> left, right;
    std::vector<int> tops;
    for (size_t b = 0; b < s.boxes.size(); ++b) {
        if (s.parents[b].size() == 1) parent[b] = s.parents[b][0];
        EXPECT_LE(s.parents[b].size(), 1u) << "a box of ours with two parents";
        left.push_back(s.boxes[b].left);
        right.push_back(s.boxes[b].right + 1);
        if (s.parents[b].empty()) tops.push_back(s.boxes[b].top);
    }
    m.trees = tree_widths(roots_by_parent(parent), left, right) / box_width;
    std::sort(tops.begin(), tops.end());
    m.tree_rows = static_cast<int>(std::unique(tops.begin(), tops.end()) - tops.begin());
    // Every family on a bus or an only child has its parent measured; a
    // family of leaves on a side line has no middle to be at.
    int measured = 0;
    for (size_t b = 0; b < f.boxes.size(); ++b) measured += !f.boxes[b].children.empty() && !r.layout.stacked[b];
    EXPECT_EQ(static_cast<int>(t.parents.size()), measured) << "parents the reader did not measure";
    for (const parent_offset& p : t.parents) {
        EXPECT_EQ(p.offset, 0) << "a parent of ours " << p.offset << " columns off the middle of its children";
        add_offset(m, p.offset, box_width);
    }
    return m;
}

// dot's, from its plain output of the forest written as DOT in folder.
measures measure_dot(const tree_forest& f, const tree_settings& settings, const std::string& dot,
                     const fs::path& folder, const std::string& name) {
    measures m;
    const fs::path file = folder / (name + ".dot");
    std::ofstream(file) << forest_as_dot(f, settings);
    std::string plain, error;
    if (!run_dot_plain(dot, file.string(), plain, error)) {
        ADD_FAILURE() << error;
        return m;
    }
    dot_drawing d;
    if (!read_dot_plain(plain, d, error)) {
        ADD_FAILURE() << file << ": " << error << "\n" << plain;
        return m;
    }
    EXPECT_EQ(d.scale, 1.0);
    EXPECT_EQ(d.nodes.size(), f.boxes.size());
    // Each box is its node, as wide and as high as ours (dot keeps whole
    // points, and a cell is whole points).
    std::vector<const dot_node*> node(f.boxes.size(), nullptr);
    for (const dot_node& n : d.nodes) {
        const bool named = n.name.size() >= 2 && n.name[0] == 'n' &&
                           n.name.find_first_not_of("0123456789", 1) == std::string::npos;
        const size_t b = named ? std::stoul(n.name.substr(1)) : f.boxes.size();
        if (b >= f.boxes.size() || node[b]) {
            ADD_FAILURE() << "a node dot was not given: " << n.name;
            return m;
        }
        node[b] = &n;
        EXPECT_EQ(n.label, dot_label(f.boxes[b])) << n.name;
        EXPECT_NEAR(n.width, box_columns(f.boxes[b], settings) * DOT_CELL_WIDTH, 1e-3) << n.name;
        EXPECT_NEAR(n.height, box_rows(f.boxes[b]) * DOT_CELL_HEIGHT, 1e-3) << n.name;
    }
    if (std::count(node.begin(), node.end(), nullptr) > 0) {
        ADD_FAILURE() << "boxes dot left out";
        return m;
    }
    double widths = 0;
    for (const dot_node& n : d.nodes) widths += n.width;
    const double box_width = widths / static_cast<double>(d.nodes.size());
    m.width = d.width / box_width;
    std::vector<int> parent(f.boxes.size(), -1);
    std::vector<double> left, right;
    for (size_t b = 0; b < f.boxes.size(); ++b) {
        for (int k : f.boxes[b].children) parent[static_cast<size_t>(k)] = static_cast<int>(b);
        left.push_back(node[b]->x - node[b]->width / 2);
        right.push_back(node[b]->x + node[b]->width / 2);
    }
    m.trees = tree_widths(roots_by_parent(parent), left, right) / box_width;
    for (size_t b = 0; b < f.boxes.size(); ++b) {
        const std::vector<int>& kids = f.boxes[b].children;
        if (kids.empty()) continue;
        const double middle = (node[static_cast<size_t>(kids.front())]->x + node[static_cast<size_t>(kids.back())]->x) / 2;
        add_offset(m, (node[b]->x - middle) / DOT_CELL_WIDTH, box_width / DOT_CELL_WIDTH);
    }
    return m;
}

class TreeLayoutBesideDot : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/marvelux-dot-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path folder_;
};

TEST_F(TreeLayoutBesideDot, OursIsNarrowerInBoxWidthsWithEveryParentAtTheMiddle) {
    const std::string dot = program_on_path("dot");
    ASSERT_FALSE(dot.empty()) << "dot (Graphviz) is not on PATH: tools/setup-deps test installs it "
                                 "(apt-get install graphviz)";
    const tree_settings settings = tree_settings_of(chart::blank());
    // Widths and offsets in box widths unless in columns (cols); each
    // figure the mean of the size's charts, a worst the worst of them all.
    std::string table =
        "| boxes | trees | ours: width | rows of trees | trees' widths | worst offset (cols) "
        "| dot: width | trees' widths | mean offset | worst offset | worst offset (cols) "
        "| width ours/dot | trees' widths ours/dot |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (int size : {10, 25, 50, 100, 160}) {
        const std::vector<generated_chart> charts = charts_of_size(size);
        ASSERT_EQ(charts.size(), 3u) << "charts of " << size;
        measures ours_all, dot_all;
        double boxes = 0, trees = 0;
        for (size_t i = 0; i < charts.size(); ++i) {
            const tree_forest f = forest_of(charts[i]);
            const std::string name = std::to_string(size) + "-" + std::to_string(i);
            SCOPED_TRACE("org " + name + " of " + std::to_string(f.boxes.size()) + " boxes");
            const measures ours = measure_ours(f);
            const measures theirs = measure_dot(f, settings, dot, folder_, name);
            EXPECT_LT(ours.width, theirs.width) << "ours is no narrower than dot's";
            // Trees in rows make ours narrower by themselves; tree by tree it
            // is narrower too.
            EXPECT_LT(ours.trees, theirs.trees) << "our trees are no narrower than dot's";
            boxes += static_cast<double>(f.boxes.size());
            trees += static_cast<double>(f.roots.size());
            for (auto [all, one] : {std::pair{&ours_all, &ours}, std::pair{&dot_all, &theirs}}) {
                all->width += one->width;
                all->trees += one->trees;
                all->tree_rows += one->tree_rows;
                all->parents += one->parents;
                all->total += one->total;
                all->worst = std::max(all->worst, one->worst);
                all->worst_columns = std::max(all->worst_columns, one->worst_columns);
            }
        }
        const double n = static_cast<double>(charts.size());
        char row[512];
        std::snprintf(row, sizeof row,
                      "| %.0f | %.1f | %.2f | %.1f | %.2f | %.0f | %.2f | %.2f | %.3f | %.2f | %.1f | %.2f | %.2f |\n",
                      boxes / n, trees / n, ours_all.width / n, ours_all.tree_rows / n, ours_all.trees / n,
                      ours_all.worst_columns, dot_all.width / n, dot_all.trees / n,
                      dot_all.parents ? dot_all.total / dot_all.parents : 0.0, dot_all.worst, dot_all.worst_columns,
                      ours_all.width / dot_all.width, ours_all.trees / dot_all.trees);
        table += row;
        RecordProperty("size_" + std::to_string(size), row);
    }
    std::printf("%s", table.c_str());
}

}  // namespace
