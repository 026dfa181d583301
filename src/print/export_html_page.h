// The fixed parts of the HTML page of a chart (export_html.cpp): its style
// sheet and its one script, the same for every chart. Neither holds any of
// the chart's text: the script finds the boxes and their words in the page.
//
// The script's search: what is typed in the box with id "find" is looked for,
// in any case, in each box's words (the .line spans of the list item
// "item-N", joined by one space); each box that holds it is marked "hit",
// its overlay rect "box-N" in the picture and its item's label alike, the
// folded lists above a hit are opened, the first hit's rect is scrolled into
// view, and the element "status" (aria-live) says how many were found. A page
// opened as PAGE.html#find=Bob searches for Bob at once, so that a link can
// point at a person; the search typed is kept in the address the same way.
// After each search the element "report" (hidden) holds what the page shows
// as JSON: the query, the number found, the status, the labels of the hits
// and, per box in order, its label (lines joined by '/'), whether its rect
// and its item are marked, and its rect's place and size in CSS pixels from
// the picture's top-left corner.
#pragma once

extern const char* const kHtmlPageStyle;
extern const char* const kHtmlPageScript;
