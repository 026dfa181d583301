// Org data as the JSON that `marvelux tree -f json` writes (outline.h,
// chart_to_json): an array of trees, each box an object with its lines of
// text and its children, so that a chart's boxes go round through JSON.
#pragma once
#include <string>
#include <string_view>

#include "files/org.h"

// The people of the JSON text, read by the strict parser of json_scan.h:
// the top value an array of boxes, each box an object whose "text" is an
// array of strings (its label lines; [] is a box without words) and whose
// "children", if there, is an array of boxes under it, in order. Other keys
// ("top", "left", "bottom", "right", any other) are ignored: the drawing
// places the boxes afresh. Each person is read at the place of its '{'.
// false with "line L, column C: ..." for text that is not JSON, a value of
// the wrong kind, a box without "text", a key twice in a box, an empty
// array of trees, more boxes than the grid holds. A blank text gives no one.
bool json_to_org(std::string_view text, org& out, std::string& error);
