// Printer output: see printer_output.h.
#include "printer_output.h"

#include <cstdio>
#include <cstring>

#include "chart/chart.h"
#include "chart/settings.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "platform/printer_device.h"
#include "print/dot_glyphs.h"
#include "print/page_layout.h"
#include "print/print_prompts.h"
#include "print/printer_defs.h"
#include "print/soft_font.h"

namespace {

// Turns rows of page-image codes into printer bytes and frames a job with its set-up and its
// reset. A job starts with printer_setup, sends its rows through print_line and ends with
// printer_setup again; the type letter of the selected definition picks the routine for each row.
// Types B, C and D draw each row as dots in two passes of six dot rows, the other types send one
// byte per cell. The bytes go out through printer_write with no check at each write, so a failure
// shows up at the next printer_send.
struct fallback_run {
    uint8_t first, last, printed;
};

// Codes outside 0x20-0x7F that print as something other than a space.
constexpr fallback_run fallback_runs[] = {
    {0x10, 0x10, '>'}, {0xAF, 0xAF, '>'}, {0xF2, 0xF2, '>'}, {0x11, 0x11, '<'}, {0xAE, 0xAE, '<'},
    {0xF3, 0xF3, '<'}, {0xA9, 0xAA, '+'}, {0xB4, 0xB9, '+'}, {0xBB, 0xC3, '+'}, {0xC5, 0xCC, '+'},
    {0xCE, 0xDA, '+'}, {0xB1, 0xB1, '|'}, {0xB3, 0xB3, '|'}, {0xBA, 0xBA, '|'}, {0xB2, 0xB2, '#'},
    {0xC4, 0xC4, '-'}, {0xCD, 0xCD, '='}, {0xF0, 0xF0, '='}, {0xF6, 0xF6, '/'}, {0xF7, 0xF7, '~'},
    {0xF9, 0xFA, '\''}, {0xFE, 0xFE, '*'},
};

// Codes 0x20-0x7F stand for themselves and the rest start as spaces, then the runs overwrite their
// codes. 0xC4, for instance, lies between two '+' runs and gets its '-' from a run of its own.
struct fallback_table {
    uint8_t bytes[256];
    constexpr fallback_table() : bytes() {
        for (int c = 0; c < 256; ++c) bytes[c] = (c >= 0x20 && c <= 0x7F) ? static_cast<uint8_t>(c) : 0x20;
        for (const fallback_run& run : fallback_runs)
            for (int c = run.first; c <= run.last; ++c) bytes[c] = run.printed;
    }
};
constexpr fallback_table built_fallback;

void line_end() {
    printer_byte(0x0D);
    printer_byte(0x0A);
}

void line_ascii(const uint8_t* cells, int n) {
    for (int i = 0; i < n; ++i) printer_byte(ascii_fallback[cells[i]]);
    line_end();
}

// The PC characters as they are; the margin frame and empty cells as spaces.
void line_raw(const uint8_t* cells, int n) {
    for (int i = 0; i < n; ++i) printer_byte(cells[i] == 0xB0 || cells[i] == 0x00 ? 0x20 : cells[i]);
    line_end();
}

// As line_ascii, but the margin frame is left out altogether.
void line_ascii_skip(const uint8_t* cells, int n) {
    for (int i = 0; i < n; ++i) {
        // Dropping a frame cell sends no byte for it, so the cells after it print one column
        // further left.
        if (cells[i] == 0xB0) continue;
        printer_byte(cells[i] == 0x00 ? 0x20 : ascii_fallback[cells[i]]);
    }
    line_end();
}

// The glyph columns of a cell printed at the density that flag selects,
// at most dots of them, so that the graphics line is as long as counted.
int cell_columns(const uint8_t cell, uint16_t flag, int dots, uint16_t out[GLYPH_COLUMNS]) {
    // A glyph column may belong to either density or both; only flagged ones are copied. The whole
    // word is kept, since the caller picks out the six dots of its pass later.
    const uint16_t* glyph = dot_glyph(cell);
    int n = 0;
    for (int c = 0; c < GLYPH_COLUMNS && n < dots; ++c)
        if (glyph[c] & flag) out[n++] = glyph[c];
    return n;
}

// First and last cell with a dot of the pass in a flagged column; 0 if none.
int pass_span(const uint8_t* cells, int n, uint16_t flag, uint16_t mask, int* first, int* last) {
    *first = -1;
    // One matching column is enough for a cell, hence the break. When no cell matches, *last is
    // never set, so callers must test the result before reading it.
    for (int i = 0; i < n; ++i) {
        const uint16_t* glyph = dot_glyph(cells[i]);
        for (int c = 0; c < GLYPH_COLUMNS; ++c) {
            if ((glyph[c] & flag) && (glyph[c] & mask)) {
                if (*first < 0) *first = i;
                *last = i;
                break;
            }
        }
    }
    return *first >= 0;
}

// A glyph column holds twelve dots in bits 15 to 4, top dot highest. The first pass takes bits
// 15-10, the second bits 9-4.
const uint16_t pass_masks[2] = {0xFC00, 0x03F0};

// The six dots of a pass with the top dot in bit 7 (types B and C).
uint8_t top_high_byte(uint16_t word, int pass) {
    // Both shifts bring the pass's top dot to bit 7 and leave bits 1 and 0 clear: 0x8200 gives
    // 0x80 in either pass, from bit 15 and then from bit 9.
    return static_cast<uint8_t>(pass == 0 ? (word >> 8) & 0xFC : (word >> 2) & 0xFC);
}

// The six dots with the top dot in bit 0 (type D).
uint8_t top_low_byte(uint16_t word, int pass) {
    // The order of the dots is reversed here: in pass 0, word 0x8400 has bits 15 and 10 set, which
    // become bits 0 and 5, so the byte is 0x21.
    int top = pass == 0 ? 15 : 9;
    uint8_t byte = 0;
    for (int i = 0; i < 6; ++i)
        if (word & (1u << (top - i))) byte = static_cast<uint8_t>(byte | (1u << i));
    return byte;
}

// Low byte first: 300 goes out as 0x2C, 0x01.
void send_count(int count) {
    printer_byte(count & 0xFF);
    printer_byte((count >> 8) & 0xFF);
}

void zeros(int n) {
    for (int i = 0; i < n; ++i) printer_byte(0);
}

// Each pass announces its byte count before the data, so exactly that many bytes must follow. With
// 6 dots per character and dots in cells 2 to 4, the lead is 12 zeros and the count 6 * 3 + 12 =
// 30.
void line_graphics_b(const printer_def& def, const uint8_t* cells, int n) {
    const int d = def.dots_per_char;
    const uint16_t flag = d > 6 ? GLYPH_HIGH : GLYPH_LOW;
    for (int pass = 0; pass < 2; ++pass) {
        printer_string(def.pass_seq);
        int first, last;
        if (!pass_span(cells, n, flag, pass_masks[pass], &first, &last)) {
            // A blank pass still ends its line, so the paper moves on and the next pass keeps its
            // place.
            line_end();
            continue;
        }
        const int lead = first * d;
        printer_string(def.graphics_seq);
        send_count(d * (last - first + 1) + lead);
        zeros(lead);
        for (int i = first; i <= last; ++i) {
            uint16_t columns[GLYPH_COLUMNS];
            int k = cell_columns(cells[i], flag, d, columns);
            for (int c = 0; c < k; ++c) printer_byte(top_high_byte(columns[c], pass));
            // Cells with fewer flagged columns than d are filled up with blank ones, which keeps
            // the cells aligned and the count true.
            zeros(d - k);
        }
        line_end();
    }
}

// Each dot column goes out as two half-columns, so counts and zeros are doubled. The masks split
// the dot rows alternately: byte 0xFC is sent as 0xA8, 0x54 in the first sub-pass and as 0x54,
// 0xA8 in the second, which together put every dot in both halves.
void line_graphics_c(const printer_def& def, const uint8_t* cells, int n) {
    const int d = def.dots_per_char;
    const uint16_t flag = d > 6 ? GLYPH_HIGH : GLYPH_LOW;
    for (int pass = 0; pass < 2; ++pass) {
        printer_string(def.pass_seq);
        int first, last;
        if (!pass_span(cells, n, flag, pass_masks[pass], &first, &last)) {
            line_end();
            printer_string(def.feed_seq);
            line_end();
            continue;
        }
        const int lead = first * d;
        uint8_t mask = 0xAA;
        for (int sub = 1; sub <= 4; ++sub) {
            const uint8_t other = static_cast<uint8_t>(~mask);
            printer_string(def.graphics_seq);
            send_count(2 * (d * (last - first + 1) + lead));
            zeros(2 * lead);
            for (int i = first; i <= last; ++i) {
                uint16_t columns[GLYPH_COLUMNS];
                int k = cell_columns(cells[i], flag, d, columns);
                for (int c = 0; c < k; ++c) {
                    uint8_t byte = top_high_byte(columns[c], pass);
                    printer_byte(byte & mask);
                    printer_byte(byte & other);
                }
                zeros(2 * (d - k));
            }
            printer_byte(0x0D);
            // Sub-passes 1 and 3 end with a carriage return alone, so 2 and 4 print over them on
            // the same line.
            if (sub == 2 || sub == 4) {
                printer_byte(0x0A);
                printer_string(def.feed_seq);
            }
            mask = other;
        }
    }
}

// No count is sent for this type: the graphics run until graphics_end_seq.
void line_graphics_d(const printer_def& def, const uint8_t* cells, int n) {
    const int d = def.dots_per_char;
    const uint16_t flag = d > 6 ? GLYPH_HIGH : GLYPH_LOW;
    for (int pass = 0; pass < 2; ++pass) {
        printer_string(def.pass_seq);
        int first, last;
        if (!pass_span(cells, n, flag, pass_masks[pass], &first, &last)) {
            line_end();
            continue;
        }
        printer_string(def.graphics_seq);
        zeros(first * d);
        for (int i = first; i <= last; ++i) {
            uint16_t columns[GLYPH_COLUMNS];
            int k = cell_columns(cells[i], flag, d, columns);
            for (int c = 0; c < k; ++c) {
                uint8_t byte = top_low_byte(columns[c], pass);
                printer_byte(byte);
                // A data byte equal to doubled_byte is sent twice; with 3 there, a column whose
                // top two dots are set goes out as 3, 3. Zero means no byte is doubled.
                if (def.doubled_byte && byte == def.doubled_byte) printer_byte(byte);
            }
            zeros(d - k);
        }
        printer_string(def.graphics_end_seq);
        line_end();
    }
}

// Type F shares the raw line routine with E but takes the plain set-up.
int is_page_printer(char type) { return type == 'E' || type == 'G'; }

}  // namespace

const uint8_t ascii_fallback[256] = {
#define F8(b) built_fallback.bytes[b], built_fallback.bytes[b + 1], built_fallback.bytes[b + 2], \
              built_fallback.bytes[b + 3], built_fallback.bytes[b + 4], built_fallback.bytes[b + 5], \
              built_fallback.bytes[b + 6], built_fallback.bytes[b + 7]
    F8(0x00), F8(0x08), F8(0x10), F8(0x18), F8(0x20), F8(0x28), F8(0x30), F8(0x38),
    F8(0x40), F8(0x48), F8(0x50), F8(0x58), F8(0x60), F8(0x68), F8(0x70), F8(0x78),
    F8(0x80), F8(0x88), F8(0x90), F8(0x98), F8(0xA0), F8(0xA8), F8(0xB0), F8(0xB8),
    F8(0xC0), F8(0xC8), F8(0xD0), F8(0xD8), F8(0xE0), F8(0xE8), F8(0xF0), F8(0xF8),
#undef F8
};

void printer_byte(int byte) {
    const unsigned char b = static_cast<unsigned char>(byte);
    printer_write(&b, 1);
}

// Stops at the first zero byte, so binary data such as a font has to go through printer_bytes.
void printer_string(const char* text) {
    printer_write(reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

void printer_bytes(const unsigned char* bytes, size_t n) { printer_write(bytes, n); }

int printer_send() { return printer_flush() == PRINTER_READY; }

void printer_error(const print_prompts& prompts) { prompts.show_printer_error(); }

namespace {

// A failed write in printer_setup: told, and the job ends there.
int setup_failed(const print_prompts& prompts) {
    printer_error(prompts);
    printer_close();
    return 0;
}

}  // namespace

// The status is read again after each key. Esc gives up even if the printer has become ready by
// then.
int printer_ready_wait(const print_prompts& prompts) {
    int last = 0;
    while (printer_status() != PRINTER_READY && last != KEY_ESC) last = prompts.show_printer_error();
    return last == KEY_ESC ? 0 : 1;
}

int printer_setup(const chart& doc, int start, const print_prompts& prompts) {
    // A page that failed has been reported where it failed; the end of such
    // a job sends nothing more and asks nothing.
    if (!start && !printer_send()) {
        printer_close();
        return 0;
    }
    if (!printer_ready_wait(prompts)) {
        if (!start) printer_close();
        return 0;
    }
    const printer_def& def = *current_printer(doc);
    if (is_page_printer(def.printer_type)) {
        printer_string(def.reset_seq);
        if (!printer_send()) return setup_failed(prompts);
        delay_ticks(3);
        // For a page printer the reset alone ends the job.
        if (!start) {
            printer_close();
            return 1;
        }
        const page_size& size = page_size_of(doc.settings[SET_PAGE_SIZE].value);
        const int portrait = size.width < size.height;
        const char orientation = portrait ? '0' : '1';
        // PCL paper code 2 is letter and 3 is legal, chosen by the long side: 110 gives 2, 140
        // gives 3.
        const char paper = (portrait ? size.height : size.width) > 110 ? '3' : '2';
        // Whole units of ten after taking off 5: height 110 at 6 lines per inch gives 105 / 10 =
        // 10, so 60 lines.
        const int text_length = ((size.height - 5) / 10) * def.lines_per_inch;
        if (def.font_file[0]) {
            char font[PRINTER_FONT_SIZE + 1];
            // Works on a copy because the definition is shared and const; a '?' in the name
            // selects the portrait or landscape file.
            std::memcpy(font, def.font_file, sizeof font);
            char* mark = std::strchr(font, '?');
            if (mark) *mark = portrait ? 'P' : 'L';
            download_font(font, 0, prompts);
        }
        // Page size, orientation, clear margins, the definition's strings,
        // text length with perforation skip off.
        char command[32];
        // The literal is split before "9" because "\x1B9" would be read as one longer hex escape.
        std::snprintf(command, sizeof command, "\x1B&l%cA\x1B&l%cO\x1B" "9", paper, orientation);
        printer_string(command);
        printer_string(def.pass_seq);
        printer_string(def.init_seq);
        printer_string(def.graphics_seq);
        std::snprintf(command, sizeof command, "\x1B&l%df0L", text_length);
        printer_string(command);
    } else {
        printer_string(def.reset_seq);
        if (start) {
            printer_string(def.init_seq);
            printer_string(def.pass_seq);
        }
    }
    if (!printer_send()) return setup_failed(prompts);
    if (!start) printer_close();
    return 1;
}

int print_line_for(const printer_def& def, const uint8_t* cells, int n) {
    // A negative length counts as an empty row, which still sends its line ends.
    if (n < 0) n = 0;
    switch (def.printer_type) {
        case 'B': line_graphics_b(def, cells, n); break;
        case 'C': line_graphics_c(def, cells, n); break;
        case 'D': line_graphics_d(def, cells, n); break;
        case 'E':
        case 'F': line_raw(cells, n); break;
        case 'G': line_ascii_skip(cells, n); break;
        // Any other type letter prints as plain ASCII.
        default: line_ascii(cells, n); break;
    }
    return printer_send();
}

int print_line(const chart& doc, const uint8_t* cells, int n) {
    return print_line_for(*current_printer(doc), cells, n);
}
