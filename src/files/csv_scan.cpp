// Scanning CSV and TSV text into fields: see csv_scan.h.
#include "files/csv_scan.h"

#include "files/text_lines.h"

namespace {

bool fail(std::string& error, int row, const std::string& what) {
    error = "row " + std::to_string(row) + ": " + what;
    return false;
}

bool blank(char ch, char separator) { return ch != separator && (ch == ' ' || ch == '\t'); }

bool line_end(char ch) { return ch == '\n' || ch == '\r'; }

// One field from at, which moves to what follows it: a separator, a line
// end or the end of the text. started is the row the record began on.
bool read_field(std::string_view text, char separator, size_t& at, int started, std::string& field,
                std::string& error) {
    field.clear();
    while (at < text.size() && blank(text[at], separator)) ++at;
    if (at < text.size() && text[at] == '"') {
        // Up to the quote that is not one of a doubled pair.
        for (++at;; ++at) {
            if (at >= text.size()) return fail(error, started, "a quoted field has no closing quote");
            if (text[at] != '"') {
                field += text[at];
            } else if (at + 1 < text.size() && text[at + 1] == '"') {
                field += '"';
                ++at;
            } else {
                break;
            }
        }
        ++at;
        while (at < text.size() && blank(text[at], separator)) ++at;
        if (at < text.size() && text[at] != separator && !line_end(text[at]))
            return fail(error, started, "text after the closing quote of a field");
        return true;
    }
    const size_t start = at;
    while (at < text.size() && text[at] != separator && !line_end(text[at])) ++at;
    size_t end = at;
    while (end > start && blank(text[end - 1], separator)) --end;
    field.assign(text.substr(start, end - start));
    return true;
}

}  // namespace

bool scan_csv(std::string_view text, char separator, const csv_sink& sink, std::string& error) {
    size_t at = byte_order_mark_length(text);
    std::string field;
    for (int row = 1; at < text.size(); ++row) {
        // A separator always opens one more field, empty at a line end.
        size_t column = 0;
        for (;;) {
            if (!read_field(text, separator, at, row, field, error)) return false;
            if (!sink.field(row, column++, field, error)) return false;
            if (at >= text.size() || text[at] != separator) break;
            ++at;
        }
        if (at < text.size()) {
            if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
            ++at;
        }
        if (!sink.record_end(row, column, error)) return false;
    }
    return true;
}
