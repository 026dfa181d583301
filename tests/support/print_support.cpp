// Printer definitions for the printing tests: see print_support.h.
#include "support/print_support.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

printer_def make_def(const char* name, char type, int pitch, int lines_per_inch) {
    printer_def def;
    // Has to come before the fields are set, as it clears the whole struct.
    std::memset(&def, 0, sizeof def);
    // A name too long for the field is cut and still ends in a zero byte.
    std::snprintf(def.name, sizeof def.name, "%s", name);
    def.printer_type = type;
    def.pitch = pitch;
    def.lines_per_inch = lines_per_inch;
    return def;
}

std::string definition_record(const printer_def& def) {
    uint8_t record[PRINTER_RECORD_SIZE];
    encode_printer_def(def, record);
    // The explicit length keeps zero bytes inside the record, which would otherwise end the
    // string.
    return std::string(reinterpret_cast<const char*>(record), sizeof record);
}

std::string definition_file(std::initializer_list<printer_def> defs) {
    std::string bytes;
    for (const printer_def& d : defs) bytes += definition_record(d);
    return bytes;
}

std::string shown_bytes(const std::string& bytes) {
    std::string out;
    char buf[8];
    for (unsigned char c : bytes) {
        // The backslash is escaped too, so a "\x" in the result always starts an escaped byte. A
        // newline comes out as \x0A.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

std::string built_in_page() {
    std::vector<std::string> lines(63, std::string(80, ' '));
    auto put = [&](int row, int col, const std::string& text) { lines[row - 2].replace(col - 2, text.size(), text); };
    put(6, 42, "+--+");
    put(7, 42, "|Hi|");
    put(8, 42, "+--+");
    put(64, 38, "March 7, 1988");
    std::string page;
    // Blank lines are written at full width as well, and the form feed comes only after the last
    // line.
    for (const std::string& l : lines) page += l + "\r\n";
    return page + "\x0C";
}
