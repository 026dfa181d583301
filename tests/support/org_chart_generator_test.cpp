// The org chart generator the layout's property tests stand on: the same
// seed gives the same chart, every line joins what it meets and nothing
// else, the box list matches the picture, and the seeds cover small and big
// charts. The checks here read the picture on their own, with their own
// table of line characters, so they do not share a fault with the generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/org_chart_generator.h"

namespace {

const unsigned seed_count = 200;

enum { UP, RIGHT, DOWN, LEFT };
const int row_step[4] = {-1, 0, 1, 0};
const int col_step[4] = {0, 1, 0, -1};

// Arms of each line character: u r d l single, U R D L double. Dashed lines
// join single ones, so they count as single.
const std::map<uint8_t, std::string> arm_letters = {
    {0xB3, "ud"},  {0xB4, "udl"},  {0xB5, "udL"},  {0xB6, "UDl"}, {0xB7, "Dl"},   {0xB8, "dL"},  {0xB9, "UDL"},
    {0xBA, "UD"},  {0xBB, "DL"},   {0xBC, "UL"},   {0xBD, "Ul"},  {0xBE, "uL"},   {0xBF, "dl"},  {0xC0, "ur"},
    {0xC1, "url"}, {0xC2, "rdl"},  {0xC3, "urd"},  {0xC4, "rl"},  {0xC5, "urdl"}, {0xC6, "udR"}, {0xC7, "UDr"},
    {0xC8, "UR"},  {0xC9, "RD"},   {0xCA, "URL"},  {0xCB, "RDL"}, {0xCC, "URD"},  {0xCD, "RL"},  {0xCE, "URDL"},
    {0xCF, "uRL"}, {0xD0, "Url"},  {0xD1, "dRL"},  {0xD2, "Drl"}, {0xD3, "Ur"},   {0xD4, "uR"},  {0xD5, "dR"},
    {0xD6, "Dr"},  {0xD7, "UDrl"}, {0xD8, "udRL"}, {0xD9, "ul"},  {0xDA, "rd"},   {0xF9, "ud"},  {0xFA, "rl"},
};

using arms = std::array<int, 4>;  // weight of each arm: 0 none, 1 single, 2 double

// The letters above as arms, by code; codes not listed have none.
const std::array<arms, 256>& arm_table() {
    static const std::array<arms, 256> table = [] {
        std::array<arms, 256> made{};
        for (const auto& [code, letters] : arm_letters)
            for (char letter : letters) {
                size_t side = std::string("urdl").find(static_cast<char>(std::tolower(letter)));
                made[code][side] = std::isupper(letter) ? 2 : 1;
            }
        return made;
    }();
    return table;
}

// Rows and columns from 0 here; outside the picture is blank.
struct picture {
    const generated_chart& chart;
    std::vector<int> owner;  // per cell, the box whose border rectangle holds it, or -1

    explicit picture(const generated_chart& c) : chart(c), owner(static_cast<size_t>(c.rows * c.cols), -1) {
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            const generated_box& b = c.boxes[i];
            for (int r = b.top - 1; r < b.bottom; ++r)
                for (int col = b.left - 1; col < b.right; ++col)
                    if (inside(r, col)) owner[static_cast<size_t>(r * c.cols + col)] = static_cast<int>(i);
        }
    }
    bool inside(int r, int c) const { return r >= 0 && r < chart.rows && c >= 0 && c < chart.cols; }
    uint8_t at(int r, int c) const { return inside(r, c) ? static_cast<uint8_t>(chart.cells[r][c]) : ' '; }
    bool blank(int r, int c) const { return at(r, c) == ' '; }
    const arms& arms_at(int r, int c) const { return arm_table()[at(r, c)]; }
    bool line(int r, int c) const { return arms_at(r, c) != arms{}; }
    // Joined: each has an arm toward the other, of one weight.
    bool joined(int r, int c, int side) const {
        int w = arms_at(r, c)[side];
        return w > 0 && arms_at(r + row_step[side], c + col_step[side])[(side + 2) % 4] == w;
    }
    int box_at(int r, int c) const { return inside(r, c) ? owner[static_cast<size_t>(r * chart.cols + c)] : -1; }
    // Both cells in the border rectangle of one box.
    bool same_box(int r1, int c1, int r2, int c2) const {
        return box_at(r1, c1) >= 0 && box_at(r1, c1) == box_at(r2, c2);
    }
};

std::string where(int r, int c) { return "row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1); }

// Every arm of every cell has its neighbour's arm back, of the same weight.
std::string unmet_arm(const generated_chart& chart) {
    picture p{chart};
    for (int r = 0; r < chart.rows; ++r)
        for (int c = 0; c < chart.cols; ++c) {
            arms a = p.arms_at(r, c);
            for (int side = 0; side < 4; ++side)
                if (a[side] && !p.joined(r, c, side))
                    return "loose arm " + std::string(1, "urdl"[side]) + " at " + where(r, c);
        }
    return "";
}

// Neighbouring cells, side by side or corner to corner, are parts of one box
// or joined by arms; a diagonal pair is joined through a cell beside both.
std::string touching(const generated_chart& chart) {
    picture p{chart};
    for (int r = 0; r < chart.rows; ++r)
        for (int c = 0; c < chart.cols; ++c) {
            if (p.blank(r, c)) continue;
            if (!p.blank(r, c + 1) && !p.same_box(r, c, r, c + 1) && !p.joined(r, c, RIGHT))
                return "touching at " + where(r, c) + " and the cell right of it";
            if (!p.blank(r + 1, c) && !p.same_box(r, c, r + 1, c) && !p.joined(r, c, DOWN))
                return "touching at " + where(r, c) + " and the cell below it";
            for (int dc : {-1, 1}) {
                int side = dc > 0 ? RIGHT : LEFT;
                if (p.blank(r + 1, c + dc) || p.same_box(r, c, r + 1, c + dc)) continue;
                bool across = p.joined(r, c, side) && p.joined(r, c + dc, DOWN);
                bool down = p.joined(r, c, DOWN) && p.joined(r + 1, c, side);
                if (!across && !down) return "touching at " + where(r, c) + " and the cell diagonally below it";
            }
        }
    return "";
}

struct disjoint_sets {
    std::vector<int> up;
    explicit disjoint_sets(size_t n) : up(n) { std::iota(up.begin(), up.end(), 0); }
    int find(int i) { return up[i] == i ? i : up[i] = find(up[i]); }
    void join(int a, int b) { up[find(a)] = find(b); }
};

// Each tree is one structure of boxes and lines: a box is joined to its
// parent, trees to nothing else, and no line stands on its own.
std::string structure_fault(const generated_chart& chart) {
    picture p{chart};
    auto at = [&](int r, int c) { return r * chart.cols + c; };
    disjoint_sets sets(static_cast<size_t>(chart.rows * chart.cols));
    for (int r = 0; r < chart.rows; ++r)
        for (int c = 0; c < chart.cols; ++c) {
            if (p.joined(r, c, RIGHT)) sets.join(at(r, c), at(r, c + 1));
            if (p.joined(r, c, DOWN)) sets.join(at(r, c), at(r + 1, c));
        }
    for (const generated_box& b : chart.boxes)
        for (int r = b.top - 1; r < b.bottom; ++r)
            for (int c = b.left - 1; c < b.right; ++c)
                if (!p.blank(r, c)) sets.join(at(r, c), at(b.top - 1, b.left - 1));
    std::set<int> trees;
    for (size_t i = 0; i < chart.boxes.size(); ++i) {
        const generated_box& b = chart.boxes[i];
        int set = sets.find(at(b.top - 1, b.left - 1));
        if (b.parent < 0 && !trees.insert(set).second) return "tree of " + b.line1 + " joined to another tree";
        if (b.parent < 0) continue;
        const generated_box& parent = chart.boxes[static_cast<size_t>(b.parent)];
        if (set != sets.find(at(parent.top - 1, parent.left - 1))) return b.line1 + " not joined to " + parent.line1;
    }
    for (int r = 0; r < chart.rows; ++r)
        for (int c = 0; c < chart.cols; ++c)
            if (!p.blank(r, c) && !trees.count(sets.find(at(r, c)))) return "stray cell at " + where(r, c);
    return "";
}

std::string trimmed(const std::string& s) {
    size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A border run: every cell carries the box's weight along the run.
bool border_run(const picture& p, int r, int c, int side_a, int side_b, int weight) {
    arms a = p.arms_at(r, c);
    return a[side_a] == weight && a[side_b] == weight;
}

std::string box_fault(const picture& p, const generated_box& b) {
    const generated_chart& chart = p.chart;
    int top = b.top - 1, left = b.left - 1, bottom = b.bottom - 1, right = b.right - 1;
    if (!p.inside(top, left) || !p.inside(bottom, right)) return b.line1 + " outside the picture";
    if (bottom - top != 3) return b.line1 + " is not four rows high";
    std::string corners = {static_cast<char>(p.at(top, left)), static_cast<char>(p.at(top, right)),
                           static_cast<char>(p.at(bottom, left)), static_cast<char>(p.at(bottom, right))};
    int weight = corners == "\xDA\xBF\xC0\xD9" ? 1 : corners == "\xC9\xBB\xC8\xBC" ? 2 : 0;
    if (weight == 0) return "no box corners where " + b.line1 + " is listed";
    for (int c = left + 1; c < right; ++c)
        if (!border_run(p, top, c, LEFT, RIGHT, weight) || !border_run(p, bottom, c, LEFT, RIGHT, weight))
            return b.line1 + ": broken top or bottom border";
    for (int r = top + 1; r < bottom; ++r)
        if (!border_run(p, r, left, UP, DOWN, weight) || !border_run(p, r, right, UP, DOWN, weight))
            return b.line1 + ": broken side";
    const std::string* label[2] = {&b.line1, &b.line2};
    int widest = static_cast<int>(std::max(b.line1.size(), b.line2.size()));
    if (right - left - 1 < widest + 3) return b.line1 + ": less than three columns of margin";
    for (int k = 0; k < 2; ++k) {
        const std::string& row = chart.cells[static_cast<size_t>(top + 1 + k)];
        std::string inner = row.substr(static_cast<size_t>(left + 1), static_cast<size_t>(right - left - 1));
        if (trimmed(inner) != *label[k]) return b.line1 + ": label line reads \"" + trimmed(inner) + "\"";
        if (inner.front() != ' ' || inner.back() != ' ') return b.line1 + ": text touches a side";
    }
    return "";
}

// The listed boxes are in the picture, apart, and all the text is inside them.
std::string boxes_fault(const generated_chart& chart) {
    if (static_cast<int>(chart.cells.size()) != chart.rows) return "wrong number of rows";
    for (const std::string& row : chart.cells)
        if (static_cast<int>(row.size()) != chart.cols) return "a row of the wrong length";
    picture p{chart};
    for (const generated_box& b : chart.boxes)
        if (std::string fault = box_fault(p, b); !fault.empty()) return fault;
    std::vector<int> cover(static_cast<size_t>(chart.rows * chart.cols), 0);
    for (const generated_box& b : chart.boxes)
        for (int r = b.top - 1; r < b.bottom; ++r)
            for (int c = b.left - 1; c < b.right; ++c)
                if (++cover[static_cast<size_t>(r * chart.cols + c)] > 1) return "boxes overlap at " + where(r, c);
    for (int r = 0; r < chart.rows; ++r)
        for (int c = 0; c < chart.cols; ++c)
            if (!p.blank(r, c) && !p.line(r, c) && p.box_at(r, c) < 0)
                return "text outside the boxes at " + where(r, c);
    return "";
}

std::string label_fault(const generated_chart& chart) {
    std::set<std::string> seen;
    for (const generated_box& b : chart.boxes) {
        if (b.line1.empty() || b.line2.empty()) return "an empty label line";
        if (!seen.insert(b.line1).second) return "two boxes read " + b.line1;
    }
    return "";
}

// Straight cells on a line from a border before its first joint or turn.
int straight_run(const picture& p, int r, int c, int side) {
    int length = 0;
    for (;;) {
        r += row_step[side];
        c += col_step[side];
        arms a = p.arms_at(r, c);
        arms straight{};
        straight[side] = straight[(side + 2) % 4] = a[side];
        if (a[side] == 0 || a != straight) return length;
        ++length;
    }
}

const std::vector<generated_chart>& charts() {
    static const std::vector<generated_chart> all = [] {
        std::vector<generated_chart> made;
        for (unsigned seed = 1; seed <= seed_count; ++seed) made.push_back(generate_org_chart(seed));
        return made;
    }();
    return all;
}

// Runs a check over every chart, reporting the first fault of each; the
// picture only with the first faulty chart, as they are big.
template <class Check>
void expect_no_fault(Check check) {
    bool shown = false;
    for (unsigned seed = 1; seed <= seed_count; ++seed) {
        const generated_chart& chart = charts()[seed - 1];
        std::string fault = check(chart);
        EXPECT_EQ(fault, "") << "seed " << seed << "\n" << (shown ? "" : to_utf8(chart));
        shown = shown || !fault.empty();
    }
}

bool has_code(const generated_chart& chart, uint8_t code) {
    return std::any_of(chart.cells.begin(), chart.cells.end(),
                       [&](const std::string& row) { return row.find(static_cast<char>(code)) != std::string::npos; });
}

int charts_with(std::initializer_list<uint8_t> codes) {
    return static_cast<int>(std::count_if(charts().begin(), charts().end(), [&](const generated_chart& chart) {
        return std::any_of(codes.begin(), codes.end(), [&](uint8_t code) { return has_code(chart, code); });
    }));
}

TEST(OrgChartGenerator, TheSameSeedGivesTheSameChart) {
    generated_chart a = generate_org_chart(57), b = generate_org_chart(57), other = generate_org_chart(58);
    EXPECT_EQ(a.cells, b.cells);
    ASSERT_EQ(a.boxes.size(), b.boxes.size());
    for (size_t i = 0; i < a.boxes.size(); ++i) {
        EXPECT_EQ(a.boxes[i].line1, b.boxes[i].line1);
        EXPECT_EQ(a.boxes[i].top, b.boxes[i].top);
        EXPECT_EQ(a.boxes[i].left, b.boxes[i].left);
        EXPECT_EQ(a.boxes[i].parent, b.boxes[i].parent);
    }
    EXPECT_NE(a.cells, other.cells);
}

TEST(OrgChartGenerator, EveryArmIsMetByItsNeighbour) { expect_no_fault(unmet_arm); }

TEST(OrgChartGenerator, NothingTouchesWhatItIsNotJoinedTo) { expect_no_fault(touching); }

TEST(OrgChartGenerator, EachTreeIsOneStructure) { expect_no_fault(structure_fault); }

TEST(OrgChartGenerator, TheBoxListMatchesThePicture) { expect_no_fault(boxes_fault); }

TEST(OrgChartGenerator, FirstLabelLinesAreUnique) { expect_no_fault(label_fault); }

TEST(OrgChartGenerator, EveryParentIsABoxAboveItsChild) {
    expect_no_fault([](const generated_chart& chart) -> std::string {
        for (size_t i = 0; i < chart.boxes.size(); ++i) {
            int parent = chart.boxes[i].parent;
            if (parent < 0) continue;
            if (parent >= static_cast<int>(i)) return chart.boxes[i].line1 + " listed before its parent";
            if (chart.boxes[static_cast<size_t>(parent)].bottom >= chart.boxes[i].top)
                return chart.boxes[i].line1 + " is not below its parent";
        }
        return chart.boxes.empty() || chart.boxes[0].parent == -1 ? "" : "the first box has a parent";
    });
}

// Lines leave a bottom border and enter a top border with 1-4 straight cells
// before they turn or meet another line.
TEST(OrgChartGenerator, StemsAndDropsAreOneToFourCells) {
    expect_no_fault([](const generated_chart& chart) -> std::string {
        picture p{chart};
        for (const generated_box& b : chart.boxes)
            for (int c = b.left; c < b.right - 1; ++c) {
                for (auto [row, side] : {std::pair{b.top - 1, UP}, std::pair{b.bottom - 1, DOWN}}) {
                    if (!p.arms_at(row, c)[side]) continue;
                    int length = straight_run(p, row, c, side);
                    if (length < 1 || length > 4) return b.line1 + ": a line of " + std::to_string(length) + " cells";
                }
            }
        return "";
    });
}

TEST(OrgChartGenerator, SeedsCoverSmallAndBigCharts) {
    std::vector<int> sizes;
    for (const generated_chart& chart : charts()) sizes.push_back(static_cast<int>(chart.boxes.size()));
    EXPECT_GE(*std::min_element(sizes.begin(), sizes.end()), 5);
    EXPECT_LE(*std::min_element(sizes.begin(), sizes.end()), 6);
    EXPECT_LE(*std::max_element(sizes.begin(), sizes.end()), 160);
    EXPECT_GE(*std::max_element(sizes.begin(), sizes.end()), 120);
    // Spread across the range, not bunched at one end.
    for (int low = 0; low < 120; low += 20)
        EXPECT_GE(std::count_if(sizes.begin(), sizes.end(), [&](int n) { return n >= low && n < low + 20; }), 10)
            << "sizes " << low << " to " << low + 19;
    std::set<int> targets;
    for (unsigned seed = 1; seed <= 156; ++seed) targets.insert(generator_target_size(seed));
    EXPECT_EQ(targets.size(), 156u);
    EXPECT_EQ(*targets.begin(), 5);
    EXPECT_EQ(*targets.rbegin(), 160);
}

TEST(OrgChartGenerator, SomeChartsAreForests) {
    int forests = static_cast<int>(std::count_if(charts().begin(), charts().end(), [](const generated_chart& chart) {
        return std::count_if(chart.boxes.begin(), chart.boxes.end(),
                             [](const generated_box& b) { return b.parent < 0; }) > 1;
    }));
    EXPECT_GE(forests, 40);
    EXPECT_LE(forests, 190);
}

TEST(OrgChartGenerator, AllThreeLineTypesAndMixedJointsOccur) {
    // Where lines leave or meet a border: single or dashed, double.
    EXPECT_GE(charts_with({0xC2, 0xC1}), 150);
    EXPECT_GE(charts_with({0xD2, 0xD0, 0xCB, 0xCA}), 40);
    EXPECT_GE(charts_with({0xF9, 0xFA}), 40);
    int double_boxes =
        static_cast<int>(std::count_if(charts().begin(), charts().end(), [](const generated_chart& chart) {
            return std::any_of(chart.boxes.begin(), chart.boxes.end(),
                               [&](const generated_box& b) { return chart_cell(chart, b.top, b.left) == 0xC9; });
        }));
    EXPECT_GE(double_boxes, 40);
    EXPECT_GE(charts_with({0xD2, 0xD0}), 10);              // a double line on a single border
    EXPECT_GE(charts_with({0xD1, 0xCF}), 10);              // a single line on a double border
    EXPECT_GE(charts_with({0xB5, 0xB6, 0xC6, 0xC7}), 10);  // mixed branches into box sides
    EXPECT_GE(charts_with({0xC5, 0xCE}), 10);              // a stem crossing the bus into a drop
}

// Side lines enter boxes from the left and from the right, on a text row.
TEST(OrgChartGenerator, BranchesEnterBoxesFromBothSides) {
    int from_left = 0, from_right = 0;
    for (const generated_chart& chart : charts()) {
        picture p{chart};
        bool left = false, right = false;
        for (const generated_box& b : chart.boxes)
            for (int r = b.top; r < b.bottom - 1; ++r) {
                left = left || p.arms_at(r, b.left - 1)[LEFT];
                right = right || p.arms_at(r, b.right - 1)[RIGHT];
            }
        from_left += left;
        from_right += right;
    }
    EXPECT_GE(from_left, 60);
    EXPECT_GE(from_right, 20);
}

// Lines meet top borders all along them, not just at the centre.
TEST(OrgChartGenerator, LinesMeetBordersOffCentre) {
    int joints = 0, centred = 0;
    for (const generated_chart& chart : charts()) {
        picture p{chart};
        for (const generated_box& b : chart.boxes)
            for (int c = b.left; c < b.right - 1; ++c)
                if (p.arms_at(b.top - 1, c)[UP]) {
                    ++joints;
                    int twice_from_centre = std::abs(2 * c - (b.left - 1) - (b.right - 1));
                    centred += twice_from_centre <= 1;
                }
    }
    EXPECT_GT(joints, 2000);
    EXPECT_LT(centred * 4, joints);
}

// Label lines sit anywhere inside their boxes, seldom right in the centre.
TEST(OrgChartGenerator, LabelsSitOffCentre) {
    int lines = 0, centred = 0;
    for (const generated_chart& chart : charts())
        for (const generated_box& b : chart.boxes)
            for (int k = 0; k < 2; ++k) {
                const std::string& row = chart.cells[static_cast<size_t>(b.top + k)];
                std::string inner = row.substr(static_cast<size_t>(b.left), static_cast<size_t>(b.right - b.left - 1));
                int before = static_cast<int>(inner.find_first_not_of(' '));
                int after = static_cast<int>(inner.size() - 1 - inner.find_last_not_of(' '));
                ++lines;
                centred += before == after;
            }
    EXPECT_GT(lines, 20000);
    EXPECT_LT(centred * 4, lines);
}

// A small picture takes a small forest: trees lose subtrees rather than spill.
TEST(OrgChartGenerator, TreesShrinkToFitASmallPicture) {
    generator_options small;
    small.rows = 40;
    small.cols = 90;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        generated_chart chart = generate_org_chart(seed, small);
        ASSERT_EQ(chart.rows, 40);
        ASSERT_EQ(chart.cols, 90);
        EXPECT_GE(chart.boxes.size(), 1u) << "seed " << seed;
        EXPECT_LE(static_cast<int>(chart.boxes.size()), generator_target_size(seed, small));
        for (auto check : {unmet_arm, touching, structure_fault, boxes_fault})
            EXPECT_EQ(check(chart), "") << "seed " << seed << "\n" << to_utf8(chart);
    }
}

// A ring of four corners, closed on itself, with its top left at (r, c).
void put_ring(generated_chart& chart, int r, int c) {
    chart.cells[r][c] = static_cast<char>(0xDA);
    chart.cells[r][c + 1] = static_cast<char>(0xBF);
    chart.cells[r + 1][c] = static_cast<char>(0xC0);
    chart.cells[r + 1][c + 1] = static_cast<char>(0xD9);
}

bool blank_square(const picture& p, int top, int left, int size) {
    for (int r = top; r < top + size; ++r)
        for (int c = left; c < left + size; ++c)
            if (!p.inside(r, c) || !p.blank(r, c)) return false;
    return true;
}

// The checks above see the faults they look for.
TEST(OrgChartGenerator, TheChecksSeeBrokenCharts) {
    const generated_chart& good = charts()[20];
    picture p{good};
    int drop_row = -1, drop_col = -1, corner = -1, open_row = -1, open_col = -1;
    for (size_t i = 1; i < good.boxes.size() && drop_row < 0; ++i)
        for (int c = good.boxes[i].left; c < good.boxes[i].right - 1; ++c)
            if (p.arms_at(good.boxes[i].top - 1, c)[UP]) drop_row = good.boxes[i].top - 2, drop_col = c;
    for (size_t i = 0; i < good.boxes.size() && corner < 0; ++i)
        if (blank_square(p, good.boxes[i].bottom, good.boxes[i].right, 2)) corner = static_cast<int>(i);
    for (int r = 0; r < good.rows && open_row < 0; ++r)
        for (int c = 0; c < good.cols && open_row < 0; ++c)
            if (blank_square(p, r, c, 4)) open_row = r + 1, open_col = c + 1;
    ASSERT_GE(drop_row, 0);
    ASSERT_GE(corner, 0);
    ASSERT_GE(open_row, 0);
    ASSERT_EQ(unmet_arm(good) + touching(good) + structure_fault(good) + boxes_fault(good) + label_fault(good), "");

    generated_chart cut = good;
    cut.cells[drop_row][drop_col] = ' ';
    EXPECT_NE(unmet_arm(cut), "");

    generated_chart moved = good;
    moved.boxes[1].left += 1;
    moved.boxes[1].right += 1;
    EXPECT_NE(boxes_fault(moved), "");

    generated_chart diagonal = good;  // a closed ring on a box's bottom right corner
    put_ring(diagonal, good.boxes[corner].bottom, good.boxes[corner].right);
    EXPECT_EQ(unmet_arm(diagonal), "");
    EXPECT_NE(touching(diagonal), "");

    generated_chart alone = good;  // a closed ring away from everything
    put_ring(alone, open_row, open_col);
    EXPECT_EQ(touching(alone), "");
    EXPECT_NE(structure_fault(alone), "");

    generated_chart orphan = good;
    orphan.boxes[1].parent = -1;
    EXPECT_NE(structure_fault(orphan), "");

    generated_chart twins = good;
    twins.boxes[1].line1 = twins.boxes[0].line1;
    EXPECT_NE(label_fault(twins), "");
}

}  // namespace
