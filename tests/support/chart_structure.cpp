// The structure reader for tests: boxes, line networks, parents and loose
// ends, read straight from the cells without any of the program's tables.
#include "support/chart_structure.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/cp437.h"

namespace {

// Finds boxes, line networks, parents and loose ends in a grid of CP437 codes, and measures how
// even the layout is. A reader is built for one picture and turns each cell into its code and a
// set of direction bits, its arms. read() finds the boxes, marks their borders, numbers the
// networks of joined line cells outside those borders, and links children to parents through them;
// this order matters, as the later steps use the tables of the earlier ones. tidiness() calls
// read() first and measures on the same tables. Rows and columns count from 0.
constexpr unsigned up = 1, right = 2, down = 4, left = 8;
const unsigned all_dirs[4] = {up, right, down, left};

// Takes a single direction bit, not a set; whatever is not up, down or left is treated as right.
unsigned opposite(unsigned dir) { return dir == up ? down : dir == down ? up : dir == left ? right : left; }
int row_step(unsigned dir) { return dir == up ? -1 : dir == down ? 1 : 0; }
int col_step(unsigned dir) { return dir == left ? -1 : dir == right ? 1 : 0; }

struct arm_entry {
    unsigned char code;
    unsigned arms;
};

// Single, double, mixed and dashed lines; the line type never matters for
// what joins what, only which way each arm points.
const arm_entry arm_entries[] = {
    // single
    {0xB3, up | down}, {0xC4, left | right}, {0xDA, right | down}, {0xBF, left | down},
    {0xC0, up | right}, {0xD9, up | left}, {0xC3, up | down | right}, {0xB4, up | down | left},
    {0xC2, left | right | down}, {0xC1, left | right | up}, {0xC5, up | right | down | left},
    // double
    {0xBA, up | down}, {0xCD, left | right}, {0xC9, right | down}, {0xBB, left | down},
    {0xC8, up | right}, {0xBC, up | left}, {0xCC, up | down | right}, {0xB9, up | down | left},
    {0xCB, left | right | down}, {0xCA, left | right | up}, {0xCE, up | right | down | left},
    // single and double mixed
    {0xB5, up | down | left}, {0xB6, up | down | left}, {0xB7, left | down}, {0xB8, left | down},
    {0xBD, up | left}, {0xBE, up | left}, {0xC6, up | down | right}, {0xC7, up | down | right},
    {0xCF, left | right | up}, {0xD0, left | right | up}, {0xD1, left | right | down},
    {0xD2, left | right | down}, {0xD3, up | right}, {0xD4, up | right}, {0xD5, right | down},
    {0xD6, right | down}, {0xD7, up | right | down | left}, {0xD8, up | right | down | left},
    // dashed
    {0xF9, up | down}, {0xFA, left | right},
};

// Codes that are not in the list keep 0, which is how the reader tells text and blanks from lines.
// With 256 entries any unsigned char is a valid index.
struct arm_table {
    unsigned char arms[256] = {};
    arm_table() {
        for (const arm_entry& e : arm_entries) arms[e.code] = static_cast<unsigned char>(e.arms);
    }
};
const arm_table arm_lookup;

// 0x00 must count as blank, because the reader pads short rows with it.
bool blank_code(unsigned char c) { return c == 0x00 || c == 0x20 || c == 0xFF; }

// *i must be inside s, and is moved past the character read; a sequence cut off by the end of s
// stops there. For E2 94 8C the lead byte gives 2, the next makes it 0x94 and the last 0x250C, the
// corner '┌'.
uint32_t next_code_point(const std::string& s, size_t* i) {
    unsigned char c = static_cast<unsigned char>(s[*i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
    ++*i;
    for (int k = 0; k < extra && *i < s.size(); ++k, ++*i) cp = (cp << 6) | (static_cast<unsigned char>(s[*i]) & 0x3Fu);
    return cp;
}

// Every cell of one box's border that a cell belongs to, with the
// directions that lead out of that box from there.
struct border_mark {
    // Index into chart_structure::boxes.
    int box;
    unsigned outward;
    // True along the whole bottom row, corners included; find_parents accepts a box as the one
    // directly above only through such a mark.
    bool on_bottom;
    int next;  // next mark of the same cell, -1 at the end
};

class reader {
public:
    // Rows may differ in length: the longest sets the width, and cells past the end of a shorter
    // row stay 0, blank and without arms.
    explicit reader(const cp437_picture& picture) : height_(static_cast<int>(picture.rows.size())) {
        for (const std::string& row : picture.rows) width_ = std::max(width_, static_cast<int>(row.size()));
        codes_.assign(static_cast<size_t>(height_) * width_, 0);
        arms_.assign(codes_.size(), 0);
        for (int r = 0; r < height_; ++r)
            for (int c = 0; c < static_cast<int>(picture.rows[r].size()); ++c) {
                unsigned char code = static_cast<unsigned char>(picture.rows[r][c]);
                codes_[at(r, c)] = code;
                arms_[at(r, c)] = arm_lookup.arms[code];
            }
    }

    chart_structure read() {
        chart_structure out;
        find_boxes(&out);
        // Must come before the networks: number_networks stops at marked cells. Without the marks
        // a line would run on through a box's border and merge all the lines that touch the box
        // into one network.
        mark_borders(out);
        number_networks(&out);
        // Also fills under_, which own_extents needs later.
        find_parents(&out);
        find_loose_ends(&out);
        return out;
    }

    // Groups boxes under their parents, works out which columns each subtree covers in each row,
    // then measures the gaps between siblings. Parent offsets, connector lengths and line offsets
    // are measured box by box.
    chart_tidiness tidiness() {
        const chart_structure s = read();
        chart_tidiness t;
        measure_extent(&t);
        const int count = static_cast<int>(s.boxes.size());
        std::vector<std::vector<int>> kids(static_cast<size_t>(count));
        std::vector<int> roots;
        for (int b = 0; b < count; ++b) {
            const std::vector<int>& p = s.parents[static_cast<size_t>(b)];
            // A box with two or more parents becomes neither a kid nor a root, so it takes no part
            // in the gaps or in a parent's subtree. Its own lines and connectors are still
            // measured.
            if (p.size() == 1) kids[static_cast<size_t>(p[0])].push_back(b);
            if (p.empty()) roots.push_back(b);
        }
        auto reading_order = [&](int a, int b) {
            const found_box &x = s.boxes[static_cast<size_t>(a)], &y = s.boxes[static_cast<size_t>(b)];
            return x.top != y.top ? x.top < y.top : x.left < y.left;
        };
        std::sort(roots.begin(), roots.end(), reading_order);
        for (std::vector<int>& k : kids) std::sort(k.begin(), k.end(), reading_order);

        std::vector<row_extent> subtree(static_cast<size_t>(count), row_extent(height_));
        own_extents(s, &subtree);
        std::vector<bool> done(static_cast<size_t>(count), false);
        // Runs over all boxes, not just the roots, so that boxes with several parents get their
        // subtrees too; done keeps a subtree from being gathered twice.
        for (int b = 0; b < count; ++b) gather(b, kids, &subtree, &done);

        // The roots are measured against one another as if they were siblings.
        measure_gaps(roots, subtree, &t);
        for (int b = 0; b < count; ++b) measure_gaps(kids[static_cast<size_t>(b)], subtree, &t);
        for (int b = 0; b < count; ++b) {
            measure_parent(s, b, &t);
            measure_connectors(s.boxes[static_cast<size_t>(b)], b, &t);
            measure_lines(s.boxes[static_cast<size_t>(b)], b, &t);
        }
        return t;
    }

private:
    int height_ = 0, width_ = 0;
    std::vector<unsigned char> codes_, arms_;
    std::vector<int> armed_before_;   // armed cells in rows < r and cols < c, (height+1) x (width+1)
    std::vector<int> next_in_row_;    // first armed column at or after c in row r, or width
    std::vector<int> next_in_col_;    // first armed row at or below r in column c, or height
    std::vector<int> first_mark_;     // per cell, its first border mark or -1
    std::vector<border_mark> marks_;
    std::vector<int> network_;        // per cell, its network, or -1 for borders and non-lines
    std::vector<std::vector<int>> under_;  // per network, the boxes it leaves downward from

    // The leftmost and rightmost cell of something in every row (INT_MAX
    // and INT_MIN in a row it does not reach).
    struct row_extent {
        std::vector<int> low, high;
        explicit row_extent(int rows) : low(static_cast<size_t>(rows), INT_MAX), high(static_cast<size_t>(rows), INT_MIN) {}
        void add(int r, int c1, int c2) {
            low[static_cast<size_t>(r)] = std::min(low[static_cast<size_t>(r)], c1);
            high[static_cast<size_t>(r)] = std::max(high[static_cast<size_t>(r)], c2);
        }
        void add(const row_extent& o) {
            // Row by row union; both extents must have the same number of rows.
            for (size_t r = 0; r < low.size(); ++r) {
                low[r] = std::min(low[r], o.low[r]);
                high[r] = std::max(high[r], o.high[r]);
            }
        }
    };

    // Blank columns between a on the left and b on the right at their
    // closest shared row; false when they share none.
    static bool blank_between(const row_extent& a, const row_extent& b, int* columns) {
        bool shared = false;
        for (size_t r = 0; r < a.low.size(); ++r) {
            if (a.high[r] == INT_MIN || b.low[r] == INT_MAX) continue;
            // With a ending in column 10 and b starting in column 14, 3 columns are blank. The
            // number is negative where the two overlap. When no row is shared, *columns is left
            // untouched.
            const int blank = b.low[r] - a.high[r] - 1;
            *columns = shared ? std::min(*columns, blank) : blank;
            shared = true;
        }
        return shared;
    }

    void measure_extent(chart_tidiness* t) const {
        t->top = t->left = INT_MAX;
        for (int r = 0; r < height_; ++r)
            for (int c = 0; c < width_; ++c) {
                if (blank_code(codes_[at(r, c)])) continue;
                t->top = std::min(t->top, r);
                t->bottom = std::max(t->bottom, r);
                t->left = std::min(t->left, c);
                t->right = std::max(t->right, c);
            }
        // An INT_MAX still here means that the picture is blank.
        if (t->top == INT_MAX) t->top = t->left = 0;
    }

    // Each box's own cells: its rectangle and the lines leaving it downward.
    void own_extents(const chart_structure& s, std::vector<row_extent>* own) const {
        for (size_t b = 0; b < s.boxes.size(); ++b) {
            const found_box& x = s.boxes[b];
            for (int r = x.top; r <= x.bottom; ++r) (*own)[b].add(r, x.left, x.right);
        }
        for (int r = 0; r < height_; ++r)
            for (int c = 0; c < width_; ++c) {
                const int net = network_[at(r, c)];
                if (net < 0) continue;
                // A network that several boxes leave downward from is counted to each of them.
                for (int b : under_[static_cast<size_t>(net)]) (*own)[static_cast<size_t>(b)].add(r, c, c);
            }
    }

    void gather(int b, const std::vector<std::vector<int>>& kids, std::vector<row_extent>* subtree,
                std::vector<bool>* done) const {
        // The mark is set before the recursion, so parent links that form a ring cannot recurse
        // without end.
        if ((*done)[static_cast<size_t>(b)]) return;
        (*done)[static_cast<size_t>(b)] = true;
        // A kid is completed before it is added, so its own descendants are included.
        for (int k : kids[static_cast<size_t>(b)]) {
            gather(k, kids, subtree, done);
            (*subtree)[static_cast<size_t>(b)].add((*subtree)[static_cast<size_t>(k)]);
        }
    }

    void measure_gaps(const std::vector<int>& siblings, const std::vector<row_extent>& subtree,
                      chart_tidiness* t) const {
        if (siblings.empty()) return;
        // The union of the siblings handled so far. A neighbour can be short while an older
        // sibling reaches further right lower down. Say the neighbour ends at column 12 in row 5
        // and an older one at 20 in row 9; a right sibling starting at 16 and 23 in those rows has
        // a pair gap of 3 but an elders gap of 2.
        row_extent elders = subtree[static_cast<size_t>(siblings[0])];
        for (size_t i = 1; i < siblings.size(); ++i) {
            const row_extent& left_one = subtree[static_cast<size_t>(siblings[i - 1])];
            const row_extent& right_one = subtree[static_cast<size_t>(siblings[i])];
            sibling_gap g;
            g.left_box = siblings[i - 1];
            g.right_box = siblings[i];
            if (blank_between(left_one, right_one, &g.pair) && blank_between(elders, right_one, &g.elders))
                t->gaps.push_back(g);
            // Added even when no gap was recorded, so later siblings are still measured against
            // it.
            elders.add(right_one);
        }
    }

    bool border_cell(int r, int c) const { return inside(r, c) && first_mark_[at(r, c)] >= 0; }
    // Exactly a vertical piece outside the borders; a bend, a branch or a crossing ends the run.
    // Cells off the picture have no arms, so loops that step along with this test stop at its
    // edge.
    bool straight_down(int r, int c) const { return !border_cell(r, c) && arms(r, c) == (up | down); }

    // Follows the one line out of the box's bottom down to a child or to a horizontal line, and
    // records how far it is from the centre of what it meets. Positive means that the line is
    // right of that centre.
    void measure_parent(const chart_structure& s, int b, chart_tidiness* t) const {
        const found_box& x = s.boxes[static_cast<size_t>(b)];
        int line = -1, lines = 0;
        for (int c = x.left + 1; c < x.right; ++c)
            if (joined(x.bottom, c, down)) {
                line = c;
                ++lines;
            }
        // With no line or with several, there is no single position to judge.
        if (lines != 1) return;
        int r = x.bottom + 1;
        while (straight_down(r, line)) ++r;
        if (!inside(r, line)) return;
        if (border_cell(r, line)) {
            // Straight onto a child's top border.
            for (int m = first_mark_[at(r, line)]; m >= 0; m = marks_[static_cast<size_t>(m)].next) {
                const found_box& kid = s.boxes[static_cast<size_t>(marks_[static_cast<size_t>(m)].box)];
                // Boxes can share a border cell, so only those whose top edge lies in this row
                // count. A kid from column 10 to 16 has its centre at 13; a line at 15 gives 2.
                if (kid.top == r) t->parents.push_back({b, line - (kid.left + (kid.right - kid.left) / 2)});
            }
            return;
        }
        // Widens from the line to both ends of the horizontal run, stopping before any box border.
        int first = line, last = line;
        while (joined(r, first, left) && !border_cell(r, first - 1)) --first;
        while (joined(r, last, right) && !border_cell(r, last + 1)) ++last;
        // Measured only if the run has some width and both its ends turn down. A run from column 4
        // to 13 has its centre at 8, as the half is rounded down.
        if (first < last && joined(r, first, down) && joined(r, last, down))
            t->parents.push_back({b, line - (first + (last - first) / 2)});
    }

    void measure_connectors(const found_box& x, int b, chart_tidiness* t) const {
        for (int c = x.left + 1; c < x.right; ++c) {
            if (!joined(x.top, c, up)) continue;
            int r = x.top - 1;
            while (straight_down(r, c)) --r;
            // Counts the straight cells between the border and the first cell that is something
            // else. With the top at row 12 and a branch at row 9, rows 11 and 10 count, which
            // gives 2; a branch right at the border gives 0.
            t->connectors.push_back({b, true, x.top - 1 - r});
        }
        for (int c = x.left + 1; c < x.right; ++c) {
            if (!joined(x.bottom, c, down)) continue;
            int r = x.bottom + 1;
            while (straight_down(r, c)) ++r;
            t->connectors.push_back({b, false, r - x.bottom - 1});
        }
    }

    void measure_lines(const found_box& x, int b, chart_tidiness* t) const {
        // Centre of the inside, without the borders, rounded to the left or upward. Borders at
        // columns 10 and 17 give 11 + 5 / 2 = 13, so a line at column 15 is recorded as 2.
        const int centre = (x.left + 1) + ((x.right - 1) - (x.left + 1)) / 2;
        const int middle = (x.top + 1) + ((x.bottom - 1) - (x.top + 1)) / 2;
        for (int c = x.left + 1; c < x.right; ++c)
            if (joined(x.top, c, up)) t->lines.push_back({b, 'T', c - centre});
        for (int c = x.left + 1; c < x.right; ++c)
            if (joined(x.bottom, c, down)) t->lines.push_back({b, 'B', c - centre});
        for (int r = x.top + 1; r < x.bottom; ++r)
            if (joined(r, x.left, left)) t->lines.push_back({b, 'L', r - middle});
        for (int r = x.top + 1; r < x.bottom; ++r)
            if (joined(r, x.right, right)) t->lines.push_back({b, 'R', r - middle});
    }

    // Does no range check; callers must know that the cell is inside.
    size_t at(int r, int c) const { return static_cast<size_t>(r) * width_ + c; }
    bool inside(int r, int c) const { return r >= 0 && r < height_ && c >= 0 && c < width_; }
    // No arms outside the picture, so callers can look past an edge without a test of their own.
    unsigned arms(int r, int c) const { return inside(r, c) ? arms_[at(r, c)] : 0; }
    // Asks for all the wanted arms but allows more, so a border cell where a line branches off
    // still passes as border.
    bool has(int r, int c, unsigned want) const { return (arms(r, c) & want) == want; }

    int armed_in(int top, int left_col, int bottom, int right_col) const {  // inclusive rectangle
        const int w = width_ + 1;
        auto p = [&](int r, int c) { return armed_before_[static_cast<size_t>(r) * w + c]; };
        // Everything above and left of the rectangle's end, less the part above it and the part
        // left of it; the corner taken off twice is added back.
        return p(bottom + 1, right_col + 1) - p(top, right_col + 1) - p(bottom + 1, left_col) + p(top, left_col);
    }

    void build_indexes() {
        const int w = width_ + 1;
        // The extra row and column of zeros let rectangles that touch the top or left edge use the
        // same sum.
        armed_before_.assign(static_cast<size_t>(height_ + 1) * w, 0);
        for (int r = 0; r < height_; ++r)
            for (int c = 0; c < width_; ++c)
                armed_before_[static_cast<size_t>(r + 1) * w + c + 1] = armed_before_[static_cast<size_t>(r) * w + c + 1] +
                                                                       armed_before_[static_cast<size_t>(r + 1) * w + c] -
                                                                       armed_before_[static_cast<size_t>(r) * w + c] +
                                                                       (arms_[at(r, c)] ? 1 : 0);
        next_in_row_.assign(codes_.size(), width_);
        next_in_col_.assign(codes_.size(), height_);
        // Runs backwards because each cell copies the answer of its right and lower neighbours,
        // which must be ready.
        for (int r = height_ - 1; r >= 0; --r)
            for (int c = width_ - 1; c >= 0; --c) {
                if (arms_[at(r, c)]) {
                    next_in_row_[at(r, c)] = c;
                    next_in_col_[at(r, c)] = r;
                } else {
                    if (c + 1 < width_) next_in_row_[at(r, c)] = next_in_row_[at(r, c + 1)];
                    if (r + 1 < height_) next_in_col_[at(r, c)] = next_in_col_[at(r + 1, c)];
                }
            }
    }

    // Since a box's inside holds no arms, its right side is the first armed
    // cell along the row under the corner and its bottom the first armed
    // cell down the column right of it: one candidate per corner, checked.
    bool box_at(int top, int left_col, found_box* box) const {
        if (!has(top, left_col, right | down) || top + 1 >= height_ || left_col + 1 >= width_) return false;
        const int right_col = next_in_row_[at(top + 1, left_col + 1)];
        const int bottom = next_in_col_[at(top + 1, left_col + 1)];
        // width_ or height_ here means that no armed cell was found. The distance of 2 asks for at
        // least one inner row and column, so the smallest box is 3 by 3.
        if (right_col >= width_ || bottom >= height_ || right_col < left_col + 2 || bottom < top + 2) return false;
        if (!has(top, right_col, left | down) || !has(bottom, left_col, up | right) || !has(bottom, right_col, up | left))
            return false;
        for (int c = left_col + 1; c < right_col; ++c)
            if (!has(top, c, left | right) || !has(bottom, c, left | right)) return false;
        for (int r = top + 1; r < bottom; ++r)
            if (!has(r, left_col, up | down) || !has(r, right_col, up | down)) return false;
        // The two probes saw just the first inner row and column; this looks for lines in the rest
        // of the inside.
        if (armed_in(top + 1, left_col + 1, bottom - 1, right_col - 1) != 0) return false;
        box->top = top;
        box->left = left_col;
        box->bottom = bottom;
        box->right = right_col;
        return true;
    }

    // Runs of blanks become one space, and blanks at either end are dropped: "  A   B " gives "A
    // B". A blank row still adds an empty string, so entry i belongs to row top + 1 + i.
    void read_words(found_box* box) const {
        for (int r = box->top + 1; r < box->bottom; ++r) {
            std::string words;
            bool gap = false;
            for (int c = box->left + 1; c < box->right; ++c) {
                unsigned char code = codes_[at(r, c)];
                if (blank_code(code)) {
                    gap = true;
                    continue;
                }
                if (gap && !words.empty()) words.push_back(' ');
                gap = false;
                words.push_back(static_cast<char>(code));
            }
            box->words_by_row.push_back(words);
        }
    }

    void find_boxes(chart_structure* out) {
        build_indexes();
        // Scanning row by row puts the boxes in order of top, then left, and that order sets their
        // indices.
        for (int r = 0; r < height_; ++r)
            for (int c = 0; c < width_; ++c) {
                found_box box;
                if (!box_at(r, c, &box)) continue;
                read_words(&box);
                out->boxes.push_back(box);
            }
    }

    void add_mark(int r, int c, int box, unsigned outward, bool on_bottom) {
        // The new mark goes in front of the cell's list, so a cell on the borders of several boxes
        // keeps a mark for each.
        marks_.push_back({box, outward, on_bottom, first_mark_[at(r, c)]});
        first_mark_[at(r, c)] = static_cast<int>(marks_.size()) - 1;
    }

    void mark_borders(const chart_structure& out) {
        first_mark_.assign(codes_.size(), -1);
        for (int b = 0; b < static_cast<int>(out.boxes.size()); ++b) {
            const found_box& x = out.boxes[b];
            for (int c = x.left; c <= x.right; ++c) {
                // Corners lead out two ways: the top left one both up and left.
                unsigned side = c == x.left ? left : c == x.right ? right : 0;
                add_mark(x.top, c, b, up | side, false);
                add_mark(x.bottom, c, b, down | side, true);
            }
            // Leaves out the top and bottom rows, whose corners are already marked.
            for (int r = x.top + 1; r < x.bottom; ++r) {
                add_mark(r, x.left, b, left, false);
                add_mark(r, x.right, b, right, false);
            }
        }
    }

    // Both cells must point at each other; one arm alone joins nothing. A true result also proves
    // that the neighbour is inside the picture, so callers index it without a check.
    bool joined(int r, int c, unsigned dir) const {
        return has(r, c, dir) && has(r + row_step(dir), c + col_step(dir), opposite(dir));
    }

    // Flood fill: the first unnumbered line cell starts a network, which then spreads through
    // joined cells and stops at box borders. The stack is explicit, so a long line does not deepen
    // the call stack.
    void number_networks(chart_structure* out) {
        network_.assign(codes_.size(), -1);
        std::vector<std::pair<int, int>> stack;
        for (int r = 0; r < height_; ++r)
            for (int c = 0; c < width_; ++c) {
                if (!arms_[at(r, c)] || first_mark_[at(r, c)] >= 0 || network_[at(r, c)] >= 0) continue;
                const int id = out->networks++;
                network_[at(r, c)] = id;
                stack.push_back({r, c});
                while (!stack.empty()) {
                    auto [sr, sc] = stack.back();
                    stack.pop_back();
                    for (unsigned dir : all_dirs) {
                        if (!joined(sr, sc, dir)) continue;
                        const int nr = sr + row_step(dir), nc = sc + col_step(dir);
                        if (first_mark_[at(nr, nc)] >= 0 || network_[at(nr, nc)] >= 0) continue;
                        // Numbered when pushed rather than when popped, so a cell cannot be pushed
                        // twice.
                        network_[at(nr, nc)] = id;
                        stack.push_back({nr, nc});
                    }
                }
            }
    }

    void find_parents(chart_structure* out) {
        const size_t box_count = out->boxes.size();
        // Per network: the boxes it reaches from above (their bottoms) and
        // the boxes it enters from above or beside (tops and sides).
        std::vector<std::vector<int>> under(out->networks), hung(out->networks);
        out->parents.assign(box_count, {});
        for (int r = 0; r < height_; ++r)
            for (int c = 0; c < width_; ++c)
                for (int m = first_mark_[at(r, c)]; m >= 0; m = marks_[m].next) {
                    const border_mark& mark = marks_[m];
                    for (unsigned dir : all_dirs) {
                        // Only arms that leave the box count; those that run along its border are
                        // passed over.
                        if (!(mark.outward & dir) || !joined(r, c, dir)) continue;
                        const int nr = r + row_step(dir), nc = c + col_step(dir);
                        // A joined neighbour without a network must be a border cell, so two boxes
                        // touch. That case is recorded from the lower box, looking up.
                        const int net = network_[at(nr, nc)];
                        if (net >= 0) {
                            (dir == down ? under : hung)[net].push_back(mark.box);
                        } else if (dir == up) {
                            // Straight onto the bottom edge of the box above.
                            for (int n = first_mark_[at(nr, nc)]; n >= 0; n = marks_[n].next)
                                if (marks_[n].on_bottom && marks_[n].box != mark.box)
                                    out->parents[mark.box].push_back(marks_[n].box);
                        }
                    }
                }
        under_ = under;
        for (std::vector<int>& boxes : under_) {
            // Two lines from one box into the same network would list that box twice.
            std::sort(boxes.begin(), boxes.end());
            boxes.erase(std::unique(boxes.begin(), boxes.end()), boxes.end());
        }
        // Every box hung on a network gets all the boxes above it as parents. If box 0 leaves
        // downward into a network that enters boxes 1 and 2, both get parent 0. A box whose line
        // loops back to itself does not become its own parent.
        for (int net = 0; net < out->networks; ++net)
            for (int child : hung[net])
                for (int parent : under[net])
                    if (parent != child) out->parents[child].push_back(parent);
        // The same parent can be found by several routes. tidiness() relies on the size being the
        // number of different parents.
        for (std::vector<int>& p : out->parents) {
            std::sort(p.begin(), p.end());
            p.erase(std::unique(p.begin(), p.end()), p.end());
        }
    }

    // Border arms along a box's edge answer each other, so one rule covers
    // lines and borders alike: an arm is loose when nothing answers it.
    void find_loose_ends(chart_structure* out) const {
        // An arm pointing off the picture is loose too, as nothing outside can answer it. A cell
        // is listed once for each loose arm.
        for (int r = 0; r < height_; ++r)
            for (int c = 0; c < width_; ++c)
                for (unsigned dir : all_dirs)
                    if (has(r, c, dir) && !joined(r, c, dir)) out->loose_ends.push_back({r, c});
    }
};

}  // namespace

// Returns the bits up 1, right 2, down 4 and left 8, or 0 for a code that is not a line.
unsigned line_arms(unsigned char code) { return arm_lookup.arms[code]; }

cp437_picture picture_from_utf8(const std::string& utf8) {
    cp437_picture picture;
    if (utf8.empty()) return picture;
    picture.rows.emplace_back();
    size_t i = 0;
    while (i < utf8.size()) {
        uint32_t cp = next_code_point(utf8, &i);
        if (cp == '\n') {
            // Each newline opens a row, so a final one leaves an empty row at the end: "AB\n"
            // gives "AB" and "".
            picture.rows.emplace_back();
            continue;
        }
        int code = unicode_to_cp437(cp);
        // A character without a CP437 code still takes one cell, so the columns after it stay in
        // line.
        picture.rows.back().push_back(static_cast<char>(code < 0 ? '?' : code));
    }
    return picture;
}

chart_structure read_chart_structure(const cp437_picture& picture) { return reader(picture).read(); }

chart_tidiness measure_tidiness(const cp437_picture& picture) { return reader(picture).tidiness(); }

// Joins the rows that hold words with '/', skipping empty ones: "Sales", "" and "East" give
// "Sales/East". A box without words gives "".
std::string label_of(const found_box& box) {
    std::string label;
    for (const std::string& row : box.words_by_row) {
        if (row.empty()) continue;
        if (!label.empty()) label.push_back('/');
        label += row;
    }
    return label;
}
