// The sheet as text: see export_text.h.
//
// UTF-8 shows each code as the PC screen does, except the dashed line
// pieces: the screen draws them as dots, text shows them as the dashed box
// characters so that a dashed line still reads as a line.
//
// ASCII has one character per cell: a straight horizontal piece is '-', a
// straight vertical one '|' (':' when dashed, so dashed lines stay apart
// from solid ones), any corner or junction '+'; single and double lines look
// alike. Accented letters lose their accents (ß becomes s), other symbols
// become the ASCII character nearest in look, '*' when there is none.
#include "print/export_text.h"

#include <cstdint>

#include "chart/grid.h"
#include "platform/cp437.h"

namespace {

// The codes below 0x20 (drawn as the PC's symbols) and from 0x80 up; the
// line pieces among them are drawn from their arms instead.
constexpr char kLowAscii[] = " ********o******><|!PS-|^v><L-^v";
constexpr char kHighAscii[] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--**!<>"
    "###+++++++++++++"
    "++++++++++++++++"
    "+++++++++++#####"
    "asGpSsutFOOd*fen"
    "=+><||/~o--vn2# ";
static_assert(sizeof kLowAscii == 0x20 + 1 && sizeof kHighAscii == 0x80 + 1, "one character per code");

bool is_line_code(uint8_t code) { return (char_class[code] & (CC_LINE | CC_CORNER)) != 0; }

char line_ascii(uint16_t cls) {
    const bool up = cls & ARM_UP, right = cls & ARM_RIGHT, down = cls & ARM_DOWN, left = cls & ARM_LEFT;
    if (up && down && !left && !right) return (cls & ARMS_DASHED) ? ':' : '|';
    if (left && right && !up && !down) return '-';
    return '+';
}

char ascii_of(uint8_t code) {
    if (is_blank_code(code)) return ' ';
    if (is_line_code(code)) return line_ascii(char_class[code]);
    if (code < 0x20) return kLowAscii[code];
    if (code == 0x7F) return '^';  // the PC's house symbol
    if (code < 0x80) return static_cast<char>(code);
    return kHighAscii[code - 0x80];
}

void append_utf8(std::string& out, uint8_t code) {
    if (is_blank_code(code)) {
        out += ' ';
    } else if (code == 0xF9) {
        out += "\u254E";  // light double dash vertical
    } else if (code == 0xFA) {
        out += "\u254C";  // light double dash horizontal
    } else {
        char buffer[8];
        out.append(buffer, static_cast<size_t>(cp437_to_utf8(code, buffer)));
    }
}

void append_ascii(std::string& out, uint8_t code) { out += ascii_of(code); }

template <typename Append>
std::string sheet_text(const export_sheet& sheet, Append append) {
    std::string out;
    for (int r = 0; r < sheet.rows; ++r) {
        int end = sheet.cols;
        while (end > 0 && is_blank_code(sheet.at(r, end - 1))) --end;
        for (int c = 0; c < end; ++c) append(out, sheet.at(r, c));
        out += '\n';
    }
    return out;
}

}  // namespace

std::string sheet_as_utf8(const export_sheet& sheet) { return sheet_text(sheet, append_utf8); }

std::string sheet_as_ascii(const export_sheet& sheet) { return sheet_text(sheet, append_ascii); }
