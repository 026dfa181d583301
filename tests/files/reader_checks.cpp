// The readers' promises, checked on any bytes.
#include "files/reader_checks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chart/grid.h"
#include "chart/settings.h"
#include "chart/titles.h"
#include "files/chart_file.h"
#include "files/import_ascii.h"
#include "files/picture_import.h"
#include "platform/headless.h"
#include "print/printer_defs.h"

// Passed to grid_alloc as its source of memory: calloc gives the bytes back already zero, or null
// when there are none.
static void* zeroed(size_t bytes) { return std::calloc(1, bytes); }

// Built at the first call and kept until the process ends. check_chart_reader and check_importer
// share it, so each fences it again before a read.
chart& fuzz_chart() {
    static chart c;
    return c;
}

void fuzz_setup() {
    static int done = 0;
    // Both conditions count: a chart that has lost its cells since the first call is given new
    // ones and its start settings again.
    if (done && fuzz_chart().has_cells()) return;
    headless_install();
    if (!fuzz_chart().has_cells()) grid_alloc(fuzz_chart(), zeroed);
    settings_reset(fuzz_chart());
    printers.choices = {};
    titles_reset(fuzz_chart());
    done = 1;
}

// Bytes as a stream; an empty input still gives a stream.
static FILE* open_bytes(const uint8_t* data, size_t size) {
    // fmemopen may refuse a length of 0, so one byte takes the place of the empty input and is
    // read off before the reader sees the stream.
    static const uint8_t nothing[1] = {0};
    if (size == 0) {
        FILE* f = fmemopen(const_cast<uint8_t*>(nothing), 1, "rb");
        if (f) std::fgetc(f);  // at the end at once
        return f;
    }
    // The mode only reads, so casting const away leaves the caller's bytes as they were.
    return fmemopen(const_cast<uint8_t*>(data), size, "rb");
}

static const uint8_t FENCE = '#';

// Row by row with memset and memcmp: the fuzz targets run this on every input.
static void fence(int top, int left, int bottom, int right) {
    // One more than cols, because column 0 is fenced too, as row 0 is by the loop below.
    size_t width = static_cast<size_t>(fuzz_chart().cols + 1);
    for (int r = 0; r <= fuzz_chart().rows; ++r) {
        std::memset(grid_cell(fuzz_chart(), r, 0), FENCE, width);
        if (r >= top && r <= bottom)
            std::memset(grid_cell(fuzz_chart(), r, left), ' ', static_cast<size_t>(right - left + 1));
    }
}

// Where the cells of a row from `from` to `to` differ from the fence, or -1.
static int unfenced(int row, int from, int to) {
    // Walks cell by cell only to name the place; fenced_row has already found that the range
    // differs.
    for (int c = from; c <= to; ++c)
        if (*grid_cell(fuzz_chart(), row, c) != FENCE) return c;
    return -1;
}

// Compares a whole range at once. An empty range (from > to) counts as fenced, which fence_broken
// relies on for rows with nothing on one side.
static int fenced_row(int row, int from, int to) {
    static uint8_t fences[GRID_MAX_COLS + 1];
    if (fences[0] != FENCE) std::memset(fences, FENCE, sizeof fences);
    return from > to ||
           std::memcmp(grid_cell(fuzz_chart(), row, from), fences, static_cast<size_t>(to - from + 1)) == 0;
}

// Gives the first broken promise in words, or "": first the cells around the blank area, then the
// row marks, the settings and the titles.
static std::string fence_broken(int top, int left, int bottom, int right, const char* how) {
    char text[160];
    for (int r = 0; r <= fuzz_chart().rows; ++r) {
        int inside = r >= top && r <= bottom;
        // The fenced parts left and right of the blank area, ends included. With left 3 and right
        // 400 a row inside has 0-2 and 401-cols; a row outside has 0-cols and an empty second
        // range.
        int from[2] = {0, inside ? right + 1 : fuzz_chart().cols + 1};
        int to[2] = {inside ? left - 1 : fuzz_chart().cols, fuzz_chart().cols};
        for (int k = 0; k < 2; ++k)
            if (!fenced_row(r, from[k], to[k])) {
                std::snprintf(text, sizeof text, "%s: cell %d,%d outside the blank area was written", how, r,
                              unfenced(r, from[k], to[k]));
                return text;
            }
    }
    for (int r = 1; r <= fuzz_chart().rows; ++r) {
        const row_span& s = fuzz_chart().spans[r];
        // A first column of 0 means that nothing is marked in the row; check_chart_reader sets all
        // spans so before each read.
        if (s.first == 0) continue;
        if (r < top || r > bottom || s.first < left || s.last > right || s.first > s.last) {
            std::snprintf(text, sizeof text, "%s: row %d marked {%d, %d} outside the blank area", how, r, s.first,
                          s.last);
            return text;
        }
    }
    for (int i = 0; i < SET_AREA_TOP; ++i) {
        const setting_entry& e = fuzz_chart().settings[i];
        if (e.value < e.minimum || e.value > e.maximum) {
            std::snprintf(text, sizeof text, "%s: setting %d is %d, outside %d-%d", how, i, e.value, e.minimum,
                          e.maximum);
            return text;
        }
    }
    // The search stops after TITLE_LINE_LEN + 1 bytes, so a title without its zero is reported,
    // not read past.
    for (const char* title : fuzz_chart().titles)
        if (std::memchr(title, 0, TITLE_LINE_LEN + 1) == nullptr) return std::string(how) + ": a title is not ended";
    return "";
}

// One way to call read_chart_stream: top to clip are handed to it in this order, and the blank_
// fields give the rectangle, ends included, that it may write.
struct reader_call {
    const char* how;
    int top, left, at_least_3, take_settings, clip;
    int blank_top, blank_left, blank_bottom, blank_right;
};

// The last row starts at 120,410 with a blank area to 150,430, which leaves 31 rows and 21
// columns; a larger chart has to be clipped there.
static const reader_call reader_calls[] = {
    {"get chart", 1, 1, 1, 1, 0, 3, 3, 140, 400},
    {"temporary copy", 1, 1, 0, 0, 0, 1, 1, 150, 430},
    {"placement with clipping", 120, 410, 0, 0, 1, 120, 410, 150, 430},
};

std::string check_chart_reader(const uint8_t* data, size_t size) {
    fuzz_setup();
    for (const reader_call& call : reader_calls) {
        // Settings, printer choices and spans start afresh for each call, or fence_broken could
        // blame this read for what an earlier one left.
        settings_reset(fuzz_chart());
        printers.choices = {};
        for (row_span& s : fuzz_chart().spans) s = {0, 0};
        fence(call.blank_top, call.blank_left, call.blank_bottom, call.blank_right);
        FILE* file = open_bytes(data, size);
        if (!file) return "no stream";
        int code =
            read_chart_stream(fuzz_chart(), file, call.top, call.left, call.at_least_3, call.take_settings, call.clip);
        std::fclose(file);
        // Refusing the bytes is a proper answer too, but only with one of these codes.
        if (code != FILE_DONE && code != FILE_DAMAGED && code != FILE_AREA_TAKEN && code != FILE_NOT_CHART)
            return std::string(call.how) + ": unexpected code " + std::to_string(code);
        // What the reader takes, the judgement of a file's first bytes takes for a chart file.
        const chart_id_match id = match_chart_id(reinterpret_cast<const char*>(data), size);
        // This holds one way only: a file refused as no chart may still have first bytes that
        // match.
        if (code != FILE_NOT_CHART && id != chart_id_match::whole)
            return std::string(call.how) + ": read, but its first bytes are not taken for a chart file's";
        // Checked after a refusal as well, so a read given up halfway must also have stayed inside
        // its area.
        std::string broken = fence_broken(call.blank_top, call.blank_left, call.blank_bottom, call.blank_right,
                                          call.how);
        if (!broken.empty()) return broken;
    }
    return "";
}

std::string check_importer(const uint8_t* data, size_t size) {
    fuzz_setup();
    // Blanks every chart cell, so the fence remains only in row 0 and column 0.
    fence(1, 1, fuzz_chart().rows, fuzz_chart().cols);
    FILE* file = open_bytes(data, size);
    if (!file) return "no stream";
    import_text(file, fuzz_chart());
    std::fclose(file);
    // Marks each byte value that occurs in the input; a cell with any other value, space apart,
    // cannot have come from the file.
    int seen[256] = {0};
    for (size_t i = 0; i < size; ++i) seen[data[i]] = 1;
    static uint8_t spaces[GRID_MAX_COLS + 1];
    if (spaces[0] != ' ') std::memset(spaces, ' ', sizeof spaces);
    char text[120];
    for (int r = 0; r <= fuzz_chart().rows; ++r) {
        int chart_row = r >= 1 && r <= fuzz_chart().rows;
        if (*grid_cell(fuzz_chart(), r, 0) != FENCE || (!chart_row && !fenced_row(r, 0, fuzz_chart().cols))) {
            std::snprintf(text, sizeof text, "row %d: row 0 or column 0 was written", r);
            return text;
        }
        if (!chart_row) continue;
        // The last column that may hold text in this row. With 430 columns it is 429, so column
        // 430 must stay blank; from row 150 on it is 0, and the whole row must.
        int stored_to = r <= 149 ? (fuzz_chart().cols < 429 ? fuzz_chart().cols : 429) : 0;
        if (stored_to < fuzz_chart().cols &&
            std::memcmp(grid_cell(fuzz_chart(), r, stored_to + 1), spaces,
                        static_cast<size_t>(fuzz_chart().cols - stored_to)) != 0) {
            std::snprintf(text, sizeof text, "row %d holds text past column %d", r, stored_to);
            return text;
        }
        // A row still all spaces needs no look at its single cells.
        if (stored_to == 0 || std::memcmp(grid_cell(fuzz_chart(), r, 1), spaces, static_cast<size_t>(stored_to)) == 0)
            continue;
        for (int c = 1; c <= stored_to; ++c) {
            uint8_t v = *grid_cell(fuzz_chart(), r, c);
            // A space passes even when the input has none, since fence put it there.
            if (v != ' ' && (v < 0x20 || !seen[v])) {
                std::snprintf(text, sizeof text, "cell %d,%d holds 0x%02X, not a printable byte of the file", r, c, v);
                return text;
            }
        }
    }
    return "";
}

// Where a chart after an import breaks its shape: cells written in row 0 or
// column 0, a size other than the one it was given; "" when it has none.
static std::string picture_chart_broken(const chart& c, int rows, int cols) {
    // The size is compared first, because the loops below walk the cells by rows and cols. They
    // look for 0 and not FENCE: these charts are never fenced.
    if (c.rows != rows || c.cols != cols || c.stride != cols + 1 ||
        c.cells.size() != static_cast<size_t>(rows + 1) * static_cast<size_t>(cols + 1))
        return "the chart changed its size";
    for (int col = 0; col <= cols; ++col)
        if (*c.cell(0, col) != 0) return "row 0 was written";
    for (int r = 0; r <= rows; ++r)
        if (*c.cell(r, 0) != 0) return "column 0 was written";
    return "";
}

static int is_blank_chart(const chart& c) {
    for (uint8_t code : c.cells)
        if (code != 0) return 0;
    return 1;
}

std::string check_picture_import(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    picture_kind kind = picture_kind_of(bytes);
    picture_kind_reader pieces;
    // Pieces of 7 cut through longer characters: of three-byte ones in a row, the third is split
    // after its first byte. The last piece may be shorter.
    for (size_t at = 0; at < size; at += 7) pieces.feed(bytes.substr(at, 7));
    if (pieces.kind() != kind) return "the kind differs when the bytes come in pieces";
    // Indexed by the value of picture_kind, so the order must follow that of the enum.
    static const char* const names[] = {"utf8", "cp437", "ascii"};
    const int sizes[2][2] = {{GRID_MAX_ROWS, GRID_MAX_COLS}, {GRID_MIN_ROWS, GRID_MIN_COLS}};
    // Each kind is tried whatever the bytes were judged to be, so an importer must also cope with
    // bytes of another kind.
    for (picture_kind k : {picture_kind::utf8, picture_kind::cp437, picture_kind::ascii})
        for (const auto& rows_cols : sizes) {
            std::string how = std::string(names[static_cast<int>(k)]) + " into " + std::to_string(rows_cols[0]) +
                              " x " + std::to_string(rows_cols[1]);
            chart c = chart::blank(rows_cols[0], rows_cols[1]);
            // Filled beforehand, so an import that succeeds without clearing the message is
            // caught.
            std::string error = "left over";
            bool imported = import_picture(bytes, k, c, error);
            std::string broken = picture_chart_broken(c, rows_cols[0], rows_cols[1]);
            if (!broken.empty()) return how + ": " + broken;
            if (imported && !error.empty()) return how + ": true with the message " + error;
            if (!imported && error.empty()) return how + ": false with no message";
            if (!imported && !is_blank_chart(c)) return how + ": false with cells in the chart";
        }
    return "";
}
