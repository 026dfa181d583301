// The settings table, its choice lists and the date text.
#include "settings.h"

#include <cstdio>
#include <cstring>

#include "chart/chart.h"

// Holds the starting values and limits of the numbered settings, the texts of their choices and
// the wording of dates. An entry's place in this table is its setting number, and its kind picks
// the row of choice_lists that its value indexes. Kinds 1-6 and 8 therefore have a maximum one
// below their list's length: {0, 0, 2, 3} allows 0-2 for three line types. Resetting a chart
// copies the whole table over its settings.
static const setting_entry start_settings[SETTINGS_COUNT] = {
    {0, 0, 2, 3},    {0, 0, 1, 4},    {15, 1, 80, 0},  {3, 1, 25, 0},   {1, 0, 5, 0},    {1, 0, 2, 5},
    {3, 0, 25, 0},   {1, 0, 1, 2},    {0, 0, 0, 0},    {0, 0, 0, 0},    {0, 0, 0, 0},    {1, 0, 1, 2},
    {3, 0, 10, 0},   {10, 1, 25, 0},  {1, 1, 10, 0},   {1, 0, 1, 2},    {1, 0, 2, 5},    {1, 0, 1, 2},
    {1, 0, 1, 2},    {1, 0, 2, 5},    {0, 0, 0, 0},    {0, 0, 0, 0},    {0, 0, 6, 6},    {2, 0, 6, 6},
    {6, 0, 6, 6},    {6, 0, 6, 6},    {4, 0, 6, 6},    {0, 0, 5, 1},    {5, 0, 30, 0},   {5, 0, 30, 0},
    {3, 0, 30, 0},   {3, 0, 30, 0},   {1, 0, 30, 0},   {0, 0, 0, 7},    {2, 0, 3, 8},    {0, 0, 1, 2},
    {0, 0, 1, 2},    {0, 0, 0, 0},    {0, 0, 0, 0},    {0, 0, 0, 0},    {1, 1, 150, 0},  {1, 1, 430, 0},
    {1, 1, 150, 0},  {1, 1, 430, 0},  {0, 0, 0, 0},
};

// The space after each \xAB ends the escape; a hex digit there would be read as part of it.
static const char* const page_sizes[] = {"8\xAB x 11 (vert)", "11 x 8\xAB (horiz)", "8\xAB x 14 (vert)",
                                         "14 x 8\xAB (horiz)", "14 x 11 (horiz)", "11 x 14 (vert)"};
static const char* const yes_no[] = {"No", "Yes"};
static const char* const line_types[] = {"Single", "Double", "Dashed"};
static const char* const box_sizes[] = {"Fixed", "Variable"};
static const char* const justifications[] = {"Left", "Center", "Right"};
static const char* const title_positions[] = {"Top left",    "Top center",    "Top right", "Bottom left",
                                              "Bottom center", "Bottom right", "Not used"};
static const char* const date_formats[] = {"Manually entered", "mm/dd/yy", "Month dd, yyyy", "dd Mon yy"};

struct choice_list {
    const char* const* texts;
    int count;
};

// Indexed by kind, so the order must follow the kind numbers. Kind 7 is empty here because its
// texts come from the printer names passed in.
static const choice_list choice_lists[CHOICE_KINDS] = {
    {nullptr, 0}, {page_sizes, 6}, {yes_no, 2}, {line_types, 3}, {box_sizes, 2},
    {justifications, 3}, {title_positions, 7}, {nullptr, 0}, {date_formats, 4},
};

int choice_count(int kind, const printer_name_list& printer_choices) {
    if (kind == 7) return printer_choices.count;
    return (kind > 0 && kind < CHOICE_KINDS) ? choice_lists[kind].count : 0;
}

const char* choice_text(int kind, int index, const printer_name_list& printer_choices) {
    // The count is 0 for kind 0 and for unknown kinds, so they return here before a null list or a
    // place outside the table is read.
    if (index < 0 || index >= choice_count(kind, printer_choices)) return "";
    if (kind == 7) return printer_choices.names[index];
    return choice_lists[kind].texts[index];
}

// Taking the array by reference makes sizeof cover all 45 entries, not just a pointer.
void reset_settings(setting_entry (&entries)[SETTINGS_COUNT]) { std::memcpy(entries, start_settings, sizeof entries); }

int16_t& novice_mode(chart& doc) { return doc.settings[SET_NOVICE].value; }

void settings_reset(chart& doc) {
    reset_settings(doc.settings);
}

static const char* const month_names[12] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};

void date_text(char* buffer, int format, int year, int month, int day) {
    // Tested before the name lookup; a month outside 1-12 leaves the buffer as it was.
    if (month < 1 || month > 12) return;
    const char* name = month_names[month - 1];
    // Title lines hold 60 characters; every format fits easily.
    switch (format) {
        // Case numbers are positions in date_formats. For 7 March 2005 they give 3/7/05, March 7,
        // 2005 and 7 Mar 05. The limit 61 includes the ending null.
        case 1: std::snprintf(buffer, 61, "%d/%d/%02d", month, day, year % 100); break;
        case 2: std::snprintf(buffer, 61, "%s %d, %d", name, day, year); break;
        case 3: std::snprintf(buffer, 61, "%d %.3s %02d", day, name, year % 100); break;
        default: break;
    }
}
