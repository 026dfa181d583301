// Charts in and out of the command line: an input that is a chart file or
// any text picture the importer reads, and an output in any format the
// exporter writes or as a chart file.
#pragma once
#include <string>
#include <string_view>

#include "chart/chart.h"
#include "print/export.h"

enum class output_kind { utf8, ascii, svg, pdf, png, cht };

// A format by its name (utf8, ascii, svg, pdf, png, cht) or by the extension
// of a file name (.txt, .svg, .pdf, .png, .cht). false when unknown.
bool output_kind_named(std::string_view name, output_kind& kind);
bool output_kind_of_path(std::string_view path, output_kind& kind);
// The formats that may go to standard output.
bool is_text_kind(output_kind kind);

// The chart file or picture at path ("-": standard input) into c. false
// with a message naming the file and what is wrong with it.
bool load_chart(const std::string& path, chart& c, std::string& error);
// c in the format, into bytes.
bool chart_output(chart& c, output_kind kind, const export_options& options, std::string& bytes, std::string& error);
