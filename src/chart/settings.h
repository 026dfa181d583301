// The settings table: 45 numbered entries {value, minimum, maximum, kind},
// saved with every chart and kept in the chart value (chart.h); the choice
// lists; the date text.
#pragma once
#include <cstdint>

enum { SETTINGS_COUNT = 45, CHOICE_KINDS = 9, PRINTER_NAMES_MAX = 70, PRINTER_NAME_LEN = 40 };

struct setting_entry {
    int16_t value;
    int16_t minimum;
    int16_t maximum;
    int16_t kind;  // 0 number, 1-8 a choice list
};

enum setting_number {
    SET_BOX_LINE_TYPE = 0,
    SET_BOX_SIZE = 1,
    SET_BOX_WIDTH = 2,
    SET_BOX_HEIGHT = 3,
    SET_BOX_MARGIN = 4,
    SET_BOX_JUSTIFY = 5,
    SET_BOX_SPACING = 6,
    SET_NOVICE = 7,
    SET_TITLE_POSITION = 22,
    SET_PAGE_SIZE = 27,
    SET_PRINTER = 33,
    SET_DATE_FORMAT = 34,
    SET_AREA_TOP = 40,
    SET_AREA_LEFT = 41,
    SET_AREA_BOTTOM = 42,
    SET_AREA_RIGHT = 43,
    SET_VERSION = 44,
};

enum { PROGRAM_VERSION = 310 };

// The entries every new chart starts with.
void reset_settings(setting_entry (&entries)[SETTINGS_COUNT]);
struct chart;

// The novice mode entry of a chart's settings.
int16_t& novice_mode(chart& doc);

// The printer names that kind 7 offers, the first count of them. The print
// state holds them (printers.choices, print/printer_defs.h); a chart knows
// nothing of printers, so the questions about kind 7 are given them.
struct printer_name_list {
    char names[PRINTER_NAMES_MAX][PRINTER_NAME_LEN];
    int count;
};

// Choice list of a kind: its texts and how many there are; kind 7's are
// the printer names given.
int choice_count(int kind, const printer_name_list& printer_choices);
const char* choice_text(int kind, int index, const printer_name_list& printer_choices);

// The chart's settings as every new chart starts.
void settings_reset(chart& doc);
// The date line's text for a date in a date format (1-3; 0 leaves the
// buffer as it is).
void date_text(char* buffer, int format, int year, int month, int day);
