// Screen layout: the windows and the attribute table (monochrome, colour).
#include "windows.h"

#include "platform/devices.h"
#include "platform/text_screen.h"
#include "ui/editor.h"
#include "ui/view.h"

// Sets up the fixed windows and the look they share. A window stores an ATTR_ index, not a colour;
// the index picks a row here, whose two values are for monochrome and colour. lay_out_windows
// gives an editor its windows for a screen of 80 x 25, and define_windows then stretches the chart
// and screen windows to the real size.
const uint8_t attribute_table[ATTR_ENTRIES][2] = {
    {0x07, 0x07}, {0x07, 0x17}, {0x70, 0x71}, {0x0F, 0x1F}, {0xF0, 0xF4}, {0x0F, 0x71}, {0x70, 0x74}, {0x8F, 0x9F},
    {0x0F, 0x13}, {0x70, 0x30}, {0x0F, 0x20}, {0x70, 0x02}, {0x78, 0x79}, {0x00, 0x11}, {0x70, 0x10}, {0x70, 0x71},
    {0x07, 0x12}, {0x07, 0x13}, {0x70, 0x14}, {0x70, 0x15}, {0x07, 0x16}, {0x07, 0x17}, {0x0F, 0x30}, {0x00, 0x00},
    {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00},
};

// Horizontal, vertical, top-left, top-right, bottom-right, bottom-left.
const border_def double_border = {ATTR_NORMAL, {0xCD, 0xBA, 0xC9, 0xBB, 0xBC, 0xC8}};
const border_def block_border = {ATTR_MESSAGE, {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB}};
const border_def shade_border = {ATTR_NORMAL, {0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2}};

// Rectangles are top, left, bottom, right, all inclusive. Status and position split the top two
// rows at column 70, while the header window covers both, so they can't be shown together.
void lay_out_windows(editor& e) {
    wk_define(&e.chart_window, 2, 0, 24, 79, 0, 0, nullptr, ATTR_NORMAL, ATTR_HIGHLIGHT, 0);
    wk_define(&e.status_window, 0, 0, 1, 69, 1, 1, nullptr, ATTR_HIGHLIGHT, ATTR_HIGHLIGHT, 0);
    wk_define(&e.position_window, 0, 70, 1, 79, 1, 1, nullptr, ATTR_HIGHLIGHT, ATTR_HIGHLIGHT, 0);
    wk_define(&e.header_window, 0, 0, 1, 79, 1, 1, nullptr, ATTR_HIGHLIGHT, ATTR_HIGHLIGHT, 0);
    wk_define(&e.page_window, 2, 0, 24, 79, 1, 1, &double_border, ATTR_NORMAL, ATTR_HIGHLIGHT, 0);
    wk_define(&e.message_window, 4, 5, 17, 55, 1, 1, &block_border, ATTR_MESSAGE, ATTR_HIGHLIGHT, 0);
    // Menus set their height when they open.
    wk_define(&e.menu_window, 4, 15, 5, 38, 1, 1, &shade_border, ATTR_NORMAL, ATTR_HIGHLIGHT, 1);
    // Starts 9 columns right of the main menu, leaving that menu's left part in sight.
    wk_define(&e.submenu_window, 4, 24, 5, 53, 1, 1, &shade_border, ATTR_NORMAL, ATTR_HIGHLIGHT, 1);
    wk_define(&e.screen_window, 0, 0, 24, 79, 0, 0, nullptr, ATTR_NORMAL, ATTR_HIGHLIGHT, 0);
}

void define_windows() {
    lay_out_windows(ed);
    // The chart window (and the screen) take a larger terminal whole.
    platform.screen_resized = screen_resized;
    // Must follow the layout, which has just put the edges back to 24 and 79.
    fit_chart_window();
}
