// Org charts as indented outlines and back: an outline drawn into a chart
// value as boxes joined the way an org chart is drawn, and the boxes of a
// chart read back as an outline or as JSON.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "chart/chart.h"
#include "files/org.h"

// The longest line and the longest outline the reader takes. The widest
// line of an outline of names and titles that fits the grid is 531 bytes:
// the deepest indent the grid has room for (24 levels, 48 spaces) and two
// label lines of the widest box (80 characters each, at most 3 bytes each in
// UTF-8) with " | " between; the most boxes the grid holds (5,350) on such
// lines come to under 3 MB. The limits leave room beyond both for blanks
// around the words and for blank lines.
enum : size_t { OUTLINE_LINE_MAX = 4096, OUTLINE_BYTES_MAX = 4u << 20 };

// An indented outline into an org chart drawn in c (made chart::blank() first): two spaces or a tab a level; a line
// "Name | Title" makes a two-line label (Name above Title), "A | B | C" three lines and so on (an empty piece between
// bars is left out), otherwise a one-line label; blank lines are ignored; each
// item is a box under its parent, joined by lines the way an org chart is drawn; several top-level items are several
// trees side by side (in rows of trees when the chart is too narrow for them all). The tree layout
// (layout/tree/tree_layout.h) draws it as Make Pretty leaves a finished chart. false with a message naming the
// line number for a bad indent (an indent not a multiple of the unit, a level deeper than one more than the line
// before, mixed tabs and spaces in one indent), for a label wider than a box can hold (the message gives the limit, the
// widest box width setting), or when the chart does not fit the grid.
// Lines end as in every text the program reads (text_lines.h: LF, CR LF or a
// CR alone; a byte order mark at the start is skipped). A line longer than
// OUTLINE_LINE_MAX bytes, or a text longer than OUTLINE_BYTES_MAX, is refused
// too.
bool outline_to_chart(std::string_view text, chart& c, std::string& error);

// The same, for an outline read as it comes: its bytes in pieces of any size,
// each line judged as soon as it is whole, so that a fault is told without
// reading past its line.
class outline_reader {
public:
    // The limits are those of c (its size, its widest box).
    explicit outline_reader(const chart& c);
    ~outline_reader();
    outline_reader(const outline_reader&) = delete;
    outline_reader& operator=(const outline_reader&) = delete;

    // The next bytes. false with the message of the first fault, once there is one.
    bool feed(std::string_view bytes, std::string& error);
    // The end of the text: its last line, if it has no line end.
    bool finish(std::string& error);
    // The outline, finished, drawn into c (the chart the reader was made for,
    // blank), as outline_to_chart draws it.
    bool draw(chart& c, std::string& error);
    // The boxes read so far (one for each line that is not blank).
    size_t boxes() const;
    // The outline as an org, as far as it is read.
    const org& people() const;
    // The bytes fed so far.
    size_t bytes() const;

private:
    struct state;
    void take(int code);
    void end_line();
    std::unique_ptr<state> state_;
};

// The boxes of a chart as an indented outline (two spaces a level; a two-line box as "Line1 | Line2"; boxes of a box's
// children in left-to-right order; trees in rows, a tree whose top is below every tree of the row so far starting the
// next, each row left to right).
std::string chart_to_outline(const chart& c);

// The same structure as JSON: an array of trees, each box {"text": [...lines], "top":r, "left":c, "bottom":r,
// "right":c, "children":[...]} (rows and columns as in the chart, from 1), strings JSON-escaped (CP437 text converted
// to UTF-8).
std::string chart_to_json(const chart& c);
