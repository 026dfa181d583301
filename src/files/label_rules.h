// What every reader of org data holds a box's label to, and how much of an
// org the chart has room for: the outline reader checks each line against
// these as it comes, and the drawing of an org (org.h) checks the people it
// is given against the same, so that every kind of input is refused alike.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"

// An org is drawn from one blank row and column in from the grid's corner.
enum { ORG_TOP = 2, ORG_LEFT = 2 };

// How much of an org a chart can take.
struct label_limits {
    int width = 0;   // characters of one label line (the widest box setting)
    int levels = 0;  // levels below the top one
    int boxes = 0;
};

label_limits label_limits_of(const chart& c);

// The most boxes a chart of the whole grid holds: the readers of org data
// stop at the person past it, with the message of too_many_boxes, so that
// no text, however long, makes them keep more people than can be drawn.
int grid_boxes_max();

// A piece of text with the blanks (spaces and tabs) around it taken off.
std::string_view without_blanks(std::string_view s);

// The lines of a label written on one line, as outlines and Markdown items
// write them: "Name | Title | More", a piece between bars each, without the
// blanks around it; an empty piece is left out.
std::vector<std::string_view> label_pieces(std::string_view text);

// One label line, UTF-8, into code page 437 (appended to line), checked
// against the width limit. false with what is wrong, without a place: text
// that is not UTF-8, a character with no code page 437 form or one that
// cannot stand in a box (line characters, control codes), a line too wide.
bool label_line(std::string_view utf8, const label_limits& lim, std::string& line, std::string& what);

// The messages for an org deeper or larger than the chart has room for.
std::string too_deep(const label_limits& lim);
std::string too_many_boxes(int boxes);
