// Bracketed paste: a terminal in that mode sends what the user pastes
// between ESC [ 200 ~ and ESC [ 201 ~. The scanner takes a paste out of the
// input whole, before the key decoder sees it, so that it comes as one key
// with its text instead of as keys the program would drop as typed ahead.
// A pure function of the bytes: no terminal is needed to test it.
//
// Outside a paste the bytes pass on at once, except a start of the marker
// cut by the end of the bytes (ESC [ 2 ...), held until the next bytes or a
// pause. A lone ESC at the end of the bytes is held only while more bytes
// are known to be waiting (a read cut the marker), so that the Esc key is
// never delayed. A paste whose end never comes is given out at a pause as
// it is, so that nothing is ever stuck.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct paste_event {
    bool paste;         // a whole paste; otherwise bytes for the key decoder
    std::string bytes;  // the paste's text, or the bytes
};

// The codes a paste types: each character as its code page 437 code ('?'
// when it has none, or for bytes that are not UTF-8), CR, LF and CR LF as
// one Enter (0x0D), other control characters left out.
std::vector<uint8_t> paste_codes(const std::string& text);

class paste_scanner {
public:
    static constexpr size_t PASTE_MAX = size_t{1} << 20;  // a longer paste keeps its first MB

    // The events of these bytes, in order, appended to out; more_waiting
    // when the input already has the bytes that follow.
    void feed(const uint8_t* bytes, size_t n, std::vector<paste_event>& out, bool more_waiting = false);
    // After a pause in the input: what is held given out (a marker's start
    // as bytes, an unfinished paste as a paste).
    void flush(std::vector<paste_event>& out);
    // 1 when bytes are held (then a pause should flush them).
    bool holding() const { return inside_ || !held_.empty(); }
    bool inside() const { return inside_; }

private:
    void pass(std::vector<paste_event>& out, const std::string& bytes);
    void keep(char c);

    bool inside_ = false;
    std::string held_;  // bytes that may be a marker
    std::string text_;  // the paste so far
};
