// Chart export and the names of its formats: see export.h.
#include "print/export.h"

#include <cctype>

#include "print/export_drawing.h"
#include "print/export_sheet.h"
#include "print/export_text.h"

namespace {

// Turns a chart into the bytes of one export format, and finds the format from a name or a file
// path. export_chart first builds a sheet; the text formats are written straight from it, while
// SVG, PDF and PNG go through a drawing made from it. Both lookups share find_name, which ignores
// case and sets the format only when it finds a match.
bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct named_format {
    const char* name;
    export_format format;
};

constexpr named_format kNames[] = {
    {"utf8", export_format::utf8}, {"ascii", export_format::ascii}, {"svg", export_format::svg},
    {"pdf", export_format::pdf},   {"png", export_format::png},
};

// ASCII has no extension of its own: "txt" gives UTF-8, so plain ASCII has to be chosen by name.
constexpr named_format kExtensions[] = {
    {"txt", export_format::utf8},
    {"svg", export_format::svg},
    {"pdf", export_format::pdf},
    {"png", export_format::png},
};

template <size_t N>
bool find_name(const named_format (&table)[N], std::string_view name, export_format& format) {
    for (const named_format& entry : table)
        if (same_letters(name, entry.name)) {
            format = entry.format;
            return true;
        }
    return false;
}

}  // namespace

bool export_chart(const chart& c, export_format format, const export_options& options, std::string& bytes,
                  std::string& error) {
    const export_sheet sheet = make_export_sheet(c, options.titles);
    switch (format) {
        case export_format::utf8: bytes = sheet_as_utf8(sheet); return true;
        case export_format::ascii: bytes = sheet_as_ascii(sheet); return true;
        case export_format::svg: bytes = drawing_as_svg(make_drawing(sheet)); return true;
        case export_format::pdf: return drawing_as_pdf(make_drawing(sheet), bytes, error);
        case export_format::png: return drawing_as_png(make_drawing(sheet), options.png_scale, bytes, error);
    }
    // Reached only by a value that matches no case above; bytes is then left as it was.
    error = "unknown export format";
    return false;
}

bool export_format_named(std::string_view name, export_format& format) { return find_name(kNames, name, format); }

bool export_format_of_path(std::string_view path, export_format& format) {
    // The directory part goes first, so that a dot in it is not taken for an extension:
    // "out.d/chart" has none and fails. "chart.v2.SVG" gives "SVG", which matches svg.
    const size_t slash = path.find_last_of("/\\");
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = file.rfind('.');
    if (dot == std::string_view::npos) return false;
    return find_name(kExtensions, file.substr(dot + 1), format);
}
