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
// The extension of a path's last part ("x.jpg" gives ".jpg"); empty when
// its name has none (no dot, or only a leading one as in ".profile").
std::string_view extension_of(std::string_view path);
// The formats by name and by extension, as a message lists them.
extern const char output_kinds_listed[];
// The formats that may go to standard output.
bool is_text_kind(output_kind kind);

// What an input was read as: a chart file, or a text picture of a kind.
enum class chart_input { chart_file, utf8, ascii, cp437 };

// The chart file or picture at path ("-": standard input) into c, and what
// it was read as into *read_as when that is given. false with a message
// naming the file and what is wrong with it.
bool load_chart(const std::string& path, chart& c, std::string& error, chart_input* read_as = nullptr);
// c in the format, into bytes.
bool chart_output(chart& c, output_kind kind, const export_options& options, std::string& bytes, std::string& error);
