// Charts into the command line: see cli_charts.h.
#include "cli_charts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "files/chart_file.h"
#include "files/chart_value.h"
#include "files/file_names.h"
#include "files/picture_import.h"
#include "cli/cli_io.h"
#include "print/printer_defs.h"

namespace {

bool ends_with_ignoring_case(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    for (size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i]) return false;
    return true;
}

std::string display_name(const std::string& path) { return path == "-" ? "standard input" : path; }

// A chart file's bytes into c, as Get chart reads the file.
bool load_chart_file(const std::string& path, const std::string& bytes, chart& c, std::string& error) {
    FILE* in = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (!in) {
        error = display_name(path) + ": cannot be read into memory";
        return false;
    }
    chart_read_report report{};
    const int code = read_chart_value(in, c, printers.choices.count, &report);
    std::fclose(in);
    if (code == FILE_DONE) return true;
    const std::string name = display_name(path);
    if (code == FILE_DAMAGED)
        error = name + ": a damaged chart file (read " + damage_read_text(report) +
                "): " + damage_fault_text(report);
    else if (code == FILE_AREA_TAKEN)
        error = name + ": its chart does not fit the grid";
    else
        error = name + ": a damaged chart file: it ends inside its settings and title lines";
    return false;
}

// Bytes as they can be shown in a message: printable ASCII as it is, the
// rest as escapes.
std::string shown(std::string_view bytes) {
    std::string text;
    for (unsigned char b : bytes) {
        if (b == '\r' || b == '\n' || b == '\t') {
            text += b == '\r' ? "\\r" : b == '\n' ? "\\n" : "\\t";
        } else if (b < 0x20 || b >= 0x7F || b == '"' || b == '\\') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", b);
            text += escape;
        } else {
            text += static_cast<char>(b);
        }
    }
    return text;
}

// The first line of a file, through its line feed, for the message about a
// damaged identification line.
std::string_view first_line(const std::string& bytes) {
    const size_t shown_most = 24, end = bytes.find('\n');
    return std::string_view(bytes).substr(0, std::min(end == std::string::npos ? bytes.size() : end + 1, shown_most));
}

// What is wrong with bytes that start like a chart file but are none that
// the reader takes; empty when they do not start like one.
std::string chart_start_fault(const std::string& bytes) {
    const std::string id = chart_file_id;
    switch (match_chart_id(bytes.data(), bytes.size())) {
        case chart_id_match::cut:
            return "a damaged chart file: it ends after " + std::to_string(bytes.size()) +
                   " bytes, inside its identification line \"" + id + "\"";
        case chart_id_match::damaged:
            return "a damaged chart file: its identification line reads \"" + shown(first_line(bytes)) +
                   "\", not \"" + id + "\\r\\n\"";
        default: return "";
    }
}

// Bytes no text picture is made of: a zero byte, or control characters
// other than tab, line ends, form feed and the end mark in more than one
// byte of a hundred.
bool looks_binary(const std::string& bytes) {
    size_t controls = 0;
    for (unsigned char b : bytes) {
        if (b == 0) return true;
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0x0C && b != 0x1A) ++controls;
    }
    return controls * 100 > bytes.size();
}

// The most a chart file or a text picture may hold: twice what the reader
// takes of a chart of the whole grid, four times the bytes of a UTF-8
// picture filling the whole grid with its widest characters (blanks past
// the grid's edge take no cell, and pictures written by other programs may
// pad their lines). Reading stops there, so that no input, /dev/zero
// included, takes more memory than that.
const input_limit chart_file_limit = {2 * CHART_FILE_BYTES_MAX,
                                      "twice what a chart file of the whole grid of 150 rows by 430 columns holds"};
const input_limit picture_limit = {4 * PICTURE_FULL_BYTES,
                                   "four times what a text picture of the whole grid of 150 rows by 430 columns needs"};
static_assert(4 * PICTURE_FULL_BYTES > 2 * CHART_FILE_BYTES_MAX, "an input read before its kind is known is read up "
                                                                 "to the larger limit");

bool too_large_chart_file(const std::string& path, const std::string& bytes, std::string& error) {
    if (bytes.size() <= chart_file_limit.bytes) return false;
    error = display_name(path) + ": too large for a chart file: more than " + byte_count(chart_file_limit.bytes) +
            " bytes (" + chart_file_limit.why + ")";
    return true;
}

}  // namespace

bool load_chart(const std::string& path, chart& c, std::string& error, chart_input* read_as) {
    chart_input ignored;
    if (!read_as) read_as = &ignored;
    *read_as = chart_input::chart_file;
    std::string bytes;
    // A chart file's name says how much there may be; any other input may be a picture.
    const bool chart_name = ends_with_ignoring_case(path, ".cht");
    if (!read_input(path, bytes, chart_name ? chart_file_limit : picture_limit, error)) return false;
    // What starts like a chart file, and every file of a chart file's name,
    // is read as a chart file or refused: never taken for a picture.
    if (match_chart_id(bytes.data(), bytes.size()) == chart_id_match::whole)
        return !too_large_chart_file(path, bytes, error) && load_chart_file(path, bytes, c, error);
    const std::string fault = chart_start_fault(bytes);
    if (!fault.empty()) {
        error = display_name(path) + ": " + fault;
        return false;
    }
    if (chart_name) {
        error = display_name(path) + ": not a chart file: it does not start with the identification line \"" +
                chart_file_id + "\" (a text picture needs a name that does not end in .CHT)";
        return false;
    }
    if (bytes.empty()) {
        error = display_name(path) + ": is empty";
        return false;
    }
    if (looks_binary(bytes)) {
        error = display_name(path) + ": neither a chart file nor a text picture";
        return false;
    }
    std::string why;
    const picture_kind kind = picture_kind_of(bytes);
    *read_as = kind == picture_kind::utf8 ? chart_input::utf8
               : kind == picture_kind::ascii ? chart_input::ascii
                                             : chart_input::cp437;
    if (import_picture(bytes, kind, c, why)) return true;
    error = display_name(path) + ": " + why;
    return false;
}
