// Import ASCII chart: see import_command.h.
#include "import_command.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/file_names.h"
#include "files/import_ascii.h"
#include "files/picture_import.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"
#include "shell/disk_ops.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/file_dialog.h"
#include "ui/messages.h"
#include "ui/status.h"

namespace {

// A UTF-8 or ASCII picture is held whole while it is read; no picture that
// fits the chart needs anything like this much.
const size_t PICTURE_BYTES_MAX = 16u << 20;
const size_t READ_PIECE = 1u << 14;

// The kind of the file's bytes, read as they come; the file is wound back.
picture_kind kind_of_file(FILE* file) {
    picture_kind_reader reader;
    char piece[READ_PIECE];
    size_t got;
    while (!reader.settled() && (got = std::fread(piece, 1, sizeof piece, file)) > 0)
        reader.feed(std::string_view(piece, got));
    std::rewind(file);
    return reader.kind();
}

// The file's bytes, or false when there are more than a picture may have.
bool read_picture_bytes(FILE* file, std::string& bytes) {
    char piece[READ_PIECE];
    size_t got;
    while ((got = std::fread(piece, 1, sizeof piece, file)) > 0) {
        if (bytes.size() + got > PICTURE_BYTES_MAX) return false;
        bytes.append(piece, got);
    }
    return true;
}

// The picture's cells into the editor's chart; its settings and title lines stay.
void take_cells(const chart& picture) {
    for (int r = 1; r <= ed.doc.rows; ++r)
        for (int c = 1; c <= ed.doc.cols; ++c) {
            uint8_t code = *picture.cell(r, c);
            // The editor's empty cells are spaces.
            *grid_cell(ed.doc, r, c) = code == 0x00 ? 0x20 : code;
        }
}

// A UTF-8 or ASCII picture file into the chart; false with the reason when
// it is too large, and the chart as it was.
bool import_picture_file(FILE* file, picture_kind kind, std::string& error) {
    std::string bytes;
    if (!read_picture_bytes(file, bytes)) {
        error = "more than " + std::to_string(PICTURE_BYTES_MAX >> 20) + " MB, too much for a picture";
        return false;
    }
    chart picture = chart::blank(ed.doc.rows, ed.doc.cols);
    if (!import_picture(bytes, kind, picture, error)) return false;
    take_cells(picture);
    return true;
}

// Why the picture could not be imported, the width and the height on lines of their own.
void picture_too_large(const char* name, const std::string& error) {
    char file_line[48];
    std::snprintf(file_line, sizeof file_line, "File:  %.40s", name);
    std::vector<std::string> reasons;
    for (size_t from = 0, cut; from <= error.size(); from = cut + 2) {
        cut = std::min(error.find("; ", from), error.size());
        reasons.push_back(error.substr(from, cut - from));
    }
    std::vector<const char*> lines = {file_line};
    for (const std::string& reason : reasons) lines.push_back(reason.c_str());
    for (const char* closing : {"", "The chart is as it was.", "Press Esc to go on."}) lines.push_back(closing);
    text_lines_box("PICTURE TOO LARGE", lines.data(), static_cast<int>(lines.size()), 0);
}

}  // namespace

int import_ascii() {
    if (novice_mode(ed.doc) > 0 && message_box(topic_of(MSG_IMPORT), 0) == KEY_ESC) return 0;
    if (file_dialog(&ed.disk.chart_ref, EXT_PRINT, MSG_DISK_LAYOUT, OP_IMPORT) == KEY_ESC) return 0;
    please_wait(1);
    int code = FILE_DONE, result = 0;
    char name[FULL_NAME_MAX];
    FILE* file = nullptr;
    std::string too_large;
    if (!build_file_name(name, &ed.disk.chart_ref, EXT_PRINT))
        code = FILE_NO_NAME;
    else if (!(file = dos_open_regular(name)))
        code = FILE_NOT_OPENED;
    if (file) {
        picture_kind kind = kind_of_file(file);
        // Code page 437 text is read as Import ASCII chart has always read it.
        if (kind == picture_kind::cp437) {
            clear_rect(ed.doc, 1, 1, ed.doc.rows, ed.doc.cols);
            import_text(file, ed.doc);
            result = 1;
        } else {
            result = import_picture_file(file, kind, too_large);
        }
        std::fclose(file);
        if (result) refresh_view();
    }
    please_wait(0);
    file_error(code);
    if (!too_large.empty()) picture_too_large(name, too_large);
    return result;
}
