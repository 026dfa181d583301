// The chart file: identification line, the 45 settings values, the five
// title lines, one record per stored row (first column, last column, the raw
// cells) and the end byte. The writer stores the rows the row span table
// marks. The reader first reads a whole file into a chart image of its own,
// and only then puts the image at a chosen place and marks the rows it
// loaded in the table, so that a file found damaged half-way has changed
// nothing yet.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "chart/chart.h"
#include "chart/grid.h"
#include "chart/settings.h"
#include "chart/titles.h"
#include "files/file_names.h"

// The file ends before the rows its header gives, or a line of it is not what
// the writer writes (a row's columns that are not numbers or lie outside the
// stored area, a line longer than the reader takes). The part before the
// fault can still be placed; see chart_read_report for what that is.
enum { FILE_DAMAGED = 7 };

enum header_mode { HEADER_WRITE = 0, HEADER_READ = 1, HEADER_SIZE = 2 };

extern const char chart_file_id[];  // "MARVELUX! Chart"

// The most bytes the reader takes in a chart of the whole grid: the longest
// lines it reads for the identification line, the 45 values and the five
// titles, 150 rows of the longest column lines and 430 cells, the end mark.
enum : size_t { CHART_FILE_BYTES_MAX = 67161 };

// How the first bytes of a file stand to the identification line, for a
// reader that takes chart files and other files too (text pictures): what
// starts like a chart file is read as one or refused as a damaged one, and
// never taken for anything else.
enum class chart_id_match {
    none,     // not the start of a chart file
    whole,    // the identification line, as the reader takes it
    cut,      // the file ends inside the identification line, after at least its first 4 bytes
    damaged,  // the first line is the identification line with one or two bytes changed, missing or
              // added, or the first 17 bytes are "MARVELUX! Chart" CR LF with one or two changed
};
chart_id_match match_chart_id(const char* bytes, size_t size);

// The first fault the reader met in a file.
enum chart_damage {
    DAMAGE_NONE = 0,
    DAMAGE_ENDS_EARLY = 1,  // end of the file or the end mark before the last row was complete
    DAMAGE_BAD_ROW = 2,     // a column line that is not a number, or columns outside the area
    DAMAGE_LONG_LINE = 3,   // a line longer than the reader takes
    DAMAGE_BAD_VALUE = 4,   // a settings value line that is not a number
};

// What a read took from a file, for the message that tells the user.
struct chart_read_report {
    char name[FULL_NAME_MAX];  // "C:ORG.CHT"; empty for a read from an open stream
    int damage;                // chart_damage
    long line;                 // a fault in the header: its line (1 is the identification line)
    long row;                  // a fault in the rows: the row record, 1 for the first stored row
    long rows_given;           // rows the header's area gives
    long rows_read;            // row records read whole
    long cells_read;           // cell bytes read, those of a row cut short included
};

// One row record as read, in the file's own columns.
struct chart_image_row {
    long first, last;
    long cells_read;  // last - first + 1 unless the file ended inside the row
};

// A whole chart file as the reader takes it, before anything of it goes
// into the program's state.
struct chart_header_values {
    long values[SETTINGS_COUNT];
    char titles[TITLE_LINES][TITLE_LINE_LEN + 1];
};
struct chart_image {
    chart_header_values header;
    int rows_stored;                     // row records kept below (both column lines read)
    chart_image_row rows[GRID_MAX_ROWS];  // rows past the grid's height are read and checked, not kept
    uint8_t cells[GRID_MAX_ROWS][GRID_MAX_COLS];  // from the area's left column on
    chart_read_report report;
};

// An image to read into, made on the heap (it is large).
std::unique_ptr<chart_image> new_chart_image();

// What a damaged read took, "3 of 5 rows, 120 cells", and its first fault,
// "The file ends at row 4.".
std::string damage_read_text(const chart_read_report& r);
std::string damage_fault_text(const chart_read_report& r);

// Write the rows of doc that its row span table marks to ref + extension.
// Status code 0, 1, 2, 3 or 4. The old file of that name stays intact on
// any failure.
int write_chart_file(chart& doc, const file_ref* ref, const char* extension);
// The same chart file onto a stream the caller opened (and closes): the
// area settings are set to the rows written. 0 written, 1 a write failed.
int write_chart_stream(FILE* out, chart& doc);

// The whole of ref + extension into image, its report (the file named)
// too; nothing else changes. Status code 0, 1, 2, 8 or FILE_DAMAGED (the
// image then holds the part before the fault).
int read_chart_image(const file_ref* ref, const char* extension, chart_image* image);
// The same on an open file (left open); the report names no file.
int read_chart_image_stream(FILE* file, chart_image* image);
// Put an image read with code 0 or FILE_DAMAGED into doc's grid with its
// stored area's top-left at (top, left) and mark its rows in doc's row span
// table; takes over the area entries of the header and, with
// take_settings, the settings and titles. 0, or 6 with the grid untouched
// (the header is taken over all the same).
int place_chart_image(chart& doc, const chart_image* image, int top, int left, int at_least_3, int take_settings,
                      int clip);
// 1 when the image's stored area fits doc at row 1, column 1, so that
// place_chart_image into the emptied grid there cannot fail.
int chart_image_fits(const chart& doc, const chart_image* image);

// Read ref + extension and place it into doc as above: status code 0, 1, 2,
// 6, 8 or FILE_DAMAGED (the part before the fault placed). The read's report
// into *report when one is given.
int read_chart_file(chart& doc, int top, int left, const file_ref* ref, const char* extension, int at_least_3,
                    int take_settings, int clip, chart_read_report* report = nullptr);
// The reader on an open file (left open).
int read_chart_stream(chart& doc, FILE* file, int top, int left, int at_least_3, int take_settings, int clip,
                      chart_read_report* report = nullptr);
// Write: doc's header, 0. Read: 1 when the identification line matched and
// the header was complete (and taken over into doc), else 0 with nothing
// changed. Size: the writer's byte estimate of the header.
int chart_header_io(chart& doc, int mode, FILE* file, int take_settings);
