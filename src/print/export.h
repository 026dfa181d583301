// Export of a chart in the formats people use today: UTF-8 or 7-bit text,
// SVG, PDF and PNG, each a pure function of the chart value, and the chart
// file itself. One table lists them; the command line takes its format
// names, its file extensions, the formats that may go to standard output
// and the writer of each from it, so that a new format is a row and a writer.
//
// Every picture shows the same cells: the rows from the first to the last
// non-blank one, the columns from the leftmost non-blank one of any row to
// the rightmost one; with titles asked for, the non-empty title lines
// (1-4 and the date line) above them, then a blank row.
//
// The drawn formats lay the cells out 7.2 pt wide and 14.4 pt high (ten
// columns and five rows an inch, the 1:2 cell of a PC screen) with a margin
// of 7.2 pt around them; text is 12 pt DejaVu Sans Mono.
#pragma once
#include <string>
#include <string_view>

#include "chart/chart.h"
#include "chart/rectangles.h"

struct export_options {
    bool titles = false;     // the title lines (1-4 and the date line 5, the non-empty ones) above the chart
    double png_scale = 1.0;  // PNG pixels per point: 1.0 gives 7.2 x 14.4 px cells (72 dpi), 2.0 gives 144 dpi
};

// A writer: the chart in its format, into bytes. false with a message in
// error (e.g. cairo failed).
using export_writer = bool (*)(const chart& c, const export_options& options, std::string& bytes,
                               std::string& error);

struct chart_set;

// A writer of a set of charts (files/chart_set.h) as one document.
using export_set_writer = bool (*)(const chart_set& set, const export_options& options, std::string& bytes,
                                   std::string& error);

struct export_format {
    const char* name;        // as -f names it: "svg"
    const char* extensions;  // the file name endings that say it, apart by spaces (".txt"); "" for none
    bool text;               // may go to standard output (PDF and PNG need a file)
    export_writer write;
    export_set_writer write_set = nullptr;  // a set of charts as one document; null where the format holds one chart
};

// The writers (export.cpp).
bool write_utf8_text(const chart& c, const export_options& options, std::string& bytes, std::string& error);
bool write_ascii_text(const chart& c, const export_options& options, std::string& bytes, std::string& error);
bool write_svg(const chart& c, const export_options& options, std::string& bytes, std::string& error);
bool write_pdf(const chart& c, const export_options& options, std::string& bytes, std::string& error);
bool write_png(const chart& c, const export_options& options, std::string& bytes, std::string& error);
bool write_chart_file(const chart& c, const export_options& options, std::string& bytes, std::string& error);
// The page with the SVG picture, a search and the chart's trees as a list (export_html.cpp).
bool write_html(const chart& c, const export_options& options, std::string& bytes, std::string& error);
// A set of charts: one PDF document of a page per chart, in the set's order,
// each box that goes on in another chart a link to its page, and bookmarks
// nested as the charts are (export_set.cpp); one HTML page of a section per
// chart, the search over all of them, each such box a link to its chart's
// section, and the list of boxes one tree across the charts (export_html.cpp).
bool write_pdf_set(const chart_set& set, const export_options& options, std::string& bytes, std::string& error);
bool write_html_set(const chart_set& set, const export_options& options, std::string& bytes, std::string& error);

// A rectangle of cells as text, byte for byte what `export -f utf8` writes
// for a chart that holds those cells alone (the editor's copy puts it on the
// clipboard).
std::string cells_as_utf8(const cell_piece& piece);

// Every format, in the order the command line's help and messages list them.
inline constexpr export_format export_formats[] = {
    {"utf8", ".txt", true, write_utf8_text},
    {"ascii", "", true, write_ascii_text},
    {"svg", ".svg", true, write_svg},
    {"pdf", ".pdf", false, write_pdf, write_pdf_set},
    {"png", ".png", false, write_png},
    {"cht", ".cht", true, write_chart_file},
    {"html", ".html .htm", true, write_html, write_html_set},
};

// The format of that name, for code that names one: a name no row has does
// not compile.
consteval const export_format& export_format_called(std::string_view name) {
    for (const export_format& f : export_formats)
        if (name == f.name) return f;
    throw "no export format of that name";
}

// The format a user names (exactly, as the help writes it), or the one a
// file name's ending says (in any case); null when none.
const export_format* export_format_named(std::string_view name);
const export_format* export_format_of_path(std::string_view path);

// The chart's picture in a format, into bytes: the format's writer.
bool export_chart(const chart& c, const export_format& format, const export_options& options, std::string& bytes,
                  std::string& error);
// The set as one document in a format that has a writer of sets.
bool export_chart_set(const chart_set& set, const export_format& format, const export_options& options,
                      std::string& bytes, std::string& error);
