// Chart file writer and reader. The reader takes any bytes: whatever a file
// holds, nothing is written outside the checked area of the grid, outside the
// row span table or outside its line buffers.
#include "chart_file.h"

#include <cstring>

#include "files/safe_write.h"
#include "files/titles.h"
#include "platform/dos_files.h"
#include "ui/settings.h"

const char chart_file_id[] = "MARVELUX! Chart";

long long (*free_space_probe)(int letter) = dos_free_space;

// Line lengths the reader takes, line ends included.
enum { ID_LINE_MAX = 20, VALUE_LINE_MAX = 5, TITLE_LINE_MAX = 63, COLUMN_LINE_MAX = 7, END_MARK = 0x1A };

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

static int16_t to_int16(long value) {
    if (value < -32768) return -32768;
    if (value > 32767) return 32767;
    return static_cast<int16_t>(value);
}

static void write_header(FILE* file) {
    std::fprintf(file, "%s\r\n", chart_file_id);
    for (const setting_entry& entry : settings_table) std::fprintf(file, "%d\r\n", entry.value);
    for (const char* title : title_lines) std::fprintf(file, "%.*s\r\n", TITLE_LINE_LEN, title);
}

// The whole header is read before anything is taken over, so a file cut
// short inside it changes nothing.
static int read_header(FILE* file, int take_settings) {
    char line[TITLE_LINE_MAX + 1];
    int n = read_line(file, line, ID_LINE_MAX);
    int id_length = static_cast<int>(std::strlen(chart_file_id));
    if (const void* cr = std::memchr(line, '\r', static_cast<size_t>(n))) n = static_cast<int>(static_cast<const char*>(cr) - line);
    if (n != id_length || std::memcmp(line, chart_file_id, static_cast<size_t>(id_length)) != 0) return 0;

    long values[SETTINGS_COUNT];
    for (long& value : values) {
        n = read_line(file, line, VALUE_LINE_MAX);
        if (n == 0) return 0;
        value = parse_number(line, n);
    }
    char titles[TITLE_LINES][TITLE_LINE_LEN + 1];
    for (char* title : titles) {
        n = read_line(file, line, TITLE_LINE_MAX);
        if (n == 0) return 0;
        n = cut_at_line_end(line, n);
        if (n > TITLE_LINE_LEN) n = TITLE_LINE_LEN;
        std::memcpy(title, line, static_cast<size_t>(n));
        title[n] = 0;  // a zero byte inside the line ends the title earlier
    }

    for (int i = SET_AREA_TOP; i < SETTINGS_COUNT; ++i) settings_table[i].value = to_int16(values[i]);
    if (!take_settings) return 1;
    // Settings index tables (line types, choice lists, printers): a value
    // outside its range is brought into it.
    for (int i = 0; i < SET_AREA_TOP; ++i) {
        setting_entry& entry = settings_table[i];
        long value = values[i];
        if (entry.minimum <= entry.maximum) {
            if (value < entry.minimum) value = entry.minimum;
            if (value > entry.maximum) value = entry.maximum;
        }
        entry.value = to_int16(value);
    }
    std::memcpy(title_lines, titles, sizeof title_lines);
    date_text(title_lines[4], settings_table[SET_DATE_FORMAT].value);
    return 1;
}

int chart_header_io(int mode, FILE* file, int take_settings) {
    switch (mode) {
        case HEADER_WRITE: write_header(file); return 0;
        case HEADER_READ: return read_header(file, take_settings);
        case HEADER_SIZE: return static_cast<int>(std::strlen(chart_file_id)) + 2 + 225 + 310;
        default: return 0;
    }
}

// A marked span as the writer stores it: inside the chart, first <= last.
static void stored_columns(const row_span& span, int* first, int* last) {
    int f = span.first, l = span.last;
    if (f < 1) f = 1;
    if (f > chart_cols) f = chart_cols;
    if (l > chart_cols) l = chart_cols;
    if (l < f) l = f;
    *first = f;
    *last = l;
}

int write_chart_file(row_span* spans, const file_ref* ref, const char* extension) {
    char name[FULL_NAME_MAX];
    if (!build_file_name(name, ref, extension)) return FILE_NO_NAME;

    int top = 0;
    for (int r = 1; r <= chart_rows && !top; ++r)
        if (spans[r].first != 0) top = r;
    if (!top) {
        spans[1] = {1, 1};
        top = 1;
    }
    int bottom = top;
    while (bottom < chart_rows && spans[bottom + 1].first != 0) ++bottom;

    int left = chart_cols, right = 1;
    long long estimate = chart_header_io(HEADER_SIZE, nullptr, 0);
    for (int r = top; r <= bottom; ++r) {
        int first, last;
        stored_columns(spans[r], &first, &last);
        if (first < left) left = first;
        if (last > right) right = last;
        estimate += right - left + 11;
    }
    if (free_space_probe(ref->drive) < estimate) return FILE_NO_ROOM;

    replacement_file out;
    int code = replacement_open(&out, ref, extension);
    if (code) return code;
    settings_table[SET_AREA_TOP].value = static_cast<int16_t>(top);
    settings_table[SET_AREA_LEFT].value = static_cast<int16_t>(left);
    settings_table[SET_AREA_BOTTOM].value = static_cast<int16_t>(bottom);
    settings_table[SET_AREA_RIGHT].value = static_cast<int16_t>(right);
    settings_table[SET_VERSION].value = PROGRAM_VERSION;
    chart_header_io(HEADER_WRITE, out.file, 0);

    int failed = std::ferror(out.file) != 0;
    for (int r = top; r <= bottom && !failed; ++r) {
        int first, last;
        stored_columns(spans[r], &first, &last);
        size_t count = static_cast<size_t>(last - first + 1);
        if (std::fprintf(out.file, "%d\r\n%d\r\n", first, last) < 0 ||
            std::fwrite(grid_cell(r, first), 1, count, out.file) != count)
            failed = 1;
    }
    if (!failed && std::fputc(END_MARK, out.file) == EOF) failed = 1;
    return replacement_commit(&out, failed);
}

// One column line of a row record; 0 at the end of the file or at the end mark.
static int read_column(FILE* file, long* value) {
    char line[COLUMN_LINE_MAX + 1];
    int n = read_line(file, line, COLUMN_LINE_MAX);
    if (n == 0 || std::memchr(line, END_MARK, static_cast<size_t>(n))) return 0;
    *value = parse_number(line, n);
    return 1;
}

int read_chart_stream(FILE* file, int top, int left, row_span* spans, int at_least_3, int take_settings, int clip) {
    if (!chart_header_io(HEADER_READ, file, take_settings)) return FILE_NOT_CHART;
    long area_top = settings_table[SET_AREA_TOP].value, area_left = settings_table[SET_AREA_LEFT].value;
    long area_bottom = settings_table[SET_AREA_BOTTOM].value, area_right = settings_table[SET_AREA_RIGHT].value;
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
        if (area_bottom > chart_rows) area_bottom = chart_rows;
        if (area_right > chart_cols) area_right = chart_cols;
    }
    if (area_top < 1 || area_left < 1 || area_bottom > chart_rows || area_right > chart_cols ||
        !rect_is_blank(static_cast<int>(area_top), static_cast<int>(area_left), static_cast<int>(area_bottom),
                       static_cast<int>(area_right)))
        return FILE_AREA_TAKEN;

    for (int r = 1; r <= chart_rows; ++r) spans[r] = {0, 0};
    for (int row = static_cast<int>(area_top); row <= area_bottom; ++row) {
        long first, last;
        if (!read_column(file, &first) || !read_column(file, &last)) break;
        first += dx;
        last += dx;
        // Cells go only into the checked area; the span says which did.
        long lo = first > area_left ? first : area_left;
        long hi = last < area_right ? last : area_right;
        if (lo > hi) lo = hi = (first < area_left) ? area_left : (first > area_right ? area_right : first);
        spans[row] = {static_cast<int16_t>(lo), static_cast<int16_t>(hi)};
        uint8_t* cells = grid_cell(row, 0);
        for (long c = first; c <= last; ++c) {
            int ch = std::getc(file);
            if (ch == EOF || ch == END_MARK) return FILE_DONE;
            if (c >= lo && c <= hi) cells[c] = static_cast<uint8_t>(ch);
        }
    }
    return FILE_DONE;
}

int read_chart_file(int top, int left, row_span* spans, const file_ref* ref, const char* extension, int at_least_3,
                    int take_settings, int clip) {
    char name[FULL_NAME_MAX];
    if (!build_file_name(name, ref, extension)) return FILE_NO_NAME;
    FILE* file = dos_open(name, "rb");
    if (!file) return FILE_NOT_OPENED;
    int code = read_chart_stream(file, top, left, spans, at_least_3, take_settings, clip);
    std::fclose(file);
    return code;
}
