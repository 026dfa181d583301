// Print files: see print_file.h.
#include "print_file.h"

#include <cstdlib>

#include "chart/grid.h"
#include "files/chart_file.h"
#include "print/export.h"
#include "print/page_layout.h"
#include "print/print_settings.h"

namespace {

// The run of rows measure_chart marked, row 1 as {1, 1} when it marked none.
void marked_rows(chart& doc, int* first, int* last) {
    // Rows count from 1, and a first column of 0 means unmarked. With rows 3 to 5 marked the
    // result is 3 and 5; a gap ends the run, so marked rows below it are not taken.
    int r = 1;
    while (r <= doc.rows && doc.spans[r].first == 0) ++r;
    if (r > doc.rows) {
        // Written into the chart's own span table, so that the callers, which read the spans next,
        // find one row of one cell.
        doc.spans[1] = {1, 1};
        r = 1;
    }
    *first = r;
    while (r <= doc.rows && doc.spans[r].first != 0) ++r;
    *last = r - 1;
}

}  // namespace

// The size check of the print file: the chart file header's estimate and,
// per row, the widest row so far at the type's bytes per cell.
long long print_file_estimate(chart& doc, int bytes_per_cell) {
    int first, last;
    marked_rows(doc, &first, &last);
    long long estimate = chart_header_io(doc, HEADER_SIZE, nullptr, 0);
    int widest = 0;
    for (int r = first; r <= last; ++r) {
        // The widest row so far counts, not the row itself: rows ending at columns 10, 4 and 12
        // with 2 bytes per cell add 23 + 23 + 27 = 73 to the header's estimate.
        if (doc.spans[r].last > widest) widest = doc.spans[r].last;
        estimate += static_cast<long long>(widest) * bytes_per_cell + 3;
    }
    return estimate;
}

namespace {

// A span reaching past the grid is cut to its columns, which keeps the writers' grid_cell calls
// inside, and then to the caller's limit.
int cell_count(const chart& doc, int row, int limit) {
    int last = doc.spans[row].last;
    if (last > doc.cols) last = doc.cols;
    return last < limit ? last : limit;
}

// The stream's error flag stays set once a write fails, so one look at the end covers the writes
// before it.
int ended(FILE* file) { return std::ferror(file) ? FILE_WRITE_FAILED : FILE_DONE; }

}  // namespace

// The print file's image, in doc: titles above and below the
// chart, the chart placed from its copy right after the left margin.
// Returns the status of placing the chart, with the text width.
int compose_print_image(chart& doc, const chart_copy& copy, int* text_width, chart_read_report* report) {
    clear_rect(doc, 1, 1, doc.rows, doc.cols);
    chart_extent e;
    span_extent(doc, &e);
    const int gap = print_setting_value(doc, SET_TITLE_GAP);
    // A chart in rows 3 to 12 with a gap of 2 gives 10 + 2 + 7 = 19, the row from which the bottom
    // titles go up.
    const int base_row = (e.bottom - e.top + 1) + gap + 7;
    *text_width = (e.right - e.left + 1) + print_setting_value(doc, SET_MARGIN_LEFT) +
                  print_setting_value(doc, SET_MARGIN_RIGHT);
    const int top = place_titles(doc, 0, 1, 0, *text_width);
    // The chart's row depends on where the top titles ended, so they are placed first. A failed
    // read does not stop the composing: the bottom titles still follow, and the status is returned
    // at the end.
    int code = copy.place(doc, top + gap, print_setting_value(doc, SET_MARGIN_LEFT) + 1, 0, 0, 1, report);
    place_titles(doc, 1, base_row, 0, *text_width);
    // Until here the spans describe the chart at its old place; the writers take their rows and
    // widths from them, so they are marked anew.
    measure_chart(doc);
    return code;
}

int write_plain_print(chart& doc, FILE* file) {
    int first, last;
    marked_rows(doc, &first, &last);
    for (int r = first; r <= last; ++r) {
        const int n = cell_count(doc, r, doc.cols);
        for (int c = 1; c <= n; ++c) {
            const int code = *grid_cell(doc, r, c);
            std::fputc(is_blank_code(code) ? 0x20 : code, file);
        }
        std::fputs("\r\n", file);
    }
    std::fputc(0x1A, file);
    return ended(file);
}

int write_wp_print(chart& doc, FILE* file, int right_margin) {
    // The right margin goes into a single byte, so it must stay below 256; print_file_bytes caps
    // it at 250.
    const unsigned char margins[6] = {0xC0, 0x0A, 0x41, 1, static_cast<unsigned char>(right_margin), 0xC0};
    std::fwrite(margins, 1, sizeof margins, file);
    int first, last;
    marked_rows(doc, &first, &last);
    for (int r = first; r <= last; ++r) {
        const int n = cell_count(doc, r, right_margin);
        for (int c = 1; c <= n; ++c) {
            const int code = *grid_cell(doc, r, c);
            const uint16_t cls = char_class[code];
            if (is_blank_code(code)) {
                std::fputc(0x20, file);
            } else if ((cls & CC_LINE) && !(cls & CC_BLANK)) {
                // A line-drawing character is marked as a special character.
                std::fputc(0xE1, file);
                std::fputc(code, file);
                std::fputc(0xE1, file);
            } else {
                std::fputc(code, file);
            }
        }
        std::fputc(0x0A, file);
    }
    std::fprintf(file, "\n\n<<< NOTE: Chart is %d columns wide.  Margins are now at %d, %d. >>>\n", right_margin, 1,
                 right_margin);
    return ended(file);
}

const char* print_file_extension(char type) {
    switch (type) {
        case 'U': return ".TXT";
        case 'S': return ".SVG";
        case 'P': return ".PDF";
        default: return EXT_PRINT;
    }
}

bool print_file_bytes(chart& doc, char type, int text_width, std::string& bytes, std::string& error) {
    if (type == 'U' || type == 'S' || type == 'P') return picture_print(doc, type, bytes, error);
    char* data = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&data, &size);
    if (!out) {
        error = "no memory for the print file";
        return false;
    }
    const int right_margin = text_width < WP_MARGIN_MAX ? text_width : WP_MARGIN_MAX;
    const int written = type == 'W' ? write_wp_print(doc, out, right_margin) : write_plain_print(doc, out);
    std::fclose(out);
    // The stream's data and size are final only after the fclose above. On a failed write bytes
    // keeps what it held, while the buffer is freed either way.
    if (written == FILE_DONE) bytes.assign(data, size);
    std::free(data);
    if (written != FILE_DONE) error = "the print file could not be made";
    return written == FILE_DONE;
}

bool picture_print(const chart& doc, char type, std::string& bytes, std::string& error) {
    // A type other than S and P is drawn as UTF-8 text.
    const export_format& format = type == 'S'   ? export_format_called("svg")
                                  : type == 'P' ? export_format_called("pdf")
                                                : export_format_called("utf8");
    return export_chart(doc, format, export_options{}, bytes, error);
}
