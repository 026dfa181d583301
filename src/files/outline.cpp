// Drawing an outline as an org chart: see outline.h. The outline is read into
// a tree of labels, each family is measured bottom up (children side by side
// under a bus or, when the chart is too wide for that, families of leaves
// stacked beside a side line), and the lines are laid down as arms first and
// characters last, so every joint gets the character its arms make.
#include "outline.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/text_lines.h"
#include "platform/cp437.h"

namespace {

// The chart starts one blank row and column in from the grid's corner.
enum { ORIGIN_ROW = 2, ORIGIN_COL = 2 };
// Rows a level takes at the least: a one-line box, then stem, bus and drop.
enum { LEVEL_ROWS = 6 };

struct item {
    std::vector<std::string> lines;  // the label, code page 437
    std::vector<int> kids;
    int line_no = 0;
    int width = 0, height = 0;  // the box
    bool stacked = false;       // kids beside a side line instead of under a bus
    // The measured subtree, from its top left; the box is on its top row.
    int w = 0, h = 0;
    int box_x = 0;
    int joint = 0;  // where the line down leaves the bottom border, from the box's left
    std::vector<int> kid_x, kid_y;
};

// The middle of a border, or left of it, as the layout centres lines.
int top_entry(const item& n) { return (n.width - 1) / 2; }

struct forest {
    std::vector<item> items;
    std::vector<int> roots;
};

struct limits {
    int label_width = 0;  // characters of one label line
    int levels = 0;       // levels below the top one
    int boxes = 0;
};

std::string at_line(int line_no, const std::string& what) { return "line " + std::to_string(line_no) + ": " + what; }

bool fail(std::string& error, std::string what) {
    error = std::move(what);
    return false;
}

// One character of UTF-8 text at i (i moves past it); -1 for bytes that are not UTF-8.
int32_t next_code_point(std::string_view s, size_t& i) {
    uint8_t lead = static_cast<uint8_t>(s[i++]);
    if (lead < 0x80) return lead;
    int more = lead >= 0xF8 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (more < 0) return -1;
    int32_t cp = lead & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        if (i >= s.size() || (static_cast<uint8_t>(s[i]) & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (static_cast<uint8_t>(s[i++]) & 0x3F);
    }
    return cp;
}

// Line characters inside a box would break its border's reading, and
// control codes are no text.
bool label_code(int code) {
    if (code == 0x20) return true;
    uint16_t cls = char_class[code];
    return code >= 0x20 && (cls & CC_TEXT) && !(cls & ARMS_MASK) && !is_blank_code(code);
}

bool to_cp437(std::string_view utf8, std::string& out, std::string& what) {
    for (size_t i = 0; i < utf8.size();) {
        int32_t cp = next_code_point(utf8, i);
        if (cp < 0) return fail(what, "the text is not UTF-8");
        int code = unicode_to_cp437(static_cast<uint32_t>(cp));
        if (code < 0 || !label_code(code)) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
            return fail(what, std::string("character ") + name + " cannot be written in a box");
        }
        out += static_cast<char>(code);
    }
    return true;
}

std::string_view trimmed(std::string_view s) {
    size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// "Name | Title" is two lines; an empty half is left out.
bool read_label(std::string_view text, int line_no, const limits& lim, item& it, std::string& error) {
    size_t bar = text.find('|');
    std::string_view halves[2] = {text.substr(0, bar), bar == std::string_view::npos ? "" : text.substr(bar + 1)};
    for (std::string_view half : halves) {
        std::string line, what;
        if (!to_cp437(trimmed(half), line, what)) return fail(error, at_line(line_no, what));
        if (line.empty()) continue;
        if (static_cast<int>(line.size()) > lim.label_width)
            return fail(error, at_line(line_no, "a label line of " + std::to_string(line.size()) +
                                                    " characters is wider than a box can hold (" +
                                                    std::to_string(lim.label_width) + " at most)"));
        it.lines.push_back(line);
    }
    if (it.lines.empty()) return fail(error, at_line(line_no, "the label is empty"));
    return true;
}

// The level of an indent of tabs or of pairs of spaces.
bool read_indent(std::string_view indent, int line_no, int* level, std::string& error) {
    size_t tabs = static_cast<size_t>(std::count(indent.begin(), indent.end(), '\t'));
    size_t spaces = indent.size() - tabs;
    if (tabs && spaces) return fail(error, at_line(line_no, "tabs and spaces mixed in one indent"));
    if (spaces % 2)
        return fail(error, at_line(line_no, "an indent of " + std::to_string(spaces) +
                                                " spaces is not a multiple of two spaces"));
    *level = static_cast<int>(tabs ? tabs : spaces / 2);
    return true;
}

bool check_level(int level, int open, int line_no, const limits& lim, std::string& error) {
    if (level > open) {
        if (open == 0) return fail(error, at_line(line_no, "indented, but no item above it to hang from"));
        return fail(error, at_line(line_no, "indented " + std::to_string(level - open + 1) +
                                                " levels deeper than the line before (one at most)"));
    }
    if (level > lim.levels)
        return fail(error, at_line(line_no, "the chart does not fit the grid: it has room for " +
                                                std::to_string(lim.levels + 1) + " levels"));
    return true;
}

// One item line into the forest under the open item of the level above.
bool add_item(std::string_view line, int line_no, const limits& lim, forest& f, std::vector<int>& open,
              std::string& error) {
    size_t indent = line.find_first_not_of(" \t");
    int level = 0;
    if (!read_indent(line.substr(0, indent), line_no, &level, error)) return false;
    if (!check_level(level, static_cast<int>(open.size()), line_no, lim, error)) return false;
    if (static_cast<int>(f.items.size()) >= lim.boxes)
        return fail(error, at_line(line_no, "the chart does not fit the grid: it has room for " +
                                                std::to_string(lim.boxes) + " boxes at most"));
    item it;
    it.line_no = line_no;
    if (!read_label(line.substr(indent), line_no, lim, it, error)) return false;
    int id = static_cast<int>(f.items.size());
    open.resize(static_cast<size_t>(level));
    if (level == 0)
        f.roots.push_back(id);
    else
        f.items[static_cast<size_t>(open.back())].kids.push_back(id);
    open.push_back(id);
    f.items.push_back(std::move(it));
    return true;
}

// Measuring: every subtree's extent and where its parts go in it.
class measurer {
public:
    measurer(forest& f, int margin, int gap) : f_(f), margin_(margin), gap_(gap) {}

    // Brothers and sisters share the width of the widest of them, so that a
    // family spaced evenly has its middle drop under the parent.
    void measure(int id, int width) {
        item& n = f_.items[static_cast<size_t>(id)];
        int kids_width = 0;
        for (int k : n.kids) kids_width = std::max(kids_width, box_width(kid(k)));
        for (int k : n.kids) measure(k, kids_width);
        n.width = std::max(width, box_width(n));
        n.height = static_cast<int>(n.lines.size()) + 2;
        n.kid_x.assign(n.kids.size(), 0);
        n.kid_y.assign(n.kids.size(), 0);
        n.box_x = 0;
        n.joint = top_entry(n);
        n.w = n.width;
        n.h = n.height;
        if (n.kids.empty()) return;
        n.stacked ? measure_stack(n) : measure_bus(n);
    }

private:
    const item& kid(int k) const { return f_.items[static_cast<size_t>(k)]; }
    int box_width(const item& n) const {
        size_t text = 0;
        for (const std::string& line : n.lines) text = std::max(text, line.size());
        return static_cast<int>(text) + 2 * margin_ + 2;
    }
    // Where the drop from the bus meets the kid's top border.
    int entry(int k) const { return kid(k).box_x + top_entry(kid(k)); }

    // Kids side by side, their drops from one bus; the parent over the middle
    // of the drops (straight over an only child).
    void measure_bus(item& n) {
        int x = 0;
        for (size_t i = 0; i < n.kids.size(); ++i) {
            if (i > 0) x += gap_;
            n.kid_x[i] = x;
            n.kid_y[i] = n.height + (n.kids.size() > 1 ? 3 : 1);  // stem, bus and drop, or one straight line
            x += kid(n.kids[i]).w;
        }
        int stem = (n.kid_x.front() + entry(n.kids.front()) + n.kid_x.back() + entry(n.kids.back())) / 2;
        n.box_x = stem - n.joint;
        int shift = std::max(0, -n.box_x);
        n.box_x += shift;
        for (int& kx : n.kid_x) kx += shift;
        n.w = std::max(x + shift, n.box_x + n.width);
        for (size_t i = 0; i < n.kids.size(); ++i) n.h = std::max(n.h, n.kid_y[i] + kid(n.kids[i]).h);
    }

    // Kids one below another right of a line down from the parent, a branch
    // into each one's left side, a blank row between them.
    void measure_stack(item& n) {
        n.joint = top_entry(n);  // the middle, where the layout puts a single line
        int y = n.height;  // the first kid right below the parent, as the layout leaves it
        for (size_t i = 0; i < n.kids.size(); ++i) {
            n.kid_x[i] = n.joint + 2;
            n.kid_y[i] = y;
            n.w = std::max(n.w, n.kid_x[i] + kid(n.kids[i]).w);
            y += kid(n.kids[i]).h + 1;
        }
        n.h = y - 1;
    }

    forest& f_;
    int margin_, gap_;
};

struct extent {
    int w = 0, h = 0;
};

extent measure_forest(forest& f, int margin, int gap) {
    measurer m(f, margin, gap);
    extent e;
    for (size_t i = 0; i < f.roots.size(); ++i) {
        m.measure(f.roots[i], 0);
        const item& root = f.items[static_cast<size_t>(f.roots[i])];
        e.w += root.w + (i > 0 ? gap : 0);
        e.h = std::max(e.h, root.h);
    }
    return e;
}

bool leaf_family(const forest& f, const item& n) {
    return n.kids.size() >= 2 && std::all_of(n.kids.begin(), n.kids.end(),
                                             [&](int k) { return f.items[static_cast<size_t>(k)].kids.empty(); });
}

void stack_leaf_families(forest& f, bool stacked) {
    for (item& n : f.items)
        if (leaf_family(f, n)) n.stacked = stacked;
}

// The widest family of leaves still on a bus, or -1.
int widest_leaf_bus(const forest& f) {
    int best = -1;
    for (size_t i = 0; i < f.items.size(); ++i) {
        const item& n = f.items[i];
        if (!n.stacked && leaf_family(f, n) && (best < 0 || n.w > f.items[static_cast<size_t>(best)].w))
            best = static_cast<int>(i);
    }
    return best;
}

// Lines as arms per cell; each armed cell gets its character at the end.
class painter {
public:
    explicit painter(chart& c) : c_(c), arms_(c.cell_count(), 0) {}

    void segment(int r1, int c1, int r2, int c2) {
        for (int r = r1, col = c1; r <= r2 && col <= c2; r1 == r2 ? ++col : ++r) {
            bool first = r == r1 && col == c1, last = r == r2 && col == c2;
            if (!first) add(r, col, r1 == r2 ? DIR_LEFT : DIR_UP);
            if (!last) add(r, col, r1 == r2 ? DIR_RIGHT : DIR_DOWN);
        }
    }
    void box(int top, int left, int bottom, int right) {
        segment(top, left, top, right);
        segment(bottom, left, bottom, right);
        segment(top, left, bottom, left);
        segment(top, right, bottom, right);
    }
    void text(int row, int col, const std::string& s) {
        for (size_t i = 0; i < s.size(); ++i) *c_.cell(row, col + static_cast<int>(i)) = static_cast<uint8_t>(s[i]);
    }
    void finish() {
        for (size_t i = 0; i < arms_.size(); ++i) {
            int code = arms_[i] ? char_for_arms(arms_[i]) : -1;
            if (code >= 0) c_.cells[i] = static_cast<uint8_t>(code);
        }
    }

private:
    void add(int row, int col, int dir) {
        arms_[static_cast<size_t>(row * c_.stride + col)] |= arm_bit(dir, LINE_SINGLE);
    }

    chart& c_;
    std::vector<uint16_t> arms_;
};

void draw_lines(const forest& f, const item& n, int top, int left, painter& p) {
    int joint = left + n.box_x + n.joint, bottom = top + n.height - 1;
    int first = joint, last = joint, end = bottom;
    for (size_t i = 0; i < n.kids.size(); ++i) {
        const item& kid = f.items[static_cast<size_t>(n.kids[i])];
        int kid_top = top + n.kid_y[i], kid_left = left + n.kid_x[i] + kid.box_x;
        if (n.stacked) {
            end = kid_top + 1;  // the kid's first text row
            p.segment(end, joint, end, kid_left);
            continue;
        }
        int drop = kid_left + top_entry(kid);
        p.segment(bottom + 2, drop, kid_top, drop);
        first = std::min(first, drop);
        last = std::max(last, drop);
    }
    if (!n.stacked) {
        end = bottom + 2;  // the bus
        p.segment(end, first, end, last);
    }
    p.segment(bottom, joint, end, joint);
}

void draw_tree(const forest& f, int id, int top, int left, painter& p) {
    const item& n = f.items[static_cast<size_t>(id)];
    int box_left = left + n.box_x;
    p.box(top, box_left, top + n.height - 1, box_left + n.width - 1);
    for (size_t i = 0; i < n.lines.size(); ++i) {
        int room = n.width - 2 - static_cast<int>(n.lines[i].size());
        p.text(top + 1 + static_cast<int>(i), box_left + 1 + room / 2, n.lines[i]);
    }
    if (n.kids.empty()) return;
    draw_lines(f, n, top, left, p);
    for (size_t i = 0; i < n.kids.size(); ++i) draw_tree(f, n.kids[i], top + n.kid_y[i], left + n.kid_x[i], p);
}

limits limits_of(const chart& c) {
    limits lim;
    lim.label_width = c.settings[SET_BOX_WIDTH].maximum;
    lim.levels = std::max(0, (c.rows - ORIGIN_ROW + 1 - 3) / LEVEL_ROWS);
    // A box takes three rows and four columns with the gap beside it at the least.
    lim.boxes = std::max(1, (c.rows / 3) * (c.cols / 4));
    return lim;
}

bool fits(const extent& e, const chart& c) { return ORIGIN_ROW + e.h - 1 <= c.rows && ORIGIN_COL + e.w - 1 <= c.cols; }

bool fits_rows(const extent& e, const chart& c) { return ORIGIN_ROW + e.h - 1 <= c.rows; }

// Buses first. Too wide for them: every family of leaves beside a side line,
// as such charts are drawn by hand, and when that is too tall, only as many
// of the widest ones as it takes.
bool lay_out(forest& f, const chart& c, std::string& error) {
    int margin = std::clamp<int>(c.settings[SET_BOX_MARGIN].value, 0, 5);
    int gap = std::clamp<int>(c.settings[SET_BOX_SPACING].value, 1, 25);
    extent e = measure_forest(f, margin, gap);
    if (fits(e, c)) return true;
    stack_leaf_families(f, true);
    e = measure_forest(f, margin, gap);
    if (!fits_rows(e, c)) {
        stack_leaf_families(f, false);
        e = measure_forest(f, margin, gap);
        for (int family = widest_leaf_bus(f); !fits(e, c) && fits_rows(e, c) && family >= 0;
             family = widest_leaf_bus(f)) {
            f.items[static_cast<size_t>(family)].stacked = true;
            e = measure_forest(f, margin, gap);
        }
    }
    if (fits(e, c)) return true;
    error = "the chart does not fit the grid: it needs " + std::to_string(e.h) + " rows and " + std::to_string(e.w) +
            " columns, the grid has room for " + std::to_string(c.rows - ORIGIN_ROW + 1) + " rows and " +
            std::to_string(c.cols - ORIGIN_COL + 1) + " columns";
    return false;
}

}  // namespace

// ---- Reading, a line at a time ------------------------------------------------

struct outline_reader::state {
    limits lim;
    forest f;
    std::vector<int> open;  // the last item of each level so far
    text_line_reader cut;
    std::string line;  // the line so far, at most OUTLINE_LINE_MAX + 1 bytes
    int line_no = 0;
    size_t bytes = 0;
    std::string error;  // the first fault; reading ends there
};

outline_reader::outline_reader(const chart& c) : state_(std::make_unique<state>()) {
    if (c.has_cells()) state_->lim = limits_of(c);
}

outline_reader::~outline_reader() = default;

void outline_reader::end_line() {
    state& s = *state_;
    ++s.line_no;
    std::string_view line = s.line;
    if (line.find_first_not_of(" \t") != std::string_view::npos)
        add_item(line, s.line_no, s.lim, s.f, s.open, s.error);
    s.line.clear();
}

void outline_reader::take(int code) {
    state& s = *state_;
    if (!s.error.empty()) return;
    if (code == text_line_reader::LINE_END) {
        end_line();
    } else if (s.line.size() == OUTLINE_LINE_MAX) {
        s.error = at_line(s.line_no + 1, "longer than " + std::to_string(OUTLINE_LINE_MAX) + " bytes");
    } else {
        s.line += static_cast<char>(code);
    }
}

bool outline_reader::feed(std::string_view bytes, std::string& error) {
    state& s = *state_;
    for (char ch : bytes) {
        if (!s.error.empty()) break;
        if (++s.bytes > OUTLINE_BYTES_MAX) {
            s.error = "longer than " + std::to_string(OUTLINE_BYTES_MAX) +
                      " bytes, more than any outline that fits the grid";
            break;
        }
        s.cut.put(static_cast<uint8_t>(ch), [this](int code) { take(code); });
    }
    error = s.error;
    return s.error.empty();
}

bool outline_reader::finish(std::string& error) {
    state& s = *state_;
    if (s.error.empty()) {
        s.cut.finish([this](int code) { take(code); });
        if (s.error.empty() && !s.line.empty()) end_line();
    }
    error = s.error;
    return s.error.empty();
}

size_t outline_reader::boxes() const { return state_->f.items.size(); }

size_t outline_reader::bytes() const { return state_->bytes; }

bool outline_reader::draw(chart& c, std::string& error) {
    state& s = *state_;
    if (!finish(error)) return false;
    if (!c.has_cells()) return fail(error, "the chart has no cells");
    forest& f = s.f;
    if (!lay_out(f, c, error)) return false;
    painter p(c);
    int left = ORIGIN_COL;
    int gap = std::clamp<int>(c.settings[SET_BOX_SPACING].value, 1, 25);
    for (int root : f.roots) {
        draw_tree(f, root, ORIGIN_ROW, left, p);
        left += f.items[static_cast<size_t>(root)].w + gap;
    }
    p.finish();
    return true;
}

bool outline_to_chart(std::string_view text, chart& c, std::string& error) {
    if (!c.has_cells()) return fail(error, "the chart has no cells");
    outline_reader reader(c);
    return reader.feed(text, error) && reader.draw(c, error);
}
