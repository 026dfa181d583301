// Bracketed paste: see paste_scanner.h.
#include "paste_scanner.h"

#include "cp437.h"

namespace {

const std::string START = "\x1b[200~";
const std::string END = "\x1b[201~";

// Holds for an empty held and for the full marker as well; once held is longer than the marker it
// fails.
bool starts(const std::string& marker, const std::string& held) { return marker.compare(0, held.size(), held) == 0; }

}  // namespace

// Joins bytes to the last event unless that is a paste, so a run of typing stays one event and
// keeps its place between pastes.
void paste_scanner::pass(std::vector<paste_event>& out, const std::string& bytes) {
    if (bytes.empty()) return;
    if (!out.empty() && !out.back().paste)
        out.back().bytes += bytes;
    else
        out.push_back({false, bytes});
}

// Past PASTE_MAX bytes are dropped here, but feed still looks for the end marker, so the rest of a
// long paste does not turn into typing.
void paste_scanner::keep(char c) {
    if (text_.size() < PASTE_MAX) text_ += c;
}

void paste_scanner::feed(const uint8_t* bytes, size_t n, std::vector<paste_event>& out, bool more_waiting) {
    for (size_t i = 0; i < n; ++i) {
        held_ += static_cast<char>(bytes[i]);
        // Chosen anew for each byte, since one buffer may hold both markers.
        const std::string& marker = inside_ ? END : START;
        // The held bytes as far as they cannot begin the marker go on.
        while (!held_.empty() && !starts(marker, held_)) {
            if (inside_)
                keep(held_[0]);
            else
                pass(out, held_.substr(0, 1));
            // Only one byte goes before the test is repeated, because a marker may start later in
            // held_: with ESC ESC the first goes on and the second still waits for its [.
            held_.erase(0, 1);
        }
        if (held_ == marker) {
            held_.clear();
            if (inside_) out.push_back({true, text_});
            text_.clear();
            inside_ = !inside_;
        }
    }
    // A lone ESC outside a paste is the Esc key unless its sequence is already waiting.
    if (!more_waiting && !inside_ && held_ == "\x1b") {
        pass(out, held_);
        held_.clear();
    }
}

void paste_scanner::flush(std::vector<paste_event>& out) {
    if (inside_) {
        // A cut end marker belongs to the text when the paste is given out unfinished.
        for (char c : held_) keep(c);
        out.push_back({true, text_});
        text_.clear();
        inside_ = false;
    } else {
        pass(out, held_);
    }
    held_.clear();
}

std::vector<uint8_t> paste_codes(const std::string& text) {
    std::vector<uint8_t> codes;
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t b = static_cast<uint8_t>(text[i]);
        if (b == '\r' || b == '\n') {
            codes.push_back(0x0D);
            i += (b == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        if (b < 0x80) {
            if (b >= 0x20 && b != 0x7F) codes.push_back(b);
            ++i;
            continue;
        }
        // A UTF-8 character: its length from the lead byte, its continuation bytes checked.
        const int length = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
        uint32_t code_point = length == 4 ? b & 0x07 : length == 3 ? b & 0x0F : b & 0x1F;
        // Tested before the loop so that it never reads past the end of text.
        bool whole = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; whole && k < length; ++k) {
            const uint8_t c = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) whole = false;
            // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
            code_point = (code_point << 6) | (c & 0x3F);
        }
        if (!whole) {
            codes.push_back('?');
            // Steps over one byte only, so what follows is read afresh: E2 41 gives '?' and then
            // 'A'.
            ++i;
            continue;
        }
        const int code = unicode_to_cp437(code_point);
        // A result from 0 to 0x1F adds nothing, so no converted character can act as a control
        // code.
        if (code >= 0x20 || code < 0)
            codes.push_back(code < 0 ? static_cast<uint8_t>('?') : static_cast<uint8_t>(code));
        i += static_cast<size_t>(length);
    }
    return codes;
}
