// The label rules and the room of a chart: see label_rules.h.
#include "files/label_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "chart/grid.h"
#include "chart/grid_size.h"
#include "chart/settings.h"
#include "platform/cp437.h"

namespace {

// Rows a level takes at the least: a one-line box, then stem, bus and drop.
enum { LEVEL_ROWS = 6 };

bool fail(std::string& what, std::string message) {
    what = std::move(message);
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

// A box takes three rows and four columns with the gap beside it at the least.
int boxes_in(int rows, int cols) { return std::max(1, (rows / 3) * (cols / 4)); }

}  // namespace

label_limits label_limits_of(const chart& c) {
    label_limits lim;
    if (!c.has_cells()) return lim;
    lim.width = c.settings[SET_BOX_WIDTH].maximum;
    lim.levels = std::max(0, (c.rows - ORG_TOP + 1 - 3) / LEVEL_ROWS);
    lim.boxes = boxes_in(c.rows, c.cols);
    return lim;
}

int grid_boxes_max() { return boxes_in(GRID_MAX_ROWS, GRID_MAX_COLS); }

std::string_view without_blanks(std::string_view s) {
    size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string_view> label_pieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t bar = text.find('|', start);
        const std::string_view piece =
            without_blanks(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (!piece.empty()) pieces.push_back(piece);
        if (bar == std::string_view::npos) return pieces;
        start = bar + 1;
    }
}

bool label_line(std::string_view utf8, const label_limits& lim, std::string& line, std::string& what) {
    const size_t start = line.size();
    for (size_t i = 0; i < utf8.size();) {
        int32_t cp = next_code_point(utf8, i);
        if (cp < 0) return fail(what, "the text is not UTF-8");
        int code = unicode_to_cp437(static_cast<uint32_t>(cp));
        if (code < 0 || !label_code(code)) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
            return fail(what, std::string("character ") + name + " cannot be written in a box");
        }
        line += static_cast<char>(code);
    }
    const size_t width = line.size() - start;
    if (static_cast<int>(width) > lim.width)
        return fail(what, "a label line of " + std::to_string(width) + " characters is wider than a box can hold (" +
                              std::to_string(lim.width) + " at most)");
    return true;
}

std::string too_deep(const label_limits& lim) {
    return "the chart does not fit the grid: it has room for " + std::to_string(lim.levels + 1) + " levels";
}

std::string too_many_boxes(int boxes) {
    return "the chart does not fit the grid: it has room for " + std::to_string(boxes) + " boxes at most";
}
