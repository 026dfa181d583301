// The export formats as the command line offers them: the one it writes
// when nothing names another, -f and the -o extension rule, and the lists
// its help and messages give, all taken from the table of print/export.h.
#pragma once
#include <iterator>
#include <string>

#include "print/export.h"
#include "cli/cli_args.h"

// The formats' names, as -f takes them, null-terminated (an option's words).
inline constexpr auto format_words = [] {
    struct {
        const char* words[std::size(export_formats) + 1] = {};
    } list;
    for (size_t i = 0; i < std::size(export_formats); ++i) list.words[i] = export_formats[i].name;
    return list;
}();

// What export, outline and tidy write when neither -f nor -o names a format.
inline constexpr const export_format& default_format = export_format_called("utf8");

// The output's format: -f, else the extension of -o, else otherwise. false
// with a message for a name no format has, or an -o whose extension is none
// of theirs.
bool pick_output(const parsed_args& args, const export_format& otherwise, const export_format*& format,
                 std::string& error);

// The lists the help and the messages give:
//   format_names(", ", " or ", true)  "utf8 (the default), ascii, svg, pdf, png, cht or html"
//   format_names(", ", ", ")          "utf8, ascii, svg, pdf, png, cht, html"
std::string format_names(const char* between, const char* before_last, bool default_marked = false);
// The formats that need a file, by name: "pdf, png"; upper case, "PDF or PNG".
std::string file_format_names(bool upper_case);
// The formats that write a set of charts as one document: "html or pdf".
std::string set_format_names();
// The formats with their extensions: "utf8 .txt, ascii, svg .svg, ...".
std::string formats_with_extensions();
// The extensions that name a format, apart by spaces: ".txt .svg ...";
// without the default's: ".svg .pdf ...".
std::string format_extensions(bool with_default);
