// Chart export, its writers and the names of its formats: see export.h.
#include "print/export.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "files/chart_value.h"
#include "print/export_drawing.h"
#include "print/export_sheet.h"
#include "print/export_text.h"

namespace {

// The size test comes first because the index subtraction would wrap for a text shorter than end.
// The casts matter as well: tolower is undefined for a negative char, which a UTF-8 path may hold.
bool ends_with_ignoring_case(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    for (size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) !=
            std::tolower(static_cast<unsigned char>(end[i])))
            return false;
    return true;
}

}  // namespace

bool write_utf8_text(const chart& c, const export_options& options, std::string& bytes, std::string&) {
    bytes = sheet_as_utf8(make_export_sheet(c, options.titles));
    return true;
}

// The piece counts its cells from 0 and the chart from 1, hence the + 1 on both. The default
// options leave the titles out, and the writer's result can be ignored because write_utf8_text
// always returns true.
std::string cells_as_utf8(const cell_piece& piece) {
    if (piece.empty()) return "";
    chart alone = chart::blank(piece.rows, piece.cols);
    for (int r = 0; r < piece.rows; ++r)
        for (int c = 0; c < piece.cols; ++c) *alone.cell(r + 1, c + 1) = piece.at(r, c);
    std::string bytes, error;
    write_utf8_text(alone, export_options{}, bytes, error);
    return bytes;
}

bool write_ascii_text(const chart& c, const export_options& options, std::string& bytes, std::string&) {
    bytes = sheet_as_ascii(make_export_sheet(c, options.titles));
    return true;
}

bool write_svg(const chart& c, const export_options& options, std::string& bytes, std::string&) {
    bytes = drawing_as_svg(make_drawing(make_export_sheet(c, options.titles)));
    return true;
}

// Unlike the text and SVG writers, this one can fail, so the painter's result and error are passed
// on.
bool write_pdf(const chart& c, const export_options& options, std::string& bytes, std::string& error) {
    return drawing_as_pdf(make_drawing(make_export_sheet(c, options.titles)), bytes, error);
}

bool write_png(const chart& c, const export_options& options, std::string& bytes, std::string& error) {
    return drawing_as_png(make_drawing(make_export_sheet(c, options.titles)), options.png_scale, bytes, error);
}

// The chart file as Save chart writes it. Writing measures the chart's rows
// into its span table, so a copy is written and the chart given stays as it is.
bool write_chart_file(const chart& c, const export_options&, std::string& bytes, std::string& error) {
    chart measured = c;
    char* data = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&data, &size);
    if (!out) {
        error = "no memory for the chart file";
        return false;
    }
    const int failed = write_chart_value(out, measured);
    // The stream must be closed before data and size are read: open_memstream brings them up to
    // date only on a flush or close. The buffer is then the caller's to free, whether or not the
    // writing failed.
    std::fclose(out);
    // On failure bytes keeps what it held before.
    if (!failed) bytes.assign(data, size);
    std::free(data);
    if (failed) error = "the chart file could not be made";
    return !failed;
}

// The result points into the constant table, so it stays valid and is not to be freed.
const export_format* export_format_named(std::string_view name) {
    for (const export_format& f : export_formats)
        if (name == f.name) return &f;
    return nullptr;
}

const export_format* export_format_of_path(std::string_view path) {
    for (const export_format& f : export_formats) {
        std::string_view ends = f.extensions;
        // For "plan.HTM" the html row tries ".html", then ".htm", which matches. A row with no
        // extensions, such as ascii, skips the loop and is never chosen by path.
        while (!ends.empty()) {
            const size_t space = ends.find(' ');
            const std::string_view end = ends.substr(0, space);
            // An empty ending would match every path, so it is passed over.
            if (!end.empty() && ends_with_ignoring_case(path, end)) return &f;
            ends = space == std::string_view::npos ? std::string_view() : ends.substr(space + 1);
        }
    }
    return nullptr;
}

bool export_chart(const chart& c, const export_format& format, const export_options& options, std::string& bytes,
                  std::string& error) {
    return format.write(c, options, bytes, error);
}

bool export_chart_set(const chart_set& set, const export_format& format, const export_options& options,
                      std::string& bytes, std::string& error) {
    // Only the pdf and html rows have a set writer; for svg the message ends "cannot be written as
    // svg".
    if (format.write_set) return format.write_set(set, options, bytes, error);
    error = std::string("a set of charts cannot be written as ") + format.name;
    return false;
}
