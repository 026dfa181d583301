// Drawing an outline as an org chart: see outline.h. The outline is read, a
// line at a time, into an org (org.h), each line held to the label rules as
// it comes, and drawn as every org is.
#include "outline.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "files/label_rules.h"
#include "files/org.h"
#include "files/text_lines.h"

namespace {

std::string at_line(int line_no, const std::string& what) { return "line " + std::to_string(line_no) + ": " + what; }

bool fail(std::string& error, std::string what) {
    error = std::move(what);
    return false;
}

// "Name | Title | More" is a line of the label for each piece between the
// bars (label_pieces); each is checked as a box will hold it.
bool read_label(std::string_view text, int line_no, const label_limits& lim, org_person& p, std::string& error) {
    for (std::string_view piece : label_pieces(text)) {
        std::string line, what;
        if (!label_line(piece, lim, line, what)) return fail(error, at_line(line_no, what));
        p.label.emplace_back(piece);
    }
    if (p.label.empty()) return fail(error, at_line(line_no, "the label is empty"));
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

bool check_level(int level, int open, int line_no, const label_limits& lim, std::string& error) {
    if (level > open) {
        if (open == 0) return fail(error, at_line(line_no, "indented, but no item above it to hang from"));
        return fail(error, at_line(line_no, "indented " + std::to_string(level - open + 1) +
                                                " levels deeper than the line before (one at most)"));
    }
    if (level > lim.levels) return fail(error, at_line(line_no, too_deep(lim)));
    return true;
}

// One item line into the org under the open item of the level above.
bool add_item(std::string_view line, int line_no, const label_limits& lim, org& f, std::vector<int>& open,
              std::string& error) {
    size_t indent = line.find_first_not_of(" \t");
    int level = 0;
    if (!read_indent(line.substr(0, indent), line_no, &level, error)) return false;
    if (!check_level(level, static_cast<int>(open.size()), line_no, lim, error)) return false;
    if (static_cast<int>(f.people.size()) >= lim.boxes) return fail(error, at_line(line_no, too_many_boxes(lim.boxes)));
    org_person it;
    it.where = "line " + std::to_string(line_no);
    if (!read_label(line.substr(indent), line_no, lim, it, error)) return false;
    int id = static_cast<int>(f.people.size());
    open.resize(static_cast<size_t>(level));
    if (level == 0)
        f.roots.push_back(id);
    else
        f.people[static_cast<size_t>(open.back())].reports.push_back(id);
    open.push_back(id);
    f.people.push_back(std::move(it));
    return true;
}

}  // namespace

// ---- Reading, a line at a time ------------------------------------------------

struct outline_reader::state {
    label_limits lim;
    org f;
    std::vector<int> open;  // the last item of each level so far
    text_line_reader cut;
    std::string line;  // the line so far, at most OUTLINE_LINE_MAX + 1 bytes
    int line_no = 0;
    size_t bytes = 0;
    std::string error;  // the first fault; reading ends there
};

outline_reader::outline_reader(const chart& c) : state_(std::make_unique<state>()) {
    state_->lim = label_limits_of(c);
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

size_t outline_reader::boxes() const { return state_->f.people.size(); }

size_t outline_reader::bytes() const { return state_->bytes; }

bool outline_reader::draw(chart& c, std::string& error) {
    state& s = *state_;
    if (!finish(error)) return false;
    return draw_org(s.f, c, error);
}

const org& outline_reader::people() const { return state_->f; }

bool outline_to_chart(std::string_view text, chart& c, std::string& error) {
    if (!c.has_cells()) return fail(error, "the chart has no cells");
    outline_reader reader(c);
    return reader.feed(text, error) && reader.draw(c, error);
}
