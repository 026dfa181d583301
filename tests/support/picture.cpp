// Text pictures of grid and screen.
#include "support/picture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "chart/grid.h"
#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/headless.h"
#include "platform/text_screen.h"
#include "ui/cursor.h"
#include "ui/editor.h"

// Next code point of a UTF-8 string.
static uint32_t next_code_point(const std::string& s, size_t* i) {
    // The lead byte alone fixes the sequence length, and its remaining low bits start the value.
    // For E2 94 80, extra is 2 and cp goes from 0x2 to 0x94 to 0x2500.
    unsigned char c = static_cast<unsigned char>(s[*i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    ++*i;
    // A sequence cut short by the end of the string yields what was gathered so far, and *i never
    // passes s.size().
    for (int k = 0; k < extra && *i < s.size(); ++k, ++*i) cp = (cp << 6) | (static_cast<unsigned char>(s[*i]) & 0x3F);
    return cp;
}

void put_picture(chart& doc, int row, int col, const std::string& picture) {
    if (!doc.has_cells()) {
        std::fprintf(stderr, "put_picture: the program has not allocated its grid yet\n");
        std::abort();
    }
    size_t i = 0;
    int r = row, c = col;
    while (i < picture.size()) {
        uint32_t cp = next_code_point(picture, &i);
        // A new line goes back to col, not to column 0, so the picture keeps its left edge
        // wherever it is placed.
        if (cp == '\n') {
            ++r;
            c = col;
            continue;
        }
        if (cp != '.') {
            int code = unicode_to_cp437(cp);
            // Both upper bounds are inclusive. Cells beyond them are dropped silently, so a
            // picture may hang over an edge; a character with no CP437 code is written as '?'.
            if (r >= 0 && r <= doc.rows && c >= 0 && c <= doc.cols)
                *doc.cell(r, c) = static_cast<uint8_t>(code < 0 ? '?' : code);
        }
        // An untouched cell still takes up a column: "a.b" placed at column 5 writes columns 5 and
        // 7.
        ++c;
    }
}

void put_editor_picture(int row, int col, const std::string& picture) {
    put_picture(ed.doc, row, col, picture);
    // The chart window shows the grid again, as after any command.
    refresh_view();
}

static void append_code(std::string* out, uint8_t code) {
    if (is_blank_code(code)) {
        out->push_back(' ');
        return;
    }
    char buf[8];
    int n = cp437_to_utf8(code, buf);
    out->append(buf, static_cast<size_t>(n));
}

// Must run before the row's newline is added. In a blank row it stops at the newline of the row
// above, so earlier rows stay intact.
static void trim_line_end(std::string* out) {
    while (!out->empty() && out->back() == ' ') out->pop_back();
}

std::string grid_picture(const chart& doc, int top, int left, int bottom, int right) {
    std::string out;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) append_code(&out, *doc.cell(r, c));
        trim_line_end(&out);
        // The last row gets no newline, while blank rows in between remain as empty lines, so line
        // numbers still match grid rows.
        if (r < bottom) out.push_back('\n');
    }
    return out;
}

std::string screen_row(int row, int left, int right, const text_screen_state& screen) {
    std::string out;
    for (int c = left; c <= right; ++c) append_code(&out, screen.cells[row][c].ch);
    return out;
}

std::string screen_picture(int top, int left, int bottom, int right, const text_screen_state& screen) {
    std::string out;
    for (int r = top; r <= bottom; ++r) {
        out += screen_row(r, left, right, screen);
        trim_line_end(&out);
        if (r < bottom) out.push_back('\n');
    }
    return out;
}

std::string screen_dump(const text_screen_state& screen) {
    // The bounds of screen_picture are inclusive, hence the last row and column rather than the
    // counts.
    return screen_picture(0, 0, screen.rows - 1, screen.cols - 1, screen);
}

const text_screen_state& screen_at_end() { return platform.headless.keys.screen_at_end; }
