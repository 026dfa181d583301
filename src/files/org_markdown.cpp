// Reading a Markdown list as an org: see org_markdown.h. The items are
// gathered first, since the indent of a level is the smallest one the whole
// list uses, then hung under each other by their levels.
#include "files/org_markdown.h"

#include <algorithm>
#include <vector>

#include "files/label_rules.h"
#include "files/outline.h"
#include "files/text_lines.h"

namespace {

// text is a view into the text given to markdown_to_org, so an item must not outlive it. Tabs and
// spaces are counted apart so that a mixed indent can be refused later.
struct item {
    int line_no;
    size_t tabs, spaces;
    std::string_view text;  // after the marker
};

bool fail(std::string& error, std::string what) {
    error = std::move(what);
    return false;
}

std::string at_line(int line_no, const std::string& what) { return "line " + std::to_string(line_no) + ": " + what; }

// "# Title" to "###### Title", up to three spaces in.
bool heading(std::string_view line) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos || start > 3 || line[start] != '#') return false;
    // The run of '#' may reach the end of the line, where find_first_not_of gives npos; the length
    // is then taken from the line's size.
    const size_t hashes = line.find_first_not_of('#', start) == std::string_view::npos
                              ? line.size() - start
                              : line.find_first_not_of('#', start) - start;
    if (hashes > 6) return false;
    // A blank or the end must follow the hashes: "# Team" and "##" are headings, "#Team" is not.
    return start + hashes == line.size() || line[start + hashes] == ' ' || line[start + hashes] == '\t';
}

// Three or more of one of - * _, with blanks between them if any.
bool rule(std::string_view line) {
    // mark stays 0 until the first mark is met, then each later one must equal it: "- - -" counts
    // 3 and is a rule, "-*-" fails at the '*'.
    char mark = 0;
    int count = 0;
    for (char ch : line) {
        if (ch == ' ' || ch == '\t') continue;
        if ((ch != '-' && ch != '*' && ch != '_') || (mark && ch != mark)) return false;
        mark = ch;
        ++count;
    }
    return count >= 3;
}

// Faults are told in the order of the lines. ok carries a fault out of the lambda, whose own
// return value goes to for_each_line.
bool gather(std::string_view text, std::vector<item>& items, bool& skipped_any, std::string& error) {
    int line_no = 0;
    bool ok = true;
    for_each_line(text, [&](std::string_view line) {
        ++line_no;
        if (line.size() > OUTLINE_LINE_MAX) {
            ok = fail(error, at_line(line_no, "longer than " + std::to_string(OUTLINE_LINE_MAX) + " bytes"));
            return false;
        }
        if (without_blanks(line).empty()) return true;
        // Tested before the marker, because "- - -" also starts like a list item.
        if (markdown_heading_or_rule(line)) {
            skipped_any = true;
            return true;
        }
        const size_t indent = line.find_first_not_of(" \t");
        const size_t marker = list_marker_length(line.substr(indent));
        if (marker == 0) {
            ok = fail(error, at_line(line_no, "neither a list item (- , * , + , 1. or 1) and the text) nor a heading"));
            return false;
        }
        if (static_cast<int>(items.size()) >= grid_boxes_max()) {
            ok = fail(error, at_line(line_no, too_many_boxes(grid_boxes_max())));
            return false;
        }
        // The indent holds only spaces and tabs, so what is not a tab is a space.
        const std::string_view blanks = line.substr(0, indent);
        const size_t tabs = static_cast<size_t>(std::count(blanks.begin(), blanks.end(), '\t'));
        items.push_back({line_no, tabs, indent - tabs, line.substr(indent + marker)});
        return true;
    });
    return ok;
}

}  // namespace

bool markdown_heading_or_rule(std::string_view line) { return heading(line) || rule(line); }

// The result never exceeds the line's length, so gather can cut the line there. "12. Ann" gives 4,
// "-" alone gives 1, "-5" gives 0.
size_t list_marker_length(std::string_view line) {
    size_t at = 0;
    if (!line.empty() && (line[0] == '-' || line[0] == '*' || line[0] == '+')) {
        at = 1;
    } else {
        while (at < line.size() && at < 9 && line[at] >= '0' && line[at] <= '9') ++at;
        // After nine digits the scan stops, so a tenth stands where '.' or ')' must be and the
        // line has no marker.
        if (at == 0 || at >= line.size() || (line[at] != '.' && line[at] != ')')) return 0;
        ++at;
    }
    if (at == line.size()) return at;
    return line[at] == ' ' || line[at] == '\t' ? at + 1 : 0;
}

bool markdown_to_org(std::string_view text, org& out, std::string& error) {
    out = org();
    std::vector<item> items;
    bool skipped_any = false;
    if (!gather(text, items, skipped_any, error)) return false;
    if (items.empty()) {
        // Headings without items are a fault, while a text of blank lines alone gives no one and
        // succeeds.
        if (skipped_any) return fail(error, "no list items, only headings, rules and blank lines");
        return true;
    }
    // Mixed indents are left out here, as they are refused below. unit stays 0 when no item is
    // indented by spaces alone, hence the max with 1 that keeps the divisions from dividing by
    // zero.
    size_t unit = 0;
    for (const item& it : items)
        if (!it.tabs && it.spaces && (!unit || it.spaces < unit)) unit = it.spaces;
    std::vector<int> open;  // the last item of each level so far
    for (const item& it : items) {
        if (it.tabs && it.spaces) return fail(error, at_line(it.line_no, "tabs and spaces mixed in one indent"));
        // With indents 0, 4 and 8 the unit is 4 and the levels are 0, 1 and 2; with 0, 4 and 6 the
        // last leaves 2 over and is refused.
        if (it.spaces % std::max<size_t>(unit, 1))
            return fail(error, at_line(it.line_no, "an indent of " + std::to_string(it.spaces) +
                                                       " spaces is not a multiple of " + std::to_string(unit) +
                                                       " spaces, the smallest indent of the list"));
        const size_t level = it.tabs ? it.tabs : it.spaces / std::max<size_t>(unit, 1);
        // open.size() is one more than the level of the item before, so a level equal to it is one
        // step deeper and allowed. open is empty only at the first item, which must therefore be
        // at level 0.
        if (level > open.size()) {
            if (open.empty()) return fail(error, at_line(it.line_no, "indented, but no item above it to hang from"));
            return fail(error, at_line(it.line_no, "indented " + std::to_string(level - open.size() + 1) +
                                                       " levels deeper than the line before (one at most)"));
        }
        const int id = static_cast<int>(out.people.size());
        org_person p;
        p.where = "line " + std::to_string(it.line_no);
        for (std::string_view piece : label_pieces(it.text)) p.label.emplace_back(piece);
        out.people.push_back(std::move(p));
        // This only ever shrinks open, dropping the last item of this level and all deeper ones,
        // so that back() is the manager. For levels 0, 1, 2, 1 the ids open are 0, 1, 2; the
        // fourth item cuts them to 0, hangs under 0 and leaves 0, 3.
        open.resize(level);
        if (level == 0)
            out.roots.push_back(id);
        else
            out.people[static_cast<size_t>(open.back())].reports.push_back(id);
        open.push_back(id);
    }
    return true;
}
