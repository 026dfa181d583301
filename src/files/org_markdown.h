// Org data as a Markdown list: one person an item, each item's sublist the
// people under it.
#pragma once
#include <string>
#include <string_view>

#include "files/org.h"

// The list marker a line starts with after its indent ("- ", "* ", "+ ",
// "1. ", "1) ", up to nine digits; the marker alone at the end of the line
// too): the bytes of the marker and the blank after it, or 0 for none.
size_t list_marker_length(std::string_view line);

// A line the list reader passes over: a heading ("# Team") or a rule ("---").
bool markdown_heading_or_rule(std::string_view line);

// The people of a Markdown list. Items are "- ", "* ", "+ ", "1. " or
// "1) " after an indent of spaces or tabs; the marker is not part of the
// label, and the text after it is read as an outline line's ("Name |
// Title" two lines). A level is a tab or the smallest indent of spaces the
// list uses (2, 3 or 4 as it was written). Blank lines, headings (# to
// ######) and rules (---, ***, ___) are skipped; any other line is refused,
// as are an indent that is not a whole number of levels, an item more than
// one level below the one before, tabs and spaces in one indent, a line
// longer than OUTLINE_LINE_MAX, a list of no items, more items than the
// grid holds. Each person is read at "line N", lines cut as text_lines.h
// cuts them.
bool markdown_to_org(std::string_view text, org& out, std::string& error);
