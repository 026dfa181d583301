// The outline reader's promises, checked on any bytes.
#include "files/outline_checks.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "chart/chart.h"
#include "files/outline.h"

namespace {

struct outline_line {
    size_t level;
    std::string label;  // words joined by one space, label lines by " | "; empty when not plain ASCII
};

// A gap is noted when blanks follow a word and written when the next word starts, so blanks at
// either end vanish: "  Ann \t Becker " gives "Ann Becker".
std::string words(std::string_view s) {
    std::string out;
    bool gap = false;
    for (char ch : s) {
        if (ch == ' ' || ch == '\t') {
            gap = !out.empty();
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        out += ch;
    }
    return out;
}

// A tab fails too, and so does any byte above 0x7F, whether char is signed or not.
bool plain_ascii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char ch) { return ch >= 0x20 && ch < 0x7F; });
}

// The lines of a text, read here on their own: after a byte order mark at
// its start, cut at LF, at CR LF and at a CR alone.
std::vector<std::string_view> lines_of(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The items of an outline the reader took, read here on their own.
std::vector<outline_line> items_of(std::string_view text) {
    std::vector<outline_line> items;
    for (std::string_view line : lines_of(text)) {
        size_t indent = line.find_first_not_of(" \t");
        if (indent == std::string_view::npos) continue;
        bool tabs = line[0] == '\t';
        outline_line item{tabs ? indent : indent / 2, ""};
        std::string_view label = line.substr(indent);
        if (plain_ascii(label)) {
            // A label line for each piece between bars, the empty ones left out.
            for (size_t start = 0; start <= label.size();) {
                size_t bar = label.find('|', start);
                if (bar == label.npos) bar = label.size();
                const std::string piece = words(label.substr(start, bar - start));
                if (!piece.empty()) item.label += (item.label.empty() ? "" : " | ") + piece;
                start = bar + 1;
            }
        }
        items.push_back(item);
    }
    return items;
}

// Counts on chart_to_outline ending each line with a newline and indenting by two spaces a level.
// Without the newline, end + 1 would wrap to 0 and the loop would start over.
std::vector<outline_line> items_read_back(const std::string& outline) {
    std::vector<outline_line> items;
    for (size_t start = 0; start < outline.size();) {
        size_t end = outline.find('\n', start);
        std::string line = outline.substr(start, end - start);
        start = end + 1;
        size_t indent = line.find_first_not_of(' ');
        items.push_back({indent / 2, line.substr(indent)});
    }
    return items;
}

std::string check_drawn(const chart& c, std::string_view text) {
    for (int col = 0; col <= c.cols; ++col)
        if (*c.cell(0, col)) return "row 0 was written";
    for (int row = 0; row <= c.rows; ++row)
        if (*c.cell(row, 0)) return "column 0 was written";
    std::vector<outline_line> want = items_of(text), got = items_read_back(chart_to_outline(c));
    // Must come before the loop, which uses the indexes of want on got.
    if (want.size() != got.size())
        return std::to_string(want.size()) + " items drawn as " + std::to_string(got.size()) + " boxes";
    for (size_t i = 0; i < want.size(); ++i) {
        if (want[i].level != got[i].level) return "item " + std::to_string(i + 1) + " read back at another level";
        if (!want[i].label.empty() && want[i].label != got[i].label)
            return "item " + std::to_string(i + 1) + " read back as \"" + got[i].label + "\"";
    }
    return "";
}

}  // namespace

std::string check_outline(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    chart c = chart::blank();
    std::string error;
    if (outline_to_chart(text, c, error)) return check_drawn(c, text);
    if (error.empty()) return "refused without a message";
    // A blank chart holds code 0 in every cell, so any other code was drawn before the refusal.
    if (std::any_of(c.cells.begin(), c.cells.end(), [](uint8_t code) { return code != 0; }))
        return "refused after drawing: " + error;
    return "";
}
