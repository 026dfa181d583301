// Line ends and the byte order mark, as every reader of text takes them (text
// pictures of all kinds, Import ASCII chart, outlines): a line ends at LF, at
// CR LF or at a CR alone, and a UTF-8 byte order mark (EF BB BF) at the very
// start of the text is no part of it. A text in memory is cut into its lines
// with for_each_line; a text read as it comes goes through a
// text_line_reader a byte at a time. Both cut a text alike.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// 3 when the text starts with a UTF-8 byte order mark, else 0.
inline size_t byte_order_mark_length(std::string_view text) {
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
}

// Each line of the text without its line end, in order, to each(line);
// a last line with no line end after it counts when it is not empty, so
// "a\nb" and "a\nb\n" are both two lines. each returns false to stop.
template <class Each>
void for_each_line(std::string_view text, Each&& each) {
    size_t at = byte_order_mark_length(text);
    while (at < text.size()) {
        const size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            each(text.substr(at));
            return;
        }
        if (!each(text.substr(at, end - at))) return;
        at = end + 1;
        if (text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    }
}

// The same cut, a byte at a time.
class text_line_reader {
public:
    static constexpr int LINE_END = -1;

    // The next byte of the text: each(code) for every byte of text it lets
    // through (0-255; the first bytes of a byte order mark wait until it
    // turns out to be none) and each(LINE_END) for every line end.
    template <class Each>
    void put(uint8_t byte, Each&& each) {
        if (mark_ >= 0) {
            if (byte == MARK[mark_]) {
                if (++mark_ == 3) mark_ = -1;
                return;
            }
            release_mark(each);
        }
        const bool after_cr = after_cr_;
        after_cr_ = byte == '\r';
        if (byte == '\n' && after_cr) return;  // the LF of a CR LF
        if (byte == '\r' || byte == '\n')
            each(LINE_END);
        else
            each(static_cast<int>(byte));
    }
    // The end of the text: the start of a byte order mark that the text
    // ended in goes out as text.
    template <class Each>
    void finish(Each&& each) {
        if (mark_ > 0) release_mark(each);
        mark_ = -1;
    }

private:
    static constexpr uint8_t MARK[3] = {0xEF, 0xBB, 0xBF};

    template <class Each>
    void release_mark(Each&& each) {
        const int held = mark_;
        mark_ = -1;
        for (int k = 0; k < held; ++k) each(static_cast<int>(MARK[k]));
    }

    int mark_ = 0;  // bytes of a byte order mark read so far; -1 past the start of the text
    bool after_cr_ = false;
};
