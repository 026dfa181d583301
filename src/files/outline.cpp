// Drawing an outline as an org chart: see outline.h. The outline is read, a
// line at a time, into a forest of labels, which the tree layout
// (layout/tree_layout.h) places and draws as a finished chart.
#include "outline.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/text_lines.h"
#include "layout/tree_layout.h"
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
};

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

limits limits_of(const chart& c) {
    limits lim;
    lim.label_width = c.settings[SET_BOX_WIDTH].maximum;
    lim.levels = std::max(0, (c.rows - ORIGIN_ROW + 1 - 3) / LEVEL_ROWS);
    // A box takes three rows and four columns with the gap beside it at the least.
    lim.boxes = std::max(1, (c.rows / 3) * (c.cols / 4));
    return lim;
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
    tree_forest trees;
    trees.roots = s.f.roots;
    trees.boxes.reserve(s.f.items.size());
    for (const item& it : s.f.items) trees.boxes.push_back(tree_box{it.lines, 0, 0, it.kids});
    const tree_result drawn = lay_out_forest(trees, c, ORIGIN_ROW, ORIGIN_COL);
    if (!drawn.ok) return fail(error, drawn.error);
    return true;
}

bool outline_to_chart(std::string_view text, chart& c, std::string& error) {
    if (!c.has_cells()) return fail(error, "the chart has no cells");
    outline_reader reader(c);
    return reader.feed(text, error) && reader.draw(c, error);
}
