// Export of a chart as the pictures people use today: UTF-8 or 7-bit text,
// SVG, PDF and PNG, each a pure function of the chart value.
//
// Every format shows the same cells: the rows from the first to the last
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

enum class export_format { utf8, ascii, svg, pdf, png };

struct export_options {
    bool titles = false;     // the title lines (1-4 and the date line 5, the non-empty ones) above the chart
    double png_scale = 1.0;  // PNG pixels per point: 1.0 gives 7.2 x 14.4 px cells (72 dpi), 2.0 gives 144 dpi
};

// The chart's picture in a format, into bytes. false with a message in error (e.g. cairo failed).
bool export_chart(const chart& c, export_format format, const export_options& options, std::string& bytes,
                  std::string& error);
// The format named (utf8, ascii, svg, pdf, png) or given by a file extension (.txt utf8, .svg, .pdf, .png),
// in any case; false when unknown.
bool export_format_named(std::string_view name, export_format& format);
bool export_format_of_path(std::string_view path, export_format& format);
