// Which kind of org data a text is, for `marvelux outline`: by the file's
// extension, else by how the text starts.
#pragma once
#include <string_view>

enum class org_kind { outline, csv, tsv, json, markdown };

// "an outline", "CSV", "TSV", "JSON", "Markdown", for messages.
const char* org_kind_name(org_kind kind);

// The kind a file name's extension says, in any case: .csv, .tsv, .json,
// .md and .markdown. false for any other name (and for "-").
bool org_kind_by_name(std::string_view path, org_kind& kind);

// The kind the start of a text says, once it says enough: JSON when the
// first character that is not blank is '['; else by its first line that is
// no blank line, heading or rule (a byte order mark skipped): Markdown when
// it starts with a list marker after its indent, CSV or TSV (TSV when the
// line holds a tab) when it names the columns of org data
// (csv_header_names_org) or when tabular says the columns are named on the
// command line, else an outline. false while the start is too short to
// tell, unless whole says it is the whole text; a first line longer than
// OUTLINE_LINE_MAX is judged by as much of it as there is.
bool org_kind_by_start(std::string_view start, bool whole, bool tabular, org_kind& kind);
