// The fixed windows of the 80 x 25 screen and the attribute table.
#pragma once
#include <cstdint>

#include "platform/window_kit.h"

enum {
    ATTR_NORMAL = 1,
    ATTR_HIGHLIGHT = 2,
    ATTR_MESSAGE = 3,
    ATTR_BANNER = 4,
    ATTR_SELECTED = 12,
    ATTR_MARKED = 22,  // the cells of a rectangle being marked
    ATTR_ENTRIES = 32
};

extern const uint8_t attribute_table[ATTR_ENTRIES][2];

// The window records themselves are the editor's (editor.h).

extern const border_def double_border;
extern const border_def block_border;
extern const border_def shade_border;

struct editor;
// Give every window of an editor its rectangle, margins, border and attributes.
void lay_out_windows(editor& e);
// The editor's windows laid out again, the chart window fitted to the
// screen as it is now and to every later resize.
void define_windows();
