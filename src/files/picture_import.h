// Text pictures of charts into a chart value, in three kinds: UTF-8 text drawn
// with the Unicode box characters, plain ASCII drawings of '+', '-' and '|',
// and code page 437 text as Import ASCII chart has always read it.
//
// Every kind places its text alike: the first line in row 1, the first
// character in column 1, one cell per character; lines end and a byte order
// mark is skipped as in every text the program reads (text_lines.h: LF,
// CR LF or a CR alone), a form feed starts a page to the right of the widest
// line of the page before, 0x1A ends the picture and other control
// characters take no cell. UTF-8 and ASCII pictures expand tabs to the next
// multiple of 8 columns; in code page 437 text a tab takes no cell, as it
// always did.
//
// UTF-8: each character becomes its code page 437 code; box characters code
// page 437 lacks become the nearest it has (heavy and rounded lines single
// ones, dashed lines the dashed pieces 0xFA and 0xF9, half lines whole ones);
// any other character it lacks, and every byte that is not UTF-8, becomes
// '?'.
//
// ASCII: '-', '|', '=' and '+' may be lines; everything else is text.
//   '-' is a horizontal line when a '-', '+' or '|' is beside it (left or
//       right), so "org-chart" and "a - b" keep their hyphens.
//   '|' is a vertical line when a '|' or '+' is above or below it, or a '-'
//       beside it; a '|' alone between words stays text.
//   '=' is a double line in a run of '=' that is two long and ends at a '+',
//       or that lies between two '+': "+==+" is a double line, "x += 1" and
//       "a == b" stay text.
//   '+' is a junction with an arm towards each line beside it ('-' or '='
//       left and right, '|' above and below) and towards each junction next
//       to it; a '+' with no line near, as in "C++", stays text. A junction
//       with one arm becomes a straight line through it; double and single
//       arms across it that code page 437 cannot join become single ones.
//
// Code page 437: exactly what Import ASCII chart stores (import_ascii.h),
// including its limits: nothing lands in row 150 or column 430.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"
#include "chart/grid_size.h"
#include "files/text_lines.h"

enum class picture_kind { utf8, cp437, ascii };

// The bytes of a UTF-8 picture that fills the whole grid with characters of
// 4 bytes each, a CR LF after each of its rows and a byte order mark before:
// no picture of characters that fit the grid needs more, but for blanks past
// the last column or row, which take no cell.
enum : size_t { PICTURE_FULL_BYTES = 3 + GRID_MAX_ROWS * (GRID_MAX_COLS * 4 + 2) };

// The kind of a picture's bytes: utf8 when the bytes are valid UTF-8 and hold
// a character beyond ASCII (box characters such as U+2500.. or any other);
// ascii when every byte is 7-bit and the picture has '+' '-' '|' drawings (a
// line as the rules above find one); otherwise cp437. Bytes after the end mark
// 0x1A do not belong to the picture and are not looked at.
picture_kind picture_kind_of(std::string_view bytes);

// The same judgement made on the bytes as they come, piece by piece, for a
// file too long to hold.
class picture_kind_reader {
public:
    void feed(std::string_view bytes);
    picture_kind kind() const;
    // True when no more bytes can change the kind.
    bool settled() const { return ended_ || (beyond_ascii_ && broken_); }

private:
    void take(int code);  // a byte or a line end, as text_lines cuts the bytes
    void check_utf8(uint8_t byte);
    void look_for_drawing(uint8_t byte);
    void new_line(bool new_page);

    text_line_reader lines_;
    bool ended_ = false;         // the end mark was read
    bool beyond_ascii_ = false;  // a byte of 0x80 or above was read
    bool broken_ = false;        // the bytes are not UTF-8
    int continuations_due_ = 0;
    uint8_t lowest_next_ = 0x80, highest_next_ = 0xBF;
    bool drawing_ = false;
    uint8_t last_ = ' ', before_last_ = ' ';
    int64_t col_ = 0;
    // The '|' and '+' of the line above and of this line, by column.
    std::vector<std::pair<int64_t, uint8_t>> above_, here_;
    size_t above_next_ = 0;
};

// The picture into c (made chart::blank() of c's size first), its first line
// in row 1 and its first column in column 1. false, with the picture's size
// and the chart's in error (such as "512 columns wide, the chart holds 430"),
// when a character that is not blank lies outside the chart; c is then blank.
// An empty picture gives an empty chart.
bool import_picture(std::string_view bytes, picture_kind kind, chart& c, std::string& error);
