// Untidy org charts: random trees, measured bottom up with every spacing and
// joint chosen at random, packed into the picture as a forest, and drawn as
// line arms first and characters last, so each cell gets the one character
// whose arms its neighbours reciprocate.
#include "support/org_chart_generator.h"

#include <algorithm>
#include <array>
#include <deque>
#include <numeric>
#include <random>
#include <stdexcept>

#include "platform/cp437.h"

namespace {

enum side { UP, RIGHT, DOWN, LEFT };
enum weight : uint8_t { NO_ARM = 0, SINGLE = 1, DOUBLE = 2 };
enum class line_type { single, double_line, dashed };
enum class family_shape { bus, stack_right, stack_left };

const int box_height = 4;  // border, two text rows, border
const int max_kids = 6;

// The weight of each arm of a cell, and whether a dashed line runs through it.
struct cell_arms {
    std::array<uint8_t, 4> arm{};
    bool dashed = false;
    bool any() const { return arm[UP] || arm[RIGHT] || arm[DOWN] || arm[LEFT]; }
};

struct glyph {
    uint8_t code, up, right, down, left;
};

// Every line character of code page 437 by its arms (1 single, 2 double).
const glyph glyphs[] = {
    {0xB3, 1, 0, 1, 0}, {0xB4, 1, 0, 1, 1}, {0xB5, 1, 0, 1, 2}, {0xB6, 2, 0, 2, 1}, {0xB7, 0, 0, 2, 1},
    {0xB8, 0, 0, 1, 2}, {0xB9, 2, 0, 2, 2}, {0xBA, 2, 0, 2, 0}, {0xBB, 0, 0, 2, 2}, {0xBC, 2, 0, 0, 2},
    {0xBD, 2, 0, 0, 1}, {0xBE, 1, 0, 0, 2}, {0xBF, 0, 0, 1, 1}, {0xC0, 1, 1, 0, 0}, {0xC1, 1, 1, 0, 1},
    {0xC2, 0, 1, 1, 1}, {0xC3, 1, 1, 1, 0}, {0xC4, 0, 1, 0, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 2, 1, 0},
    {0xC7, 2, 1, 2, 0}, {0xC8, 2, 2, 0, 0}, {0xC9, 0, 2, 2, 0}, {0xCA, 2, 2, 0, 2}, {0xCB, 0, 2, 2, 2},
    {0xCC, 2, 2, 2, 0}, {0xCD, 0, 2, 0, 2}, {0xCE, 2, 2, 2, 2}, {0xCF, 1, 2, 0, 2}, {0xD0, 2, 1, 0, 1},
    {0xD1, 0, 2, 1, 2}, {0xD2, 0, 1, 2, 1}, {0xD3, 2, 1, 0, 0}, {0xD4, 1, 2, 0, 0}, {0xD5, 0, 2, 1, 0},
    {0xD6, 0, 1, 2, 0}, {0xD7, 2, 1, 2, 1}, {0xD8, 1, 2, 1, 2}, {0xD9, 1, 0, 0, 1}, {0xDA, 0, 1, 1, 0},
};

// Dashed lines have only straight pieces; their corners and junctions are single.
uint8_t code_for(const cell_arms& cell) {
    const auto& a = cell.arm;
    if (cell.dashed && a == std::array<uint8_t, 4>{1, 0, 1, 0}) return 0xF9;
    if (cell.dashed && a == std::array<uint8_t, 4>{0, 1, 0, 1}) return 0xFA;
    for (const glyph& g : glyphs)
        if (g.up == a[UP] && g.right == a[RIGHT] && g.down == a[DOWN] && g.left == a[LEFT]) return g.code;
    throw std::logic_error("org chart generator: no character has these arms");
}

const char* const names[] = {"Ann", "Bob", "Cy",  "Dee", "Eve",  "Fay", "Gus", "Hal", "Ida", "Jo",
                             "Kim", "Lou", "Max", "Ned", "Oda",  "Pam", "Quy", "Ray", "Sue", "Tom",
                             "Uma", "Vic", "Wes", "Xia", "Yuri", "Zoe", "Al",  "Bea", "Cal", "Dot"};
const char* const units[] = {"Sales",  "Audit", "Legal", "IT",  "Ops",    "Design", "Payroll",
                             "Stores", "Press", "Admin", "Tax", "Travel", "Labs",   "Support"};

// A box of the tree and, once measured, the subtree it heads.
struct node {
    int depth = 0;
    bool dropped = false;
    std::vector<int> kids;
    family_shape family = family_shape::bus;
    line_type line = line_type::single;  // of the lines down to the kids
    bool double_box = false;
    std::string line1, line2;
    int width = 0;             // outer width of the box
    int text1 = 0, text2 = 0;  // column of each text line, from the box's left border

    // The measured subtree, in columns and rows from its top left; the box
    // is on its top row, alone on its four rows.
    int w = 0, h = 0;
    int box_x = 0;    // the box's left column
    int entry = 0;    // where the line from the parent meets the top border
    int joint = 0;    // where the stem or side line leaves the bottom border
    int bus_row = 0;  // the bus (bus families)
    std::vector<int> kid_x, kid_y, branch_row;
};

using tree = std::vector<node>;

class generator {
public:
    generator(unsigned seed, const generator_options& options)
        : rng_(seed), options_(options), arms_(cell_count()), text_(cell_count(), ' ') {
        chart_.rows = options.rows;
        chart_.cols = options.cols;
    }

    generated_chart run(int target);

private:
    std::mt19937 rng_;
    generator_options options_;
    generated_chart chart_;
    std::vector<cell_arms> arms_;
    std::vector<char> text_;
    std::vector<int> skyline_;  // per column, the last row any tree uses
    int next_label_ = 1;
    line_type chart_line_ = line_type::single;
    int double_box_percent_ = 0;
    int leaf_stack_percent_ = 0;

    int sky(int col) const { return skyline_[static_cast<size_t>(col)]; }
    size_t cell_count() const { return static_cast<size_t>(std::max(0, options_.rows) * std::max(0, options_.cols)); }
    int pick(int low, int high) { return low + static_cast<int>(rng_() % static_cast<unsigned>(high - low + 1)); }
    bool chance(int percent) { return pick(1, 100) <= percent; }
    template <class T>
    const T& pick_from(const std::vector<T>& v) {
        return v[static_cast<size_t>(pick(0, static_cast<int>(v.size()) - 1))];
    }

    void choose_chart_style();
    int next_tree_size(int remaining);
    tree grow_tree(int size, int max_depth);
    void style_tree(tree& t);
    void label(node& n);
    static int live_count(const tree& t);

    void measure(tree& t, int id);
    void measure_leaf(node& n);
    void measure_bus(tree& t, node& n);
    void measure_stack(tree& t, node& n);

    bool shrink(tree& t);
    bool stack_a_bus_of_leaves(tree& t);
    void drop_leaves(tree& t);

    bool find_place(const tree& t, int* top, int* left);
    void draw_tree(const tree& t, int id, int top, int left, int parent_box);
    void draw_box(const node& n, int top, int left);
    void draw_family(const tree& t, const node& n, int top, int left);
    void segment(int r1, int c1, int r2, int c2, uint8_t w, bool dashed);
    void add_arm(int row, int col, side s, uint8_t w, bool dashed);
    void render();
};

int line_weight(line_type type) { return type == line_type::double_line ? DOUBLE : SINGLE; }

// Most charts have single lines; the style can still change per family.
void generator::choose_chart_style() {
    int roll = pick(1, 100);
    chart_line_ = roll <= 60 ? line_type::single : roll <= 80 ? line_type::double_line : line_type::dashed;
    double_box_percent_ = chance(35) ? pick(10, 50) : 0;
    leaf_stack_percent_ = pick(20, 80);
}

// Small targets make one tree, now and then two; big ones a forest.
int generator::next_tree_size(int remaining) {
    int size = remaining;
    if (remaining > 25)
        size = pick(15, std::min(remaining, 70));
    else if (remaining >= 10 && chance(15))
        size = pick(5, remaining - 5);
    if (remaining - size < 3) size = remaining;
    return size;
}

void generator::label(node& n) {
    n.line1 = std::string(names[pick(0, static_cast<int>(std::size(names)) - 1)]) + " " + std::to_string(next_label_++);
    n.line2 = units[pick(0, static_cast<int>(std::size(units)) - 1)];
    int text = static_cast<int>(std::max(n.line1.size(), n.line2.size()));
    int interior = text + (chance(70) ? 3 : pick(4, 7));
    n.width = interior + 2;
    // One blank at least between the text and each side.
    n.text1 = pick(2, n.width - 2 - static_cast<int>(n.line1.size()));
    n.text2 = pick(2, n.width - 2 - static_cast<int>(n.line2.size()));
    n.double_box = chance(double_box_percent_);
}

// Grows by giving a leaf 2-6 children or a parent one more, until `size`.
tree generator::grow_tree(int size, int max_depth) {
    tree t(1);
    while (static_cast<int>(t.size()) < size) {
        int room = size - static_cast<int>(t.size());
        std::vector<int> leaves, open;
        for (int i = 0; i < static_cast<int>(t.size()); ++i) {
            if (t[i].kids.empty() && t[i].depth < max_depth) leaves.push_back(i);
            if (!t[i].kids.empty() && static_cast<int>(t[i].kids.size()) < max_kids) open.push_back(i);
        }
        int parent, count;
        if (room >= 2 && !leaves.empty() && (open.empty() || chance(70))) {
            parent = pick_from(leaves);
            count = pick(2, std::min(max_kids, room));
        } else if (!open.empty()) {
            parent = pick_from(open);
            count = 1;
        } else {
            break;
        }
        for (int k = 0; k < count; ++k) {
            node kid;
            kid.depth = t[parent].depth + 1;
            t[parent].kids.push_back(static_cast<int>(t.size()));
            t.push_back(kid);
        }
    }
    for (node& n : t) label(n);
    return t;
}

// Families of leaves, and some deep ones, hang on a side line; the rest on buses.
void generator::style_tree(tree& t) {
    for (node& n : t) {
        if (n.kids.empty()) continue;
        bool leaves = std::all_of(n.kids.begin(), n.kids.end(), [&](int k) { return t[k].kids.empty(); });
        bool stack = leaves ? chance(leaf_stack_percent_) : n.depth >= 3 && chance(30);
        n.family = !stack ? family_shape::bus : chance(75) ? family_shape::stack_right : family_shape::stack_left;
        n.line = chart_line_;
        if (chance(15)) n.line = static_cast<line_type>(pick(0, 2));
    }
}

int generator::live_count(const tree& t) {
    return static_cast<int>(std::count_if(t.begin(), t.end(), [](const node& n) { return !n.dropped; }));
}

void generator::measure(tree& t, int id) {
    node& n = t[id];
    for (int k : n.kids) measure(t, k);
    n.kid_x.assign(n.kids.size(), 0);
    n.kid_y.assign(n.kids.size(), 0);
    n.branch_row.assign(n.kids.size(), 0);
    if (n.kids.empty())
        measure_leaf(n);
    else if (n.family == family_shape::bus)
        measure_bus(t, n);
    else
        measure_stack(t, n);
    n.entry = n.box_x + pick(1, n.width - 2);
}

void generator::measure_leaf(node& n) {
    n.w = n.width;
    n.h = box_height;
    n.box_x = 0;
}

// Kids side by side with uneven gaps, each hanging from the bus on a drop of
// its own length; the parent's stem lands anywhere over them.
void generator::measure_bus(tree& t, node& n) {
    size_t count = n.kids.size();
    std::vector<int> entries(count);
    int x = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) x += pick(1, 8);
        n.kid_x[i] = x;
        entries[i] = x + t[n.kids[i]].entry;
        x += t[n.kids[i]].w;
    }
    n.bus_row = box_height + pick(1, 4);
    for (size_t i = 0; i < count; ++i) n.kid_y[i] = n.bus_row + 1 + pick(1, 4);

    int stem;
    if (count >= 3 && chance(20))
        stem = entries[static_cast<size_t>(pick(1, static_cast<int>(count) - 2))];  // a crossing
    else if (chance(10))
        stem = chance(50) ? entries.front() - pick(1, 3) : entries.back() + pick(1, 3);  // a bus end
    else
        stem = pick(entries.front(), entries.back());
    n.box_x = stem - pick(1, n.width - 2);

    int shift = std::max(0, -n.box_x);
    n.box_x += shift;
    for (int& kx : n.kid_x) kx += shift;
    n.joint = stem + shift;
    n.w = std::max(x + shift, n.box_x + n.width);
    n.h = 0;
    for (size_t i = 0; i < count; ++i) n.h = std::max(n.h, n.kid_y[i] + t[n.kids[i]].h);
}

// Kids one below another beside a line down from the parent, each on a
// branch into its box's near side; a blank row at least between them.
void generator::measure_stack(tree& t, node& n) {
    bool right = n.family == family_shape::stack_right;
    int spine = pick(1, n.width - 2);
    int y = box_height + 1 + pick(0, 1);
    for (size_t i = 0; i < n.kids.size(); ++i) {
        const node& kid = t[n.kids[i]];
        int arm = pick(1, 3);
        n.kid_x[i] = right ? spine + 1 + arm : spine - arm - kid.w;
        n.kid_y[i] = y;
        n.branch_row[i] = y + pick(1, 2);
        y += kid.h + (chance(70) ? 1 : pick(2, 3));
    }
    int low = std::min(0, *std::min_element(n.kid_x.begin(), n.kid_x.end()));
    n.box_x = -low;
    n.joint = spine - low;
    n.w = n.width - low;
    n.h = 0;
    for (size_t i = 0; i < n.kids.size(); ++i) {
        n.kid_x[i] -= low;
        n.w = std::max(n.w, n.kid_x[i] + t[n.kids[i]].w);
        n.h = std::max(n.h, n.kid_y[i] + t[n.kids[i]].h);
    }
}

// Too wide: stack a bus of leaves. Otherwise, or when there is none, drop leaves.
bool generator::shrink(tree& t) {
    if (live_count(t) <= 1) return false;
    if (t[0].w > options_.cols && stack_a_bus_of_leaves(t)) return true;
    drop_leaves(t);
    return true;
}

bool generator::stack_a_bus_of_leaves(tree& t) {
    std::vector<int> buses;
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        const node& n = t[i];
        if (n.dropped || n.kids.empty() || n.family != family_shape::bus) continue;
        if (std::all_of(n.kids.begin(), n.kids.end(), [&](int k) { return t[k].kids.empty(); })) buses.push_back(i);
    }
    if (buses.empty()) return false;
    t[pick_from(buses)].family = chance(75) ? family_shape::stack_right : family_shape::stack_left;
    return true;
}

// One leaf of a big family, or a whole family of leaves, so that every
// parent keeps two children at least.
void generator::drop_leaves(tree& t) {
    std::vector<std::pair<int, int>> spare;  // parent, kid
    std::vector<int> families;
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        node& n = t[i];
        if (n.dropped || n.kids.empty()) continue;
        bool leaves = true;
        for (int k : n.kids) {
            if (!t[k].kids.empty())
                leaves = false;
            else if (n.kids.size() > 2)
                spare.emplace_back(i, k);
        }
        if (leaves) families.push_back(i);
    }
    if (!spare.empty() && chance(80)) {
        auto [parent, kid] = pick_from(spare);
        auto& kids = t[parent].kids;
        kids.erase(std::find(kids.begin(), kids.end(), kid));
        t[kid].dropped = true;
        return;
    }
    node& parent = t[pick_from(families)];
    for (int k : parent.kids) t[k].dropped = true;
    parent.kids.clear();
}

// The lowest place with a blank row or more above the tree and a blank
// column or more beside it, leftmost first. The highest skyline over each
// window of columns comes from a queue of falling heights.
bool generator::find_place(const tree& t, int* top, int* left) {
    const node& root = t[0];
    int gap = pick(1, 4), best = -1, next = 0;
    std::deque<int> falling;
    for (int x = 0; x + root.w <= options_.cols; ++x) {
        for (; next < std::min(options_.cols, x + root.w + gap); ++next) {
            while (!falling.empty() && sky(falling.back()) <= sky(next)) falling.pop_back();
            falling.push_back(next);
        }
        while (falling.front() < x - gap) falling.pop_front();
        int y = sky(falling.front()) + 2;
        if (y + root.h <= options_.rows && (best < 0 || y < *top)) {
            best = x;
            *top = y;
        }
    }
    if (best < 0) return false;
    *left = best;
    return true;
}

void generator::add_arm(int row, int col, side s, uint8_t w, bool dashed) {
    if (row < 0 || row >= options_.rows || col < 0 || col >= options_.cols)
        throw std::logic_error("org chart generator: a line left the picture");
    cell_arms& cell = arms_[static_cast<size_t>(row * options_.cols + col)];
    if (cell.arm[s] && cell.arm[s] != w)
        throw std::logic_error("org chart generator: two lines of different types meet");
    cell.arm[s] = w;
    cell.dashed = cell.dashed || dashed;
}

// A straight line: each cell gets the arms toward its neighbours on it.
void generator::segment(int r1, int c1, int r2, int c2, uint8_t w, bool dashed) {
    if (r1 > r2 || c1 > c2) {
        std::swap(r1, r2);
        std::swap(c1, c2);
    }
    for (int r = r1, c = c1; r <= r2 && c <= c2; r1 == r2 ? ++c : ++r) {
        bool first = r == r1 && c == c1, last = r == r2 && c == c2;
        if (!first) add_arm(r, c, r1 == r2 ? LEFT : UP, w, dashed);
        if (!last) add_arm(r, c, r1 == r2 ? RIGHT : DOWN, w, dashed);
    }
}

void generator::draw_box(const node& n, int top, int left) {
    uint8_t w = n.double_box ? DOUBLE : SINGLE;
    int bottom = top + box_height - 1, right = left + n.width - 1;
    segment(top, left, top, right, w, false);
    segment(bottom, left, bottom, right, w, false);
    segment(top, left, bottom, left, w, false);
    segment(top, right, bottom, right, w, false);
    for (size_t i = 0; i < n.line1.size(); ++i)
        text_[static_cast<size_t>((top + 1) * options_.cols + left + n.text1) + i] = n.line1[i];
    for (size_t i = 0; i < n.line2.size(); ++i)
        text_[static_cast<size_t>((top + 2) * options_.cols + left + n.text2) + i] = n.line2[i];
}

// The lines from a parent at (top, left) of its subtree down to its kids.
void generator::draw_family(const tree& t, const node& n, int top, int left) {
    uint8_t w = static_cast<uint8_t>(line_weight(n.line));
    bool dashed = n.line == line_type::dashed;
    int joint = left + n.joint, below = top + box_height - 1;
    if (n.family == family_shape::bus) {
        int bus = top + n.bus_row, first = joint, last = joint;
        segment(below, joint, bus, joint, w, dashed);
        for (size_t i = 0; i < n.kids.size(); ++i) {
            int drop = left + n.kid_x[i] + t[n.kids[i]].entry;
            segment(bus, drop, top + n.kid_y[i], drop, w, dashed);
            first = std::min(first, drop);
            last = std::max(last, drop);
        }
        segment(bus, first, bus, last, w, dashed);
        return;
    }
    bool right = n.family == family_shape::stack_right;
    segment(below, joint, top + n.branch_row.back(), joint, w, dashed);
    for (size_t i = 0; i < n.kids.size(); ++i) {
        const node& kid = t[n.kids[i]];
        int side_col = left + n.kid_x[i] + kid.box_x + (right ? 0 : kid.width - 1);
        segment(top + n.branch_row[i], joint, top + n.branch_row[i], side_col, w, dashed);
    }
}

void generator::draw_tree(const tree& t, int id, int top, int left, int parent_box) {
    const node& n = t[id];
    draw_box(n, top, left + n.box_x);
    int index = static_cast<int>(chart_.boxes.size());
    chart_.boxes.push_back(
        {n.line1, n.line2, top + 1, left + n.box_x + 1, top + box_height, left + n.box_x + n.width, parent_box});
    if (n.kids.empty()) return;
    draw_family(t, n, top, left);
    for (size_t i = 0; i < n.kids.size(); ++i) draw_tree(t, n.kids[i], top + n.kid_y[i], left + n.kid_x[i], index);
}

void generator::render() {
    chart_.cells.assign(static_cast<size_t>(options_.rows), std::string(static_cast<size_t>(options_.cols), ' '));
    for (int r = 0; r < options_.rows; ++r)
        for (int c = 0; c < options_.cols; ++c) {
            size_t i = static_cast<size_t>(r * options_.cols + c);
            if (arms_[i].any() && text_[i] != ' ') throw std::logic_error("org chart generator: text on a line");
            chart_.cells[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                arms_[i].any() ? static_cast<char>(code_for(arms_[i])) : text_[i];
        }
}

generated_chart generator::run(int target) {
    choose_chart_style();
    skyline_.assign(static_cast<size_t>(std::max(0, options_.cols)), -2);
    int remaining = target;
    while (remaining > 0) {
        tree t = grow_tree(next_tree_size(remaining), pick(2, 6));
        style_tree(t);
        int top = 0, left = 0;
        bool placed = false;
        while (true) {
            measure(t, 0);
            if ((placed = find_place(t, &top, &left))) break;
            if (!shrink(t)) break;
        }
        // A crowded picture would only take scraps of trees.
        if (!placed || (live_count(t) < 3 && !chart_.boxes.empty())) break;
        draw_tree(t, 0, top, left, -1);
        for (int c = left; c < left + t[0].w; ++c) skyline_[static_cast<size_t>(c)] = top + t[0].h - 1;
        remaining -= live_count(t);
    }
    render();
    return chart_;
}

}  // namespace

int generator_target_size(unsigned seed, const generator_options& options) {
    int span = options.max_boxes - 4;
    if (span <= 1) return std::max(1, options.max_boxes);
    // A stride prime to the span walks every size before repeating one.
    unsigned stride = 97;
    while (std::gcd(stride, static_cast<unsigned>(span)) != 1) ++stride;
    return 5 + static_cast<int>((seed % static_cast<unsigned>(span)) * stride % static_cast<unsigned>(span));
}

generated_chart generate_org_chart(unsigned seed, const generator_options& options) {
    return generator(seed, options).run(generator_target_size(seed, options));
}

std::string to_utf8(const generated_chart& chart) {
    std::string out;
    for (const std::string& row : chart.cells) {
        size_t end = row.find_last_not_of(' ');
        char glyph[8];
        for (size_t c = 0; end != std::string::npos && c <= end; ++c)
            out.append(glyph, static_cast<size_t>(cp437_to_utf8(static_cast<uint8_t>(row[c]), glyph)));
        out += '\n';
    }
    return out;
}
