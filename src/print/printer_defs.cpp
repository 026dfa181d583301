// Printer definitions: see printer_defs.h.
#include "printer_defs.h"

#include <cstdio>
#include <cstring>

#include "chart/chart.h"
#include "chart/settings.h"
#include "platform/dos_files.h"
#include "platform/shipped_files.h"
#include "print/soft_font.h"

// Turns the records of the definition file into definitions and back, and keeps the table that
// printing selects from. load_printer_defs puts the built-in definition in slot 0 first;
// read_printer_records then decodes the file's records over it from the same slot, so the built-in
// one stays when no whole record is read. The printer names are filled slot by slot alongside the
// table. current_printer looks the setting up at each call.
printer_list printers;

static const char definition_file[] = "MARVELUX.PTR";

void builtin_printer(printer_def* def) {
    // Whatever is not set below stays zero: the sequences are empty strings and there is no font
    // file. Type 'A' then takes the plain-text default of print_line_for.
    std::memset(def, 0, sizeof *def);
    std::snprintf(def->name, sizeof def->name, "%s", "Any 10-pitch");
    def->pitch = 10;
    def->lines_per_inch = 6;
    def->printer_type = 'A';
}

// A zero-terminated field of size bytes; without a zero it ends at the field's end.
static void take_string(const uint8_t* field, int size, char* out) {
    // Up to size bytes are copied and the zero goes after them, so out needs size + 1 bytes.
    int n = 0;
    while (n < size && field[n]) ++n;
    std::memcpy(out, field, static_cast<size_t>(n));
    out[n] = 0;
}

// The string into its field, cut so that its zero fits.
static void put_string(const char* text, int size, uint8_t* field) {
    std::memset(field, 0, static_cast<size_t>(size));
    size_t n = std::strlen(text);
    // A 16-byte field takes 15 characters at most; the zero after them is left from clearing the
    // field.
    if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
    std::memcpy(field, text, n);
}

// Low byte first: the bytes 0x60, 0x50 make 0x5060.
static int word_at(const uint8_t* p) { return p[0] | (p[1] << 8); }

void decode_printer_def(const uint8_t record[PRINTER_RECORD_SIZE], printer_def* def) {
    std::memset(def, 0, sizeof *def);
    // The name has 21 bytes for 20 characters and its zero.
    take_string(record + PTR_NAME, PRINTER_NAME_SIZE - 1, def->name);
    take_string(record + PTR_RESET, PRINTER_SEQ_SIZE, def->reset_seq);
    take_string(record + PTR_INIT, PRINTER_INIT_SIZE, def->init_seq);
    take_string(record + PTR_GRAPHICS, PRINTER_SEQ_SIZE, def->graphics_seq);
    take_string(record + PTR_GRAPHICS_END, PRINTER_SEQ_SIZE, def->graphics_end_seq);
    for (int i = 0; i < PRINTER_SPARE_SEQS; ++i)
        take_string(record + PTR_SPARE + i * PRINTER_SEQ_SIZE, PRINTER_SEQ_SIZE, def->spare_seq[i]);
    take_string(record + PTR_PASS, PRINTER_SEQ_SIZE, def->pass_seq);
    take_string(record + PTR_FEED, PRINTER_SEQ_SIZE, def->feed_seq);
    // Both words are bit fields, read here and packed the same way in encode_printer_def. A first
    // word of 0x5060 gives pitch 10 from bits 11 to 15 and 12 dots per character from bits 3 to 7.
    // Bits that belong to no field are dropped, and encoding writes them as 0.
    int word1 = word_at(record + PTR_WORD1), word2 = word_at(record + PTR_WORD2);
    def->pitch = (word1 >> 11) & 0x1F;
    def->dots_per_char = (word1 >> 3) & 0x1F;
    def->lines_per_inch = (word2 >> 11) & 0x1F;
    def->nonprint_long = (word2 >> 7) & 0x0F;
    def->nonprint_short = (word2 >> 3) & 0x0F;
    def->doubled_byte = record[PTR_DOUBLED];
    def->printer_type = static_cast<char>(record[PTR_TYPE]);
    take_string(record + PTR_FONT, PRINTER_FONT_SIZE, def->font_file);
}

void encode_printer_def(const printer_def& def, uint8_t record[PRINTER_RECORD_SIZE]) {
    std::memset(record, 0, PRINTER_RECORD_SIZE);
    put_string(def.name, PRINTER_NAME_SIZE, record + PTR_NAME);
    put_string(def.reset_seq, PRINTER_SEQ_SIZE, record + PTR_RESET);
    put_string(def.init_seq, PRINTER_INIT_SIZE, record + PTR_INIT);
    put_string(def.graphics_seq, PRINTER_SEQ_SIZE, record + PTR_GRAPHICS);
    put_string(def.graphics_end_seq, PRINTER_SEQ_SIZE, record + PTR_GRAPHICS_END);
    for (int i = 0; i < PRINTER_SPARE_SEQS; ++i)
        put_string(def.spare_seq[i], PRINTER_SEQ_SIZE, record + PTR_SPARE + i * PRINTER_SEQ_SIZE);
    put_string(def.pass_seq, PRINTER_SEQ_SIZE, record + PTR_PASS);
    put_string(def.feed_seq, PRINTER_SEQ_SIZE, record + PTR_FEED);
    // The masks keep a number out of its neighbour's bits. A nonprint_short of 17 is stored as 1;
    // unmasked, its top bit would land in bit 7, the lowest bit of nonprint_long.
    int word1 = ((def.pitch & 0x1F) << 11) | ((def.dots_per_char & 0x1F) << 3);
    int word2 = ((def.lines_per_inch & 0x1F) << 11) | ((def.nonprint_long & 0x0F) << 7) |
                ((def.nonprint_short & 0x0F) << 3);
    record[PTR_WORD1] = static_cast<uint8_t>(word1 & 0xFF);
    record[PTR_WORD1 + 1] = static_cast<uint8_t>(word1 >> 8);
    record[PTR_WORD2] = static_cast<uint8_t>(word2 & 0xFF);
    record[PTR_WORD2 + 1] = static_cast<uint8_t>(word2 >> 8);
    record[PTR_DOUBLED] = def.doubled_byte;
    record[PTR_TYPE] = static_cast<uint8_t>(def.printer_type);
    put_string(def.font_file, PRINTER_FONT_SIZE, record + PTR_FONT);
}

static void name_entry(int slot) {
    // The name field holds at most PRINTER_NAME_SIZE characters; the bound
    // keeps the copy inside the list entry whatever the field holds.
    std::snprintf(printers.choices.names[slot], PRINTER_NAME_LEN, "%.*s", static_cast<int>(PRINTER_NAME_SIZE),
                  printers.defs[slot].name);
}

// Kept apart from the opening so that the fuzz target reads the same way.
int read_printer_records(FILE* file) {
    // Each record goes through a buffer, so that a short tail never
    // touches the table; the table's room ends the reading.
    uint8_t record[PRINTER_RECORD_SIZE];
    int count = 0;
    while (count < PRINTER_DEFS_MAX && std::fread(record, 1, sizeof record, file) == sizeof record) {
        decode_printer_def(record, &printers.defs[count]);
        name_entry(count);
        ++count;
    }
    return count;
}

void load_printer_defs(chart& doc) {
    soft_font_reset();
    std::memset(printers.defs, 0, sizeof printers.defs);
    builtin_printer(&printers.defs[0]);
    printers.count = 1;
    name_entry(0);
    printers.choices.count = 1;

    // The user's own definitions in the chart folder, else the shipped ones.
    const char* folder = shipped_folder_of(definition_file);
    FILE* file = nullptr;
    for (int attempt = 0; attempt < 5 && folder && !file; ++attempt)
        file = dos_open_regular_in(folder, definition_file);
    if (file) {
        int count = read_printer_records(file);
        if (count > 0) printers.count = printers.choices.count = count;
        std::fclose(file);
    }
    doc.settings[SET_PRINTER].maximum = static_cast<int16_t>(printers.count - 1);
}

const printer_def* current_printer(const chart& doc) {
    int selected = doc.settings[SET_PRINTER].value;
    if (selected < 0 || selected >= printers.count) selected = 0;
    return &printers.defs[selected];
}
