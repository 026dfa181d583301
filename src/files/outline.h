// Org charts as indented outlines and back: an outline drawn into a chart
// value as boxes joined the way an org chart is drawn, and the boxes of a
// chart read back as an outline or as JSON.
#pragma once
#include <string>
#include <string_view>

#include "chart/chart.h"

// An indented outline into an org chart drawn in c (made chart::blank() first): two spaces or a tab a level; a line
// "Name | Title" makes a two-line label (Name above Title), otherwise a one-line label; blank lines are ignored; each
// item is a box under its parent, joined by lines the way an org chart is drawn; several top-level items are several
// trees side by side. The chart is drawn roughly (the caller runs Make Pretty on it). false with a message naming the
// line number for a bad indent (an indent not a multiple of the unit, a level deeper than one more than the line
// before, mixed tabs and spaces in one indent), for a label wider than a box can hold (the message gives the limit, the
// widest box width setting), or when the chart does not fit the grid.
bool outline_to_chart(std::string_view text, chart& c, std::string& error);

// The boxes of a chart as an indented outline (two spaces a level; a two-line box as "Line1 | Line2"; boxes of a box's
// children in left-to-right order; trees in left-to-right order of their top boxes).
std::string chart_to_outline(const chart& c);

// The same structure as JSON: an array of trees, each box {"text": [...lines], "top":r, "left":c, "bottom":r,
// "right":c, "children":[...]} (rows and columns as in the chart, from 1), strings JSON-escaped (CP437 text converted
// to UTF-8).
std::string chart_to_json(const chart& c);
