// The promises of the org data readers, checked on any bytes: see
// org_checks.h.
#include "files/org_checks.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "chart/chart.h"
#include "files/org.h"
#include "files/org_csv.h"
#include "files/org_json.h"
#include "files/outline.h"

namespace {

// A string shorter than start compares as unequal, so an empty message or place simply fails the
// test.
bool starts_with(const std::string& s, std::string_view start) { return s.compare(0, start.size(), start) == 0; }

// The lower bound also turns away bytes from 0x80 up where char is signed, and the upper bound
// does so where it is unsigned. Tabs and 0x7F are not plain either.
bool plain_ascii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char ch) { return ch >= 0x20 && ch < 0x7F; });
}

// A label as a box shows it read back: each line's words joined by one
// space, lines by " | ", empty lines left out; "" when not plain ASCII.
std::string shown(const org_person& p) {
    std::string out;
    for (const std::string& line : p.label) {
        // One line that is not plain empties the whole label. check_read then compares only the
        // person's level and lets the words be.
        if (!plain_ascii(line)) return "";
        std::string words;
        bool gap = false;
        for (char ch : line) {
            if (ch == ' ') {
                // A blank is only remembered, and only once a word has begun; it is written when
                // the next word starts. So "  Ann   Lee " gives "Ann Lee", with nothing at either
                // end.
                gap = !words.empty();
                continue;
            }
            if (gap) words += ' ';
            gap = false;
            words += ch;
        }
        if (!words.empty()) out += (out.empty() ? "" : " | ") + words;
    }
    return out;
}

struct line_of_outline {
    // 0 for a root, one more for each step down.
    size_t level;
    std::string label;
    // The index in org::people, for the messages; -1 for a line read back from a chart, which
    // knows no index.
    int who;
};

// The people as an outline, or "" and broken set when they are no forest.
std::vector<line_of_outline> forest_lines(const org& o, std::string& broken) {
    std::vector<line_of_outline> lines;
    // Marks the people already visited. It finds someone listed twice, and it also ends the walk
    // when reports lead back to a person above.
    std::vector<bool> seen(o.people.size(), false);
    std::vector<std::pair<int, size_t>> next;
    // Pushed in reverse, so that the first root is popped first. The reports are pushed the same
    // way, which makes the lines come out parent first and in order, as an outline has them. The
    // walk keeps its own stack, so a long chain of managers does not deepen the calls.
    for (auto root = o.roots.rbegin(); root != o.roots.rend(); ++root) next.push_back({*root, 0});
    while (!next.empty()) {
        const auto [who, level] = next.back();
        next.pop_back();
        // The range is tested before seen is indexed with the number.
        if (who < 0 || static_cast<size_t>(who) >= o.people.size() || seen[static_cast<size_t>(who)]) {
            broken = "a person out of range or in the org twice";
            return {};
        }
        seen[static_cast<size_t>(who)] = true;
        const org_person& p = o.people[static_cast<size_t>(who)];
        lines.push_back({level, shown(p), who});
        for (auto kid = p.reports.rbegin(); kid != p.reports.rend(); ++kid) next.push_back({*kid, level + 1});
    }
    // People in a circle with no root above them are never reached, and show up here as missing
    // lines.
    if (lines.size() != o.people.size()) broken = "a person in no tree";
    return lines;
}

// Takes the outline apart again: two blanks make a level, so "    Dee" is level 2. It counts on
// each line ending in a line break and holding more than blanks.
std::vector<line_of_outline> read_back(const std::string& outline) {
    std::vector<line_of_outline> lines;
    for (size_t start = 0; start < outline.size();) {
        const size_t end = outline.find('\n', start);
        const std::string line = outline.substr(start, end - start);
        start = end + 1;
        const size_t indent = line.find_first_not_of(' ');
        lines.push_back({indent / 2, line.substr(indent), -1});
    }
    return lines;
}

// True while every cell still has code 0, the state in which a refused drawing must leave the
// chart.
bool blank(const chart& c) {
    return std::all_of(c.cells.begin(), c.cells.end(), [](uint8_t code) { return code == 0; });
}

// An org read: a forest, drawn as its outline or refused at a person's place.
std::string check_read(const org& o, std::string_view place, chart& c) {
    std::string broken;
    const std::vector<line_of_outline> want = forest_lines(o, broken);
    if (!broken.empty()) return broken;
    for (const org_person& p : o.people)
        if (!starts_with(p.where, place)) return "a person read at \"" + p.where + "\"";
    std::string error;
    if (!draw_org(o, c, error)) {
        if (blank(c)) return "";
        return "refused after drawing: " + error;
    }
    // Rows and columns are drawn from 1 on. Row 0 and column 0 exist in the cells but must stay
    // empty.
    for (int col = 0; col <= c.cols; ++col)
        if (*c.cell(0, col)) return "row 0 was written";
    for (int row = 0; row <= c.rows; ++row)
        if (*c.cell(row, 0)) return "column 0 was written";
    const std::vector<line_of_outline> got = read_back(chart_to_outline(c));
    // The counts are compared first, so that the loop below can use one index for both lists.
    if (got.size() != want.size())
        return std::to_string(want.size()) + " people drawn as " + std::to_string(got.size()) + " boxes";
    for (size_t i = 0; i < want.size(); ++i) {
        if (got[i].level != want[i].level) return "person " + std::to_string(want[i].who) + " drawn at another level";
        if (!want[i].label.empty() && got[i].label != want[i].label)
            return "person " + std::to_string(want[i].who) + " drawn as \"" + got[i].label + "\"";
    }
    return "";
}

}  // namespace

std::string check_csv(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The same bytes are tried with both separators, and a refusal with commas does not skip the
    // try with tabs.
    for (char separator : {',', '\t'}) {
        org o;
        std::string error;
        if (!csv_to_org(text, separator, {}, o, error)) {
            if (!starts_with(error, "row ")) return "refused without a row: \"" + error + "\"";
            continue;
        }
        chart c = chart::blank();
        std::string broken = check_read(o, "row ", c);
        if (!broken.empty()) return (separator == ',' ? "CSV: " : "TSV: ") + broken;
    }
    return "";
}

std::string check_json(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    org o;
    std::string error;
    if (!json_to_org(text, o, error)) {
        if (!starts_with(error, "line ")) return "refused without a place: \"" + error + "\"";
        return "";
    }
    chart c = chart::blank();
    std::string broken = check_read(o, "line ", c);
    // A blank chart here means that the drawing was refused or had nothing to show, so there is
    // nothing to send round.
    if (!broken.empty() || o.people.empty() || blank(c)) return broken;
    // Drawn: the chart's JSON draws a chart whose JSON draws it again, cell
    // for cell (the first round may close up runs of blanks in a label).
    chart once = chart::blank(), twice = chart::blank();
    std::string first = chart_to_json(c), second;
    // The first round draws the JSON of c into once and keeps the JSON of once as first. The
    // second round draws that into twice. So the comparisons below are between once and twice, not
    // with c, whose labels may still have longer runs of blanks.
    for (chart* into : {&once, &twice}) {
        // A new org for each round, so that no people are left over from the one before.
        org again;
        if (!json_to_org(first, again, error) || !draw_org(again, *into, error))
            return "the chart's own JSON refused: " + error;
        second = chart_to_json(*into);
        if (into == &once) first = second;
    }
    if (second != first) return "the chart's JSON drawn again gives other JSON";
    if (twice.cells != once.cells) return "the chart's JSON drawn again gives other cells";
    return "";
}
