// Reading a text picture into the grid: see import_ascii.h.
#include "import_ascii.h"

#include <cstdint>

#include "files/text_lines.h"

// Text at or beyond these is dropped, whatever the size of the grid.
enum { IMPORT_ROW_LIMIT = 150, IMPORT_COL_LIMIT = 430, ROW_CEILING = 30000 };

namespace {

// Where each byte of a text file goes, one byte at a time, so that a file
// read as a stream and one already in memory land alike. The line ends come
// as text_lines.h cuts the bytes.
class text_placer {
public:
    explicit text_placer(chart& c) : c_(c) {}
    // The next byte of the file. false once nothing more of it can land in the chart.
    bool put(uint8_t byte) {
        lines_.put(byte, [this](int code) { take(code); });
        return going_;
    }
    void finish() {
        lines_.finish([this](int code) { take(code); });
    }

private:
    void take(int code) {
        if (going_) going_ = place(code);
    }
    // A byte or text_line_reader::LINE_END; false once nothing more can land.
    bool place(int code);

    void store(int byte);

    chart& c_;
    text_line_reader lines_;
    bool going_ = true;
    // The counters stay far from overflow: page_left only grows by what was
    // stored, and row stops counting once it is past the chart.
    int row_ = 1, col_ = 1, page_left_ = 1, line_len_ = 0, page_width_ = 0;
};

bool text_placer::place(int code) {
    switch (code) {
        case 0x1A: return false;
        case text_line_reader::LINE_END:
            if (line_len_ > page_width_) page_width_ = line_len_;
            if (row_ < ROW_CEILING) ++row_;
            col_ = page_left_;
            line_len_ = 0;
            break;
        case 0x0C:
            page_left_ += page_width_;
            page_width_ = 0;
            row_ = 1;
            col_ = page_left_;
            // Pages only ever move right: once they are past the last
            // column nothing more of the file can land in the grid, and
            // a huge file need not be read to its end.
            return page_left_ < IMPORT_COL_LIMIT && page_left_ <= c_.cols;
        default: store(code); break;
    }
    return true;
}

void text_placer::store(int byte) {
    if (col_ < IMPORT_COL_LIMIT && row_ < IMPORT_ROW_LIMIT && byte >= 0x20 && row_ >= 1 && col_ >= 1 &&
        row_ <= c_.rows && col_ <= c_.cols) {
        *c_.cell(row_, col_) = static_cast<uint8_t>(byte);
        ++col_;
        ++line_len_;
    }
}

}  // namespace

void import_text(FILE* file, chart& c) {
    text_placer placer(c);
    for (int c = std::getc(file); c != EOF; c = std::getc(file))
        if (!placer.put(static_cast<uint8_t>(c))) return;
    placer.finish();
}

void import_text_bytes(std::string_view bytes, chart& c) {
    text_placer placer(c);
    for (char byte : bytes)
        if (!placer.put(static_cast<uint8_t>(byte))) return;
    placer.finish();
}
