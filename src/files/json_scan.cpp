// The JSON parser: see json_scan.h. Recursive descent, one function per
// kind of value, with the depth counted so that the recursion is bounded.
#include "files/json_scan.h"

#include <cstdint>

#include "files/text_lines.h"

namespace {

// Walks JSON text once from front to back and tells an events object what it meets, building no
// tree of its own. document() starts value(), which hands containers to object() and array(), and
// these call value() again for what they hold. The functions share one position, at_, which moves
// forward past what has been accepted. The first fault, from the syntax or from an event, is put
// in what_ with its place, and false then passes up through the callers to document(), which
// copies it out. A parser serves one text, as its position is never set back.
class parser {
public:
    parser(std::string_view text, json_events& events) : s_(text), events_(events) {
        at_ = line_start_ = byte_order_mark_length(text);
    }

    bool document(std::string& error) {
        skip();
        if (!value(1)) return told(error);
        skip();
        if (at_ == s_.size()) return true;
        fault("text after the end of the JSON value");
        return told(error);
    }

private:
    // Columns count bytes from 1, not characters. The line start begins after a byte order mark,
    // so the first character behind the mark is column 1.
    json_place here() const { return {line_, at_ - line_start_ + 1}; }

    bool fault(std::string what) {
        // The place is where at_ stands now, so callers leave at_ on the offending byte when they
        // report. The result is false so that a caller can return the call itself.
        what_ = place_text(here()) + ": " + what;
        return false;
    }
    // An event's own fault, at the place of the token it was told.
    bool refused(const json_place& at, const std::string& what) {
        what_ = place_text(at) + ": " + what;
        return false;
    }
    bool told(std::string& error) {
        error = what_;
        return false;
    }

    // Blanks between tokens: the only place a line can end.
    void skip() {
        while (at_ < s_.size()) {
            const char ch = s_[at_];
            if (ch == ' ' || ch == '\t') {
                ++at_;
            } else if (ch == '\n' || ch == '\r') {
                ++at_;
                // CR LF is taken as one line end; otherwise such a file would count two lines for
                // each.
                if (ch == '\r' && at_ < s_.size() && s_[at_] == '\n') ++at_;
                ++line_;
                line_start_ = at_;
            } else {
                break;
            }
        }
    }

    bool value(int depth) {
        if (at_ >= s_.size()) return fault("a value was expected, and the text ends");
        const char ch = s_[at_];
        if (ch == '{' || ch == '[') {
            // The top value has depth 1 and each container adds one, so this test before the
            // recursion keeps at most JSON_DEPTH_MAX containers open. A scalar inside the deepest
            // one still passes.
            if (depth > JSON_DEPTH_MAX)
                return fault("nested deeper than " + std::to_string(JSON_DEPTH_MAX) + " arrays and objects");
            return ch == '{' ? object(depth) : array(depth);
        }
        // The place is taken before the token is read, since an event's refusal is reported at the
        // token's start and at_ is past it by then.
        const json_place at = here();
        std::string what;
        if (ch == '"') {
            // The event gets the decoded text, which lives only until this call returns. A number
            // is told as it is spelled in the source, without conversion.
            std::string text;
            return string(text) && (events_.scalar(json_scalar::string, text, at, what) || refused(at, what));
        }
        if (ch == '-' || (ch >= '0' && ch <= '9')) {
            const size_t start = at_;
            return number() &&
                   (events_.scalar(json_scalar::number, s_.substr(start, at_ - start), at, what) || refused(at, what));
        }
        // Only the word's own letters are compared. In "truex" the literal true is told first, and
        // the x then fails in the caller as text that does not belong there.
        for (std::string_view word : {"true", "false", "null"})
            if (s_.substr(at_, word.size()) == word) {
                at_ += word.size();
                return events_.scalar(json_scalar::literal, word, at, what) || refused(at, what);
            }
        return fault("a value was expected: an object, an array, a string, a number, true, false or null");
    }

    // The events come as begin_object, then a key and its value for each member, then end_object.
    // Names are not compared with each other, so a repeated key is told again and the receiver
    // decides what it means.
    bool object(int depth) {
        std::string what;
        const json_place at = here();
        if (!events_.begin_object(at, what)) return refused(at, what);
        ++at_;
        skip();
        if (at_ < s_.size() && s_[at_] == '}') {
            ++at_;
            return events_.end_object(what) || refused(at, what);
        }
        for (;;) {
            if (at_ >= s_.size() || s_[at_] != '"') return fault("a key in double quotes was expected");
            const json_place key_at = here();
            std::string name;
            if (!string(name)) return false;
            if (!events_.key(name, key_at, what)) return refused(key_at, what);
            skip();
            if (at_ >= s_.size() || s_[at_] != ':') return fault("':' was expected after the key");
            ++at_;
            skip();
            if (!value(depth + 1)) return false;
            skip();
            if (at_ < s_.size() && s_[at_] == ',') {
                ++at_;
                // After a comma the loop demands another key, so {"a":1,} fails at the closing
                // brace.
                skip();
                continue;
            }
            if (at_ < s_.size() && s_[at_] == '}') break;
            return fault("',' or '}' was expected");
        }
        ++at_;
        // A refusal at the end is reported at the opening brace, the place that stands for the
        // whole object.
        return events_.end_object(what) || refused(at, what);
    }

    bool array(int depth) {
        std::string what;
        const json_place at = here();
        if (!events_.begin_array(at, what)) return refused(at, what);
        ++at_;
        skip();
        if (at_ < s_.size() && s_[at_] == ']') {
            ++at_;
            return events_.end_array(what) || refused(at, what);
        }
        // The empty array has been dealt with above, so a value must come here. That also refuses
        // [1,], where value() meets the bracket after the comma.
        for (;;) {
            if (!value(depth + 1)) return false;
            skip();
            if (at_ < s_.size() && s_[at_] == ',') {
                ++at_;
                skip();
                continue;
            }
            if (at_ < s_.size() && s_[at_] == ']') break;
            return fault("',' or ']' was expected");
        }
        ++at_;
        return events_.end_array(what) || refused(at, what);
    }

    bool digits() {
        const size_t start = at_;
        while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
        return at_ > start;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool number() {
        // at_ is on a minus sign or a digit, as value() has checked. A leading 0 is taken alone,
        // without further digits.
        if (s_[at_] == '-') ++at_;
        if (at_ < s_.size() && s_[at_] == '0') {
            ++at_;
        } else if (!digits()) {
            return fault("a digit was expected in the number");
        }
        if (at_ < s_.size() && s_[at_] == '.') {
            ++at_;
            if (!digits()) return fault("a digit was expected after the decimal point");
        }
        if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
            ++at_;
            if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
            if (!digits()) return fault("a digit was expected in the exponent");
        }
        // This catches 01, where the 0 was taken alone and a digit follows, and 1.2.3, where a
        // second point follows.
        if (at_ < s_.size() && (s_[at_] == '.' || (s_[at_] >= '0' && s_[at_] <= '9')))
            return fault("a number goes on after its end (a leading zero?)");
        return true;
    }

    // Encodes one code point in one to four bytes: 0xE9 becomes C3 A9. Surrogates must not come
    // here; escape() joins or refuses them first.
    static void put_utf8(uint32_t cp, std::string& out) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Four hex digits after \u at at_ (on the 'u'), at_ past them.
    bool hex4(uint32_t& unit) {
        // at_ moves only when all four digits are good, so a fault is reported at the 'u'.
        unit = 0;
        for (int k = 1; k <= 4; ++k) {
            if (at_ + k >= s_.size()) return fault("\\u needs four hex digits");
            const char h = s_[at_ + static_cast<size_t>(k)];
            const int d = h >= '0' && h <= '9'   ? h - '0'
                          : h >= 'a' && h <= 'f' ? h - 'a' + 10
                          : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                 : -1;
            if (d < 0) return fault("\\u needs four hex digits");
            unit = unit * 16 + static_cast<uint32_t>(d);
        }
        at_ += 5;
        return true;
    }

    bool escape(std::string& out) {
        const char e = s_[at_];
        // The two strings run in step: the letter at index k of the first stands for the character
        // at index k of the second.
        const char* simple = "\"\\/bfnrt";
        const char* meant = "\"\\/\b\f\n\r\t";
        for (int k = 0; simple[k]; ++k)
            if (e == simple[k]) {
                out += meant[k];
                ++at_;
                return true;
            }
        if (e != 'u')
            return fault(std::string("an unknown escape \\") + (e >= 0x20 && e < 0x7F ? std::string(1, e) : "?"));
        uint32_t unit = 0;
        if (!hex4(unit)) return false;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return fault("a low surrogate \\u without the high one before it");
        // A character past U+FFFF is written as two units, each giving ten bits. D83D and DE00
        // give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The ++at_ below steps over the second
        // backslash, as hex4() starts on the 'u'.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (s_.substr(at_, 2) != "\\u") return fault("a high surrogate \\u without the low one after it");
            ++at_;
            uint32_t low = 0;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fault("a high surrogate \\u without the low one after it");
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        put_utf8(unit, out);
        return true;
    }

    // One character of UTF-8 as RFC 3629 has it (no overlong forms, no
    // surrogates, nothing past U+10FFFF), copied to out.
    bool utf8(std::string& out) {
        const uint8_t lead = static_cast<uint8_t>(s_[at_]);
        // The lead byte tells how many bytes follow. C0 and C1 could only begin overlong forms,
        // and F5 and above lie past U+10FFFF, so they are refused at once.
        const int more = lead >= 0xF5 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
        if (more < 0) return fault("the text is not UTF-8");
        uint32_t cp = lead & (0x3F >> more);
        for (int k = 1; k <= more; ++k) {
            if (at_ + static_cast<size_t>(k) >= s_.size()) return fault("the text is not UTF-8");
            const uint8_t next = static_cast<uint8_t>(s_[at_ + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return fault("the text is not UTF-8");
            cp = (cp << 6) | (next & 0x3F);
        }
        // The least code point that needs each length, by the number of following bytes. E0 80 80
        // decodes to 0, below 0x800, and is refused as overlong.
        const uint32_t least[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return fault("the text is not UTF-8");
        out.append(s_.substr(at_, static_cast<size_t>(more) + 1));
        at_ += static_cast<size_t>(more) + 1;
        return true;
    }

    bool string(std::string& out) {
        ++at_;  // the opening quote
        for (;;) {
            if (at_ >= s_.size()) return fault("the string is not closed");
            const uint8_t ch = static_cast<uint8_t>(s_[at_]);
            if (ch == '"') break;
            // Raw line ends are refused here with the other control characters, which is why
            // skip() alone can keep the line count.
            if (ch < 0x20) return fault("a control character in a string (\\n, \\t or \\u00XX writes one)");
            if (ch == '\\') {
                ++at_;
                if (at_ >= s_.size()) return fault("the string is not closed");
                if (!escape(out)) return false;
            } else if (ch < 0x80) {
                out += static_cast<char>(ch);
                ++at_;
            } else if (!utf8(out)) {
                return false;
            }
        }
        ++at_;
        return true;
    }

    std::string_view s_;
    json_events& events_;
    size_t at_ = 0;
    int line_ = 1;
    size_t line_start_ = 0;
    std::string what_;
};

}  // namespace

std::string place_text(const json_place& at) {
    return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column);
}

// Events are told while the text is still being read, so when this returns false the receiver may
// already hold part of a faulty text. On success error is left as it was.
bool scan_json(std::string_view text, json_events& events, std::string& error) {
    parser p(text, events);
    return p.document(error);
}
