// Chart file writer and reader. The reader takes any bytes: whatever a file
// holds, nothing is written outside the checked area of the grid, outside the
// row span table or outside its line buffers and its chart image.
#include "chart_file.h"

#include <algorithm>
#include <cstring>

#include "chart/chart.h"
#include "chart/settings.h"
#include "chart/titles.h"
#include "files/date_line.h"
#include "files/safe_write.h"
#include "platform/devices.h"
#include "platform/dos_files.h"

#define CHART_FILE_ID "MARVELUX! Chart"
const char chart_file_id[] = CHART_FILE_ID;


// Line lengths the reader takes, line ends included.
enum { ID_LINE_MAX = 20, VALUE_LINE_MAX = 5, TITLE_LINE_MAX = 63, COLUMN_LINE_MAX = 7, END_MARK = 0x1A };
static_assert(CHART_FILE_BYTES_MAX == ID_LINE_MAX + SETTINGS_COUNT * int{VALUE_LINE_MAX} +
                                          TITLE_LINES * int{TITLE_LINE_MAX} +
                                          GRID_MAX_ROWS * (2 * int{COLUMN_LINE_MAX} + GRID_MAX_COLS) + 1,
              "the largest chart file is worked out from the lines the reader takes");

// Up to max bytes, ending after a line feed. The count read; 0 at the end of the file.
static int read_line(FILE* file, char* buffer, int max) {
    int n = 0;
    while (n < max) {
        int c = std::getc(file);
        if (c == EOF) break;
        buffer[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[n] = 0;
    return n;
}

// A decimal number with an optional sign, up to the first other character.
static long parse_number(const char* text, int length) {
    int i = 0, negative = 0;
    if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

// A title ends at its CR (or a lone LF).
static int cut_at_line_end(char* text, int length) {
    for (int i = 0; i < length; ++i)
        if (text[i] == '\r' || text[i] == '\n') return i;
    return length;
}

// The identification line the writer writes, with its line end.
static const char id_line[] = CHART_FILE_ID "\r\n";
enum { ID_LINE_LENGTH = sizeof id_line - 1, CUT_ID_LEAST = 4, ID_FAULTS_MOST = 2, FIRST_LINE_LOOKED_AT = 24 };
// Fewer bytes than this say nothing of a damaged identification line.
enum { ID_BYTES_LEAST = ID_LINE_LENGTH / 2 };

// The identification line check of the reader: the first line (up to 20
// bytes ending after a line feed) cut at its first CR.
static int id_line_matches(const char* line, int n) {
    const int id_length = static_cast<int>(std::strlen(chart_file_id));
    if (const void* cr = std::memchr(line, '\r', static_cast<size_t>(n)))
        n = static_cast<int>(static_cast<const char*>(cr) - line);
    return n == id_length && std::memcmp(line, chart_file_id, static_cast<size_t>(id_length)) == 0;
}

// Bytes changed, left out or put in to make a into b.
static size_t edits_between(const char* a, size_t na, const char* b, size_t nb) {
    size_t row[FIRST_LINE_LOOKED_AT + 1];
    for (size_t j = 0; j <= nb; ++j) row[j] = j;
    for (size_t i = 1; i <= na; ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= nb; ++j) {
            const size_t above = row[j];
            const size_t replace = diagonal + (a[i - 1] != b[j - 1]);
            row[j] = std::min({replace, above + 1, row[j - 1] + 1});
            diagonal = above;
        }
    }
    return row[nb];
}

chart_id_match match_chart_id(const char* bytes, size_t size) {
    // The first line as the reader reads it: up to 20 bytes ending after a line feed.
    size_t first = 0;
    while (first < size && first < ID_LINE_MAX && bytes[first++] != '\n') {
    }
    if (id_line_matches(bytes, static_cast<int>(first))) return chart_id_match::whole;
    if (size < ID_LINE_LENGTH && size >= CUT_ID_LEAST && std::memcmp(bytes, id_line, size) == 0)
        return chart_id_match::cut;
    // A byte changed anywhere in the line, its line end too.
    const size_t compared = std::min<size_t>(size, ID_LINE_LENGTH);
    size_t changed = 0;
    for (size_t i = 0; i < compared; ++i) changed += bytes[i] != id_line[i];
    if (compared >= ID_BYTES_LEAST && changed <= ID_FAULTS_MOST) return chart_id_match::damaged;
    // Bytes left out or put in: the first line through its line feed.
    size_t line = 0;
    while (line < size && line < FIRST_LINE_LOOKED_AT && bytes[line++] != '\n') {
    }
    if (line >= ID_BYTES_LEAST && edits_between(bytes, line, id_line, ID_LINE_LENGTH) <= ID_FAULTS_MOST)
        return chart_id_match::damaged;
    return chart_id_match::none;
}

static int16_t to_int16(long value) {
    if (value < -32768) return -32768;
    if (value > 32767) return 32767;
    return static_cast<int16_t>(value);
}

static void write_header(const chart& doc, FILE* file) {
    std::fprintf(file, "%s\r\n", chart_file_id);
    for (const setting_entry& entry : doc.settings) std::fprintf(file, "%d\r\n", entry.value);
    for (const char* title : doc.titles) std::fprintf(file, "%.*s\r\n", TITLE_LINE_LEN, title);
}

static void note_damage(chart_read_report* report, int damage, long line, long row) {
    if (report->damage) return;  // the first fault is the one worth telling
    report->damage = damage;
    report->line = line;
    report->row = row;
}

static int ends_line(const char* line, int n) { return n > 0 && line[n - 1] == '\n'; }

// After an over-long line the rest of it is passed over, so that the lines
// after it are still read in their own places.
static void skip_rest_of_line(FILE* file) {
    int c;
    while ((c = std::getc(file)) != EOF && c != '\n') {
    }
}

// What the writer puts on a number line: an optional sign, digits, CR LF (a
// lone LF is taken too).
static int is_number_line(const char* text, int length) {
    int i = 0, digits = 0;
    if (i < length && (text[i] == '-' || text[i] == '+')) ++i;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
    if (i < length && text[i] == '\r') ++i;
    return digits > 0 && i == length - 1 && text[i] == '\n';
}

// The header into values without taking anything over. 1 when the
// identification line matched and the header was complete; faults inside a
// complete header go to the report.
static int read_header_values(FILE* file, chart_header_values* header, chart_read_report* report) {
    char line[TITLE_LINE_MAX + 1];
    int n = read_line(file, line, ID_LINE_MAX);
    if (!id_line_matches(line, n)) return 0;

    long number = 1;  // the file's line, for the report
    for (long& value : header->values) {
        ++number;
        n = read_line(file, line, VALUE_LINE_MAX);
        if (n == 0) return 0;
        if (n == VALUE_LINE_MAX && !ends_line(line, n)) {
            note_damage(report, DAMAGE_LONG_LINE, number, 0);
            skip_rest_of_line(file);
        } else if (!is_number_line(line, n)) {
            note_damage(report, DAMAGE_BAD_VALUE, number, 0);
        }
        value = parse_number(line, n);
    }
    for (char* title : header->titles) {
        ++number;
        n = read_line(file, line, TITLE_LINE_MAX);
        if (n == 0) return 0;
        if (n == TITLE_LINE_MAX && !ends_line(line, n)) {
            note_damage(report, DAMAGE_LONG_LINE, number, 0);
            skip_rest_of_line(file);
        }
        n = cut_at_line_end(line, n);
        if (n > TITLE_LINE_LEN) n = TITLE_LINE_LEN;
        std::memcpy(title, line, static_cast<size_t>(n));
        title[n] = 0;  // a zero byte inside the line ends the title earlier
    }
    return 1;
}

static void take_header(chart& doc, const chart_header_values& header, int take_settings) {
    for (int i = SET_AREA_TOP; i < SETTINGS_COUNT; ++i) doc.settings[i].value = to_int16(header.values[i]);
    if (!take_settings) return;
    // Settings index tables (line types, choice lists, printers): a value
    // outside its range is brought into it.
    for (int i = 0; i < SET_AREA_TOP; ++i) {
        setting_entry& entry = doc.settings[i];
        long value = header.values[i];
        if (entry.minimum <= entry.maximum) {
            if (value < entry.minimum) value = entry.minimum;
            if (value > entry.maximum) value = entry.maximum;
        }
        entry.value = to_int16(value);
    }
    static_assert(sizeof doc.titles == sizeof header.titles, "title lines and the image's titles differ");
    std::memcpy(doc.titles, header.titles, sizeof doc.titles);
    today_text(doc.titles[4], doc.settings[SET_DATE_FORMAT].value);
}

// The whole header is read before anything is taken over, so a file cut
// short inside it changes nothing.
static int read_header(chart& doc, FILE* file, int take_settings) {
    chart_header_values header;
    chart_read_report report{};
    if (!read_header_values(file, &header, &report)) return 0;
    take_header(doc, header, take_settings);
    return 1;
}

int chart_header_io(chart& doc, int mode, FILE* file, int take_settings) {
    switch (mode) {
        case HEADER_WRITE: write_header(doc, file); return 0;
        case HEADER_READ: return read_header(doc, file, take_settings);
        case HEADER_SIZE: return static_cast<int>(std::strlen(chart_file_id)) + 2 + 225 + 310;
        default: return 0;
    }
}

// A marked span as the writer stores it: inside the chart, first <= last.
static void stored_columns(const chart& doc, const row_span& span, int* first, int* last) {
    int f = span.first, l = span.last;
    if (f < 1) f = 1;
    if (f > doc.cols) f = doc.cols;
    if (l > doc.cols) l = doc.cols;
    if (l < f) l = f;
    *first = f;
    *last = l;
}

// The rows the spans mark and the columns they take, as the writer stores
// them, with the bytes the file will need at most.
struct stored_area {
    int top, bottom, left, right;
    long long estimate;
};

static stored_area marked_area(chart& doc) {
    row_span* spans = doc.spans;
    stored_area area = {0, 0, doc.cols, 1, chart_header_io(doc, HEADER_SIZE, nullptr, 0)};
    for (int r = 1; r <= doc.rows && !area.top; ++r)
        if (spans[r].first != 0) area.top = r;
    if (!area.top) {
        spans[1] = {1, 1};
        area.top = 1;
    }
    area.bottom = area.top;
    while (area.bottom < doc.rows && spans[area.bottom + 1].first != 0) ++area.bottom;
    for (int r = area.top; r <= area.bottom; ++r) {
        int first, last;
        stored_columns(doc, spans[r], &first, &last);
        if (first < area.left) area.left = first;
        if (last > area.right) area.right = last;
        area.estimate += area.right - area.left + 11;
    }
    return area;
}

int write_chart_stream(FILE* out, chart& doc) {
    const stored_area area = marked_area(doc);
    doc.settings[SET_AREA_TOP].value = static_cast<int16_t>(area.top);
    doc.settings[SET_AREA_LEFT].value = static_cast<int16_t>(area.left);
    doc.settings[SET_AREA_BOTTOM].value = static_cast<int16_t>(area.bottom);
    doc.settings[SET_AREA_RIGHT].value = static_cast<int16_t>(area.right);
    doc.settings[SET_VERSION].value = PROGRAM_VERSION;
    chart_header_io(doc, HEADER_WRITE, out, 0);

    int failed = std::ferror(out) != 0;
    for (int r = area.top; r <= area.bottom && !failed; ++r) {
        int first, last;
        stored_columns(doc, doc.spans[r], &first, &last);
        size_t count = static_cast<size_t>(last - first + 1);
        if (std::fprintf(out, "%d\r\n%d\r\n", first, last) < 0 ||
            std::fwrite(doc.cell(r, first), 1, count, out) != count)
            failed = 1;
    }
    if (!failed && std::fputc(END_MARK, out) == EOF) failed = 1;
    return failed;
}

int write_chart_file(chart& doc, const file_ref* ref, const char* extension) {
    char name[FULL_NAME_MAX];
    if (!build_file_name(name, ref, extension)) return FILE_NO_NAME;
    if (platform.free_space(ref->drive) < marked_area(doc).estimate) return FILE_NO_ROOM;

    replacement_file out;
    int code = replacement_open(&out, ref, extension);
    if (code) return code;
    return replacement_commit(&out, write_chart_stream(out.file, doc));
}

// One column line of a row record: 1 with its value, 0 with the fault in the report.
static int read_column(FILE* file, long* value, chart_read_report* report, long row) {
    char line[COLUMN_LINE_MAX + 1];
    int n = read_line(file, line, COLUMN_LINE_MAX);
    if (n == 0 || std::memchr(line, END_MARK, static_cast<size_t>(n))) {
        note_damage(report, DAMAGE_ENDS_EARLY, 0, row);
        return 0;
    }
    if (!ends_line(line, n)) {
        note_damage(report, n == COLUMN_LINE_MAX ? DAMAGE_LONG_LINE : DAMAGE_ENDS_EARLY, 0, row);
        return 0;
    }
    if (!is_number_line(line, n)) {
        note_damage(report, DAMAGE_BAD_ROW, 0, row);
        return 0;
    }
    *value = parse_number(line, n);
    return 1;
}

// The rows the header gives, up to the first fault. Once a row's columns
// cannot be trusted nothing after them can be either (the count of its cells
// says where the next row starts), so reading stops there; a row cut short
// keeps the cells it has.
static int read_image(FILE* file, chart_image* image) {
    chart_read_report& report = image->report;
    if (!read_header_values(file, &image->header, &report)) return FILE_NOT_CHART;
    const long* values = image->header.values;
    long top = to_int16(values[SET_AREA_TOP]), left = to_int16(values[SET_AREA_LEFT]);
    long bottom = to_int16(values[SET_AREA_BOTTOM]), right = to_int16(values[SET_AREA_RIGHT]);
    report.rows_given = bottom >= top ? bottom - top + 1 : 0;

    for (long k = 0; k < report.rows_given; ++k) {
        long row = k + 1, first, last;
        if (!read_column(file, &first, &report, row) || !read_column(file, &last, &report, row)) break;
        // The writer keeps every row inside the area it gives.
        if (first > last || first < left || last > right) {
            note_damage(&report, DAMAGE_BAD_ROW, 0, row);
            break;
        }
        // Rows past the grid's height are read for the check only: no
        // placement can reach them.
        chart_image_row* kept = k < GRID_MAX_ROWS ? &image->rows[k] : nullptr;
        uint8_t* cells = kept ? image->cells[k] : nullptr;
        long count = last - first + 1, got = 0;
        for (; got < count; ++got) {
            int ch = std::getc(file);
            if (ch == EOF || ch == END_MARK) break;
            long at = first - left + got;
            if (cells && at < GRID_MAX_COLS) cells[at] = static_cast<uint8_t>(ch);
        }
        if (kept) {
            *kept = {first, last, got};
            image->rows_stored = static_cast<int>(k + 1);
        }
        report.cells_read += got;
        if (got < count) {
            note_damage(&report, DAMAGE_ENDS_EARLY, 0, row);
            break;
        }
        ++report.rows_read;
    }
    return report.damage ? static_cast<int>(FILE_DAMAGED) : static_cast<int>(FILE_DONE);
}

int read_chart_image_stream(FILE* file, chart_image* image) {
    image->report = chart_read_report{};
    image->rows_stored = 0;
    return read_image(file, image);
}

int place_chart_image(chart& doc, const chart_image* image, int top, int left, int at_least_3, int take_settings,
                      int clip) {
    take_header(doc, image->header, take_settings);
    row_span* spans = doc.spans;
    long area_top = doc.settings[SET_AREA_TOP].value, area_left = doc.settings[SET_AREA_LEFT].value;
    long area_bottom = doc.settings[SET_AREA_BOTTOM].value, area_right = doc.settings[SET_AREA_RIGHT].value;
    if (at_least_3) {
        if (top < 3) top = 3;
        if (left < 3) left = 3;
    }
    long dy = top - area_top, dx = left - area_left;
    area_top += dy;
    area_bottom += dy;
    area_left += dx;
    area_right += dx;
    if (clip) {
        if (area_bottom > doc.rows) area_bottom = doc.rows;
        if (area_right > doc.cols) area_right = doc.cols;
    }
    if (area_top < 1 || area_left < 1 || area_bottom > doc.rows || area_right > doc.cols ||
        !rect_is_blank(doc, static_cast<int>(area_top), static_cast<int>(area_left), static_cast<int>(area_bottom),
                       static_cast<int>(area_right)))
        return FILE_AREA_TAKEN;

    for (int r = 1; r <= doc.rows; ++r) spans[r] = {0, 0};
    long rows = area_bottom - area_top + 1;
    for (int i = 0; i < image->rows_stored && i < rows; ++i) {
        const chart_image_row& stored = image->rows[i];
        int row = static_cast<int>(area_top + i);
        long first = stored.first + dx, last = stored.last + dx;
        // Cells go only into the checked area; the span says which did.
        long lo = first > area_left ? first : area_left;
        long hi = last < area_right ? last : area_right;
        long to = hi < first + stored.cells_read - 1 ? hi : first + stored.cells_read - 1;
        // The image holds the cells from the area's left column on.
        if (lo <= to)
            std::memcpy(doc.cell(row, static_cast<int>(lo)), image->cells[i] + (lo - area_left),
                        static_cast<size_t>(to - lo + 1));
        if (lo > hi) lo = hi = (first < area_left) ? area_left : (first > area_right ? area_right : first);
        spans[row] = {static_cast<int16_t>(lo), static_cast<int16_t>(hi)};
    }
    return FILE_DONE;
}

int chart_image_fits(const chart& doc, const chart_image* image) {
    // The area as place_chart_image takes it over from the header.
    const long* v = image->header.values;
    const long height = to_int16(v[SET_AREA_BOTTOM]) - to_int16(v[SET_AREA_TOP]) + 1;
    const long width = to_int16(v[SET_AREA_RIGHT]) - to_int16(v[SET_AREA_LEFT]) + 1;
    return height <= doc.rows && width <= doc.cols;
}

std::unique_ptr<chart_image> new_chart_image() {
    // The reader writes every part of the image it reads before the image is used.
    return std::make_unique_for_overwrite<chart_image>();
}

// A read into an image of its own placed into doc, its report to *report when asked.
static int place_read(chart& doc, int code, const chart_image& image, int top, int left, int at_least_3,
                      int take_settings, int clip, chart_read_report* report) {
    if (report) *report = image.report;
    if (code != FILE_DONE && code != FILE_DAMAGED) return code;
    int placed = place_chart_image(doc, &image, top, left, at_least_3, take_settings, clip);
    return placed ? placed : code;
}

int read_chart_stream(chart& doc, FILE* file, int top, int left, int at_least_3, int take_settings, int clip,
                      chart_read_report* report) {
    const std::unique_ptr<chart_image> image = new_chart_image();
    const int code = read_chart_image_stream(file, image.get());
    return place_read(doc, code, *image, top, left, at_least_3, take_settings, clip, report);
}

int read_chart_image(const file_ref* ref, const char* extension, chart_image* image) {
    image->report = chart_read_report{};
    char name[FULL_NAME_MAX];
    if (!build_file_name(name, ref, extension)) return FILE_NO_NAME;
    FILE* file = dos_open_regular(name);
    if (!file) return FILE_NOT_OPENED;
    int code = read_chart_image_stream(file, image);
    std::fclose(file);
    std::memcpy(image->report.name, name, sizeof name);
    return code;
}

int read_chart_file(chart& doc, int top, int left, const file_ref* ref, const char* extension, int at_least_3,
                    int take_settings, int clip, chart_read_report* report) {
    const std::unique_ptr<chart_image> image = new_chart_image();
    const int code = read_chart_image(ref, extension, image.get());
    return place_read(doc, code, *image, top, left, at_least_3, take_settings, clip, report);
}

static const char* plural(long count, const char* one, const char* more) { return count == 1 ? one : more; }

std::string damage_read_text(const chart_read_report& r) {
    char text[64];
    std::snprintf(text, sizeof text, "%ld of %ld %s, %ld %s", r.rows_read, r.rows_given,
                  plural(r.rows_given, "row", "rows"), r.cells_read, plural(r.cells_read, "cell", "cells"));
    return text;
}

std::string damage_fault_text(const chart_read_report& r) {
    char text[64];
    switch (r.damage) {
        case DAMAGE_ENDS_EARLY: std::snprintf(text, sizeof text, "The file ends at row %ld.", r.row); break;
        case DAMAGE_BAD_ROW: std::snprintf(text, sizeof text, "The columns of row %ld cannot be read.", r.row); break;
        case DAMAGE_LONG_LINE:
            if (r.row)
                std::snprintf(text, sizeof text, "A line of row %ld is too long.", r.row);
            else
                std::snprintf(text, sizeof text, "Line %ld of the file is too long.", r.line);
            break;
        case DAMAGE_BAD_VALUE: std::snprintf(text, sizeof text, "Line %ld of the file is not a number.", r.line); break;
        default: std::snprintf(text, sizeof text, "The file is not whole."); break;
    }
    return text;
}
