// Org charts as indented outlines: an outline drawn into a chart value as
// boxes joined the way an org chart is drawn.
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
