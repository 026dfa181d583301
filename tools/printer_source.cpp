// The printer definition source: see printer_source.h.
#include "printer_source.h"

#include <cstddef>
#include <cstring>
#include <sstream>

#include "print/printer_defs.h"

namespace {

// One text field of the record, reached by byte offset because the arrays differ in length and so
// have no common member pointer type. convert_printer_source checks the decoded text against the
// size before it writes through the offset.
struct string_field {
    const char* key;
    size_t offset;  // of the text in printer_def
    int size;       // bytes in the record, the zero included
};

const string_field string_fields[] = {
    {"reset", offsetof(printer_def, reset_seq), PRINTER_SEQ_SIZE},
    {"init", offsetof(printer_def, init_seq), PRINTER_INIT_SIZE},
    {"graphics", offsetof(printer_def, graphics_seq), PRINTER_SEQ_SIZE},
    {"graphics-end", offsetof(printer_def, graphics_end_seq), PRINTER_SEQ_SIZE},
    {"spare1", offsetof(printer_def, spare_seq[0]), PRINTER_SEQ_SIZE},
    {"spare2", offsetof(printer_def, spare_seq[1]), PRINTER_SEQ_SIZE},
    {"spare3", offsetof(printer_def, spare_seq[2]), PRINTER_SEQ_SIZE},
    {"spare4", offsetof(printer_def, spare_seq[3]), PRINTER_SEQ_SIZE},
    {"pass", offsetof(printer_def, pass_seq), PRINTER_SEQ_SIZE},
    {"feed", offsetof(printer_def, feed_seq), PRINTER_SEQ_SIZE},
    {"font", offsetof(printer_def, font_file), PRINTER_FONT_SIZE},
};

// A numeric field held as an int in printer_def, which lets one member pointer type serve the
// whole table. doubled_byte is stored through a uint8_t cast, so it is handled outside this table.
struct number_field {
    const char* key;
    int printer_def::*field;
    int highest;
};

const number_field number_fields[] = {
    {"pitch", &printer_def::pitch, 31},
    {"dots-per-char", &printer_def::dots_per_char, 31},
    {"lines-per-inch", &printer_def::lines_per_inch, 31},
    {"nonprint-long", &printer_def::nonprint_long, 15},
    {"nonprint-short", &printer_def::nonprint_short, 15},
};

// Returns -1 for anything but a hexadecimal digit, so callers must test the sign before combining
// digits.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// \e ESC, \s space, \\ backslash, \xHH a byte; a zero byte cannot be written.
int decode_text(const std::string& text, std::string* out, std::string* why) {
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // This tests the raw source character, so bytes outside printable ASCII can enter the
        // result only through an escape.
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
            *why = "write control and non-ASCII bytes as \\xHH";
            return 0;
        }
        if (c != '\\') {
            *out += c;
            continue;
        }
        if (++i == text.size()) {
            *why = "a backslash ends the line";
            return 0;
        }
        switch (text[i]) {
            case 'e': *out += '\x1B'; break;
            case 's': *out += ' '; break;
            case '\\': *out += '\\'; break;
            case 'x': {
                // A digit missing at the end of the text gives -1 just like a wrong one, so one
                // test covers both. For \x1B, hi is 1 and lo is 11, which makes byte 27.
                int hi = i + 1 < text.size() ? hex_digit(text[i + 1]) : -1;
                int lo = i + 2 < text.size() ? hex_digit(text[i + 2]) : -1;
                if (hi < 0 || lo < 0) {
                    *why = "\\x needs two hexadecimal digits";
                    return 0;
                }
                int byte = hi * 16 + lo;
                if (byte == 0) {
                    *why = "a zero byte would end the string";
                    return 0;
                }
                *out += static_cast<char>(byte);
                // i stands on the x; adding 2 moves it to the last digit, and the loop's own step
                // then passes that digit.
                i += 2;
                break;
            }
            default: *why = "unknown escape \\" + std::string(1, text[i]); return 0;
        }
    }
    return 1;
}

// Accepts one to three decimal digits without sign or spaces, so v can't pass 999 before the range
// check. "007" gives 7, while "0007" is refused for its length. *value is written only on success.
int parse_number(const std::string& text, int highest, int* value) {
    if (text.empty() || text.size() > 3) return 0;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    if (v > highest) return 0;
    *value = v;
    return 1;
}

std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

// Reads the source line by line into one open definition, def, which is encoded when the next
// @printer or the end of the input is reached. Fields therefore belong to the latest @printer
// above them. On failure *bytes may already hold earlier records, so use it only when 1 is
// returned.
int convert_printer_source(const std::string& source, std::string* bytes, std::string* error) {
    bytes->clear();
    std::istringstream in(source);
    std::string line;
    int number = 0, count = 0;
    printer_def def;
    int open = 0;
    auto fail = [&](const std::string& why) {
        *error = "line " + std::to_string(number) + ": " + why;
        return 0;
    };
    auto finish = [&]() {
        uint8_t record[PRINTER_RECORD_SIZE];
        encode_printer_def(def, record);
        bytes->append(reinterpret_cast<const char*>(record), sizeof record);
        ++count;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find('\t') != std::string::npos) return fail("tabs are refused");
        // Only a # in the first column starts a comment. An indented line gets an empty key and is
        // refused as a field.
        if (trimmed(line).empty() || line[0] == '#') continue;
        size_t space = line.find(' ');
        std::string key = line.substr(0, space);
        // Spaces around the value are dropped, so a sequence that begins or ends with a space must
        // spell it \s.
        std::string value = space == std::string::npos ? std::string() : trimmed(line.substr(space + 1));
        if (key == "@printer") {
            if (open) finish();
            // The previous definition has just been finished and counted, so count is the number
            // of complete records and this check refuses one more than the limit.
            if (count == PRINTER_DEFS_MAX) return fail("more than 70 definitions");
            std::string name;
            std::string why;
            if (!decode_text(value, &name, &why)) return fail(why);
            if (name.empty() || name.size() > PRINTER_NAME_SIZE - 1) return fail("a name has 1 to 20 characters");
            // Clearing the whole struct keeps values of the previous printer out of this one and
            // leaves fields that aren't given as zero. It also supplies the zero after the name,
            // which is at most PRINTER_NAME_SIZE - 1 bytes long.
            std::memset(&def, 0, sizeof def);
            std::memcpy(def.name, name.data(), name.size());
            def.printer_type = 'A';
            open = 1;
            continue;
        }
        if (!open) return fail("a field before the first @printer");
        if (key == "type") {
            if (value.size() != 1 || value[0] < 'A' || value[0] > 'Z') return fail("the type is one letter A-Z");
            def.printer_type = value[0];
            continue;
        }
        if (key == "doubled-byte") {
            int v;
            if (!parse_number(value, 255, &v)) return fail("doubled-byte is a number 0-255");
            def.doubled_byte = static_cast<uint8_t>(v);
            continue;
        }
        int known = 0;
        for (const number_field& f : number_fields) {
            if (key != f.key) continue;
            if (!parse_number(value, f.highest, &(def.*f.field)))
                return fail(key + " is a number 0-" + std::to_string(f.highest));
            known = 1;
        }
        for (const string_field& f : string_fields) {
            if (key != f.key) continue;
            std::string text, why;
            if (!decode_text(value, &text, &why)) return fail(why);
            if (static_cast<int>(text.size()) > f.size - 1)
                return fail(key + " holds at most " + std::to_string(f.size - 1) + " bytes");
            char* field = reinterpret_cast<char*>(&def) + f.offset;
            // Clear the field first, so that a repeated key leaves no tail of the earlier text:
            // ABC followed by X must store X alone. The length check above leaves room for the
            // closing zero.
            std::memset(field, 0, static_cast<size_t>(f.size));
            std::memcpy(field, text.data(), text.size());
            known = 1;
        }
        if (!known) return fail("unknown field " + key);
    }
    // No @printer follows the last definition, so it is written here. A source without definitions
    // succeeds with empty output.
    if (open) finish();
    return 1;
}
