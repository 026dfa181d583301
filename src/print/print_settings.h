// The settings entries that printing and print to disk read (numbers of the
// settings table).
#pragma once
#include "chart/chart.h"
#include "chart/settings.h"

enum print_setting {
    SET_TITLE_POS = SET_TITLE_POSITION,  // + k: where title line k + 1 goes
    SET_MARGIN_LEFT = 28,
    SET_MARGIN_RIGHT = 29,
    SET_MARGIN_TOP = 30,
    SET_MARGIN_BOTTOM = 31,
    SET_TITLE_GAP = 32,
    SET_MULTI_PAGE = 35,
    SET_PAGE_PAUSE = 36,
};

// Title positions (choice list 6).
enum title_position {
    TITLE_TOP_LEFT = 0,
    TITLE_TOP_CENTER = 1,
    TITLE_TOP_RIGHT = 2,
    TITLE_BOTTOM_LEFT = 3,
    TITLE_BOTTOM_CENTER = 4,
    TITLE_BOTTOM_RIGHT = 5,
    TITLE_NOT_USED = 6,
};

inline int print_setting_value(const chart& doc, int entry) { return doc.settings[entry].value; }
