// The fields of CSV and TSV text, as RFC 4180 has them, one at a time: so
// that a hostile text of four million separators costs no more memory than
// the fields its reader keeps.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// What the scanner tells its reader. field gets each field of a record in
// order (column from 0) and record_end the end of each record with its
// count of fields; either returns false to stop the scan, with error set.
// row counts records from 1, a blank line being a record of one empty field.
struct csv_sink {
    std::function<bool(int row, size_t column, std::string_view text, std::string& error)> field;
    std::function<bool(int row, size_t columns, std::string& error)> record_end;
};

// Scans the text: fields between separators (',' or '\t'); a record ends at
// LF, CR LF or a CR alone, as every text's lines do, and a byte order mark
// at the start is skipped. A field in double quotes may hold separators,
// line breaks and doubled quotes (one quote each); blanks around a field
// (and around the quotes of a quoted one) are no part of it, a quote inside
// a field that does not start with one is an ordinary character. false
// with "row N: ..." for a quoted field that is not closed, or text after the
// closing quote, or with the reader's own error.
bool scan_csv(std::string_view text, char separator, const csv_sink& sink, std::string& error);
