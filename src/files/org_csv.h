// Org data as CSV or TSV with a header row: one person a row, the columns
// found by the header's names, each person under the row its manager
// column names.
#pragma once
#include <string>
#include <string_view>

#include "files/org.h"

// Which header names hold what. A part left "" is found by its usual names,
// without regard to case: id; name (or label); title; manager (or parent).
struct csv_columns {
    std::string id, name, title, manager;

    bool given() const { return !id.empty() || !name.empty() || !title.empty() || !manager.empty(); }
};

// The value of --columns: PART=COLUMN pairs between commas, the parts id,
// name, title and manager (label and parent are the same as name and
// manager), as "name=Full Name,manager=Reports To". false with a message
// for a pair without '=', an unknown part, a part given twice, an empty
// column name.
bool read_csv_columns(std::string_view spec, csv_columns& out, std::string& error);

// Whether a first line, cut at the separator, names the columns of org
// data by their usual names: one of names (name or label) and one of
// managers (manager or parent), without regard to case or quotes.
bool csv_header_names_org(std::string_view line, char separator);

// The people of a CSV (separator ',') or TSV ('\t') text, read as
// csv_scan.h cuts it. The first row that is not blank is the header; the
// name and manager columns must be there, the id and title columns may. The
// people are keyed by their ids when there is an id column, else by their
// names, and a manager column names the key of the person's manager (empty
// for someone at the top). Each person's label is the name, then the title
// when there is one; a line break in a quoted field starts a further line.
// Blank rows (every field empty) are skipped; the people under a manager,
// and the roots, keep the order of their rows. false with "row N: ..." (rows
// as a spreadsheet numbers them: every record one row, blank or holding line
// breaks in quotes, so the header is row 1 unless blank lines come first) for a
// missing column, a row with more fields than the header, a person without
// a key, a key used twice, a manager who is no one's key, a circle of
// managers, no one under the header. A blank text gives no one.
bool csv_to_org(std::string_view text, char separator, const csv_columns& columns, org& out, std::string& error);
