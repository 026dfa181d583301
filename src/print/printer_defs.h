// Printer definitions: the 217-byte records of the definition file
// "MARVELUX.PTR", the table of definitions read at start-up (with the
// built-in "Any 10-pitch" when there is no file), and the definition the
// print settings select.
#pragma once
#include <cstdint>
#include <cstdio>

#include "chart/chart.h"
#include "chart/settings.h"

enum {
    PRINTER_RECORD_SIZE = 217,
    PRINTER_DEFS_MAX = 70,
    PRINTER_NAME_SIZE = 21,  // 20 characters and the zero
    PRINTER_SEQ_SIZE = 16,
    PRINTER_INIT_SIZE = 31,
    PRINTER_FONT_SIZE = 14,
    PRINTER_SPARE_SEQS = 4,
};

// Where each field sits in a record.
enum printer_record_offset {
    PTR_NAME = 0,
    PTR_RESET = 21,
    PTR_INIT = 37,
    PTR_GRAPHICS = 68,
    PTR_GRAPHICS_END = 84,
    PTR_SPARE = 100,
    PTR_PASS = 164,
    PTR_FEED = 180,
    PTR_WORD1 = 196,
    PTR_WORD2 = 198,
    PTR_DOUBLED = 200,
    PTR_TYPE = 201,
    PTR_FONT = 202,
};

// One definition, its strings always terminated: a field whose bytes are
// all nonzero ends at the field's end, never in the next field.
struct printer_def {
    char name[PRINTER_NAME_SIZE + 1];
    char reset_seq[PRINTER_SEQ_SIZE + 1];
    char init_seq[PRINTER_INIT_SIZE + 1];
    char graphics_seq[PRINTER_SEQ_SIZE + 1];
    char graphics_end_seq[PRINTER_SEQ_SIZE + 1];
    char spare_seq[PRINTER_SPARE_SEQS][PRINTER_SEQ_SIZE + 1];
    char pass_seq[PRINTER_SEQ_SIZE + 1];
    char feed_seq[PRINTER_SEQ_SIZE + 1];
    int pitch;           // characters per inch (5 bits)
    int dots_per_char;   // graphics dot columns per character cell (5 bits)
    int lines_per_inch;  // 5 bits
    int nonprint_long;   // tenths of an inch unusable along the long side (4 bits)
    int nonprint_short;  // tenths of an inch unusable along the short side (4 bits)
    uint8_t doubled_byte;
    char printer_type;
    char font_file[PRINTER_FONT_SIZE + 1];
};

enum { SOFT_FONT_SLOTS = 10, SOFT_FONT_NAME = 12 };

// The printers of this run: the definitions read at start-up, their names
// that the printer setting offers, and the soft fonts sent to the printer so
// far.
struct printer_list {
    printer_def defs[PRINTER_DEFS_MAX] = {};
    int count = 1;
    // Apart from count: a chart read with none loaded keeps its printer
    // setting, and the editor's start empties the names but not the table.
    printer_name_list choices = {};
    // Upper-case file names of the fonts sent so far; the used slots come first.
    char downloaded_fonts[SOFT_FONT_SLOTS][SOFT_FONT_NAME + 1] = {};
};
extern printer_list printers;

// The built-in definition "Any 10-pitch": plain text, 10 pitch, 6 lines per inch.
void builtin_printer(printer_def* def);
// A record's bytes into a definition, and back. Numbers beyond their bit
// fields are cut to them; strings longer than their field are cut too.
void decode_printer_def(const uint8_t record[PRINTER_RECORD_SIZE], printer_def* def);
void encode_printer_def(const printer_def& def, uint8_t record[PRINTER_RECORD_SIZE]);

// Start-up: the built-in definition, then the records of "MARVELUX.PTR" of
// the chart folder, or else the shipped one of the data folder
// (platform/shipped_files.h; at most 70, a short tail ignored), the names for the
// settings' printer choice and the upper bound of doc's printer setting. Also
// forgets the soft fonts sent earlier, as at the start of a run.
void load_printer_defs(chart& doc);
// The records of a definition file open at its start into printer_defs and
// the printer names from slot 0: at most 70, a short tail ignored, the slots
// after the last record untouched. Returns how many; the file stays open.
int read_printer_records(FILE* file);
// The definition doc's printer setting selects; the first one when the
// setting names a definition that was not loaded (a chart saved with another
// definition file).
const printer_def* current_printer(const chart& doc);
