// Conversion of the readable help sources into the program's text files, and
// the reading of those files back by the program's rules.
#include "help_source.h"

#include <cstdio>
#include <map>
#include <set>

#include "platform/cp437.h"

namespace {

// Converts help sources to the program's text format and reads that format back. The converter
// goes through the source line by line, collects one topic at a time and joins the topics with VT
// and a final SUB; it then runs its own output through read_help_file to measure each topic as the
// reader would. The two halves must agree on these control bytes, so a change to one side needs
// the matching change in the other.
enum : unsigned char {
    HIGHLIGHT = 0x01,
    COMMENT = 0x02,
    ESCAPE = 0x08,
    LINE_FEED = 0x0A,
    TOPIC_END = 0x0B,
    RETURN = 0x0D,
    PARAM = 0x13,
    FILE_END = 0x1A,
};

// Codes that can never be shown as characters: they end a topic, split the
// file for the index builder, or keep their meaning after a BS.
int code_is_reserved(int code) {
    // RETURN is absent because a CR after a BS is kept as a character. VT and SUB are listed
    // because read_help_file splits at them before it looks at any BS, and an LF would open a new
    // row even after one.
    return code == 0x00 || code == HIGHLIGHT || code == COMMENT || code == ESCAPE || code == LINE_FEED ||
           code == TOPIC_END || code == PARAM || code == FILE_END;
}

// Passed through the converting helpers so that an error found deep inside a line can still name
// that line.
struct source_reader {
    const std::string& text;
    size_t pos;
    int line_number;
    std::string* error;

    // Returns 0, so that a caller can report and give up in a single return statement.
    int fail(const std::string& message) {
        *error = "line " + std::to_string(line_number) + ": " + message;
        return 0;
    }
};

// Decodes one UTF-8 character at s[*i]; advances *i. Returns -1 when malformed.
long next_code_point(const std::string& s, size_t* i) {
    // char may be signed, and the masks and comparisons below need values from 0 to 255.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(*i);
    // The lead byte tells how many bytes follow; a continuation byte in this place gives -1.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || *i + extra >= s.size()) return -1;
    // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes.
    // For E2 94 80 that is 2, then 2 * 64 + 0x14 = 0x94, then 0x94 * 64 + 0 = 0x2500.
    long cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char c = byte(*i + k);
        if ((c & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Refuses overlong forms: C0 80 decodes to 0, below the 0x80 that a two-byte sequence must
    // reach.
    static const long smallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < smallest[extra] || cp > 0x10FFFF) return -1;
    *i += extra + 1;
    return cp;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends one code page 437 character as the file holds it: a control code
// with a BS before it, so that the reader keeps it as a character.
void put_char(std::string* out, int code, int highlighted) {
    // The mark covers one character, so a highlighted word carries one before each letter.
    if (highlighted) out->push_back(static_cast<char>(HIGHLIGHT));
    if (code < 0x20) out->push_back(static_cast<char>(ESCAPE));
    out->push_back(static_cast<char>(code));
}

// Converts one text line (without its line end) of the source.
int convert_text(source_reader& r, const std::string& line, std::string* out) {
    int highlighted = 0;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        int code;
        if (c == '{' || c == '}') {
            // Equal sides mean either '{' with a highlight already open or '}' with none open.
            if ((c == '{') == (highlighted != 0)) return r.fail(c == '{' ? "'{' inside a highlight" : "'}' without '{'");
            highlighted = c == '{';
            ++i;
            continue;
        }
        if (c == '\\') {
            if (i + 1 >= line.size()) return r.fail("'\\' at the end of a line");
            char e = line[i + 1];
            if (e == 'x') {
                // A digit missing at the end of the line becomes -1 as well, so "\x1" is refused
                // without reading past the line.
                int hi = i + 2 < line.size() ? hex_value(line[i + 2]) : -1;
                int lo = i + 3 < line.size() ? hex_value(line[i + 3]) : -1;
                if (hi < 0 || lo < 0) return r.fail("'\\x' needs two hexadecimal digits");
                // "\x18" gives 1 * 16 + 8 = 24, which put_char writes as the bytes 08 18.
                code = hi * 16 + lo;
                i += 4;
            } else if (e == '{' || e == '}' || e == '\\' || e == '#' || e == '@') {
                // '#' and '@' need the backslash only in the first column, where the line loop
                // would take them for a comment or a directive.
                code = static_cast<unsigned char>(e);
                i += 2;
            } else {
                return r.fail(std::string("unknown escape '\\") + e + "'");
            }
        } else if (c == '\t') {
            return r.fail("a tab character (write spaces)");
        } else {
            // Moves i itself, unlike the escape branches, which add their own length.
            long cp = next_code_point(line, &i);
            if (cp < 0) return r.fail("malformed UTF-8");
            code = unicode_to_cp437(static_cast<uint32_t>(cp));
            if (code < 0) {
                char hex[24];
                std::snprintf(hex, sizeof hex, "U+%04lX", cp);
                return r.fail(std::string("character ") + hex + " is not in code page 437");
            }
        }
        // Placed after the branches so that \x escapes and decoded characters pass the same test:
        // "\x0B" would otherwise split the topic.
        if (code_is_reserved(code)) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%02X", code);
            return r.fail(std::string("code ") + hex + " cannot be shown in a topic");
        }
        // Keeps a highlight mark directly before its character; put_char would have to place a BS
        // between them.
        if (highlighted && code < 0x20) return r.fail("a control-code glyph cannot be highlighted");
        put_char(out, code, highlighted);
    }
    // A highlight cannot run on into the next line, since every call starts with none open.
    if (highlighted) return r.fail("'{' without '}'");
    return 1;
}

// Text of a directive's note (the words after its numbers), in code page 437.
int convert_note(source_reader& r, const std::string& note, std::string* out) {
    for (size_t i = 0; i < note.size();) {
        long cp = next_code_point(note, &i);
        int code = cp < 0 ? -1 : unicode_to_cp437(static_cast<uint32_t>(cp));
        // One test covers malformed UTF-8, characters outside the code page and control codes. A
        // 0x02 among these would close the note early and let the rest appear as text.
        if (code < 0x20) return r.fail("a note must be plain text");
        out->push_back(static_cast<char>(code));
    }
    return 1;
}

// Removes blanks only; a string of nothing but blanks becomes empty.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Reads a decimal number at s[*i] (after spaces); -1 when there is none.
long read_number(const std::string& s, size_t* i) {
    while (*i < s.size() && s[*i] == ' ') ++*i;
    long n = -1;
    while (*i < s.size() && s[*i] >= '0' && s[*i] <= '9') {
        // The first digit replaces the -1, which therefore survives only when no digit is found.
        n = (n < 0 ? 0 : n * 10) + (s[*i] - '0');
        // Stops long before n could overflow, however many digits follow.
        if (n > 99999) return -1;
        ++*i;
    }
    // A number must end at a blank or at the end of the string, so "12a" is refused and not read
    // as 12.
    if (*i < s.size() && s[*i] != ' ') return -1;
    return n;
}

struct topic_build {
    std::string bytes;      // the topic as the file holds it
    std::string pending;    // blank lines not yet known to be inside the topic
    int params;
    int has_text;
    int named;
};

// A topic's name: A-Z, 0-9 and _, starting with a letter.
bool is_topic_name(const std::string& word) {
    if (word.empty() || word[0] < 'A' || word[0] > 'Z') return false;
    for (char c : word)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// The names of the topics, each with its number, as the @topic and @name
// lines of the source give them (the faults of those lines are told as
// they are met), so that a parameter may name a topic further down.
std::map<std::string, int> topic_names(const std::string& source) {
    std::map<std::string, int> names;
    int topic = 0;
    size_t pos = 0;
    while (pos < source.size()) {
        size_t end = source.find('\n', pos);
        if (end == std::string::npos) end = source.size();
        std::string line = source.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        size_t k = 0;
        if (line.rfind("@topic ", 0) == 0) {
            const long n = read_number(line.substr(6), &k);
            topic = n > 0 ? static_cast<int>(n) : topic;
        } else if (line.rfind("@name ", 0) == 0 && topic > 0) {
            names.emplace(trim(line.substr(5)), topic);
        }
    }
    return names;
}

// A parameter's value at s[*i]: a number, or the name of a topic for its
// number. -1 for none, -2 for a name no topic has (its word in *name).
long read_value(const std::string& s, size_t* i, const std::map<std::string, int>& names, std::string* name) {
    while (*i < s.size() && s[*i] == ' ') ++*i;
    const size_t start = *i;
    if (start < s.size() && s[start] >= 'A' && s[start] <= 'Z') {
        while (*i < s.size() && s[*i] != ' ') ++*i;
        *name = s.substr(start, *i - start);
        const auto it = names.find(*name);
        return it == names.end() ? -2 : it->second;
    }
    return read_number(s, i);
}

}  // namespace

int convert_help_source(const std::string& source, int highest_topic, std::string* bytes, std::string* error) {
    source_reader r{source, 0, 0, error};
    const std::map<std::string, int> names = topic_names(source);
    std::set<std::string> names_met;
    std::string out;
    topic_build topic{};
    int topic_number = 0;
    auto close_topic = [&]() {
        out += topic.bytes;  // trailing blank lines (topic.pending) are dropped
        topic = topic_build{};
    };

    size_t pos = 0;
    while (pos < source.size()) {
        size_t end = source.find('\n', pos);
        if (end == std::string::npos) end = source.size();
        std::string line = source.substr(pos, end - pos);
        pos = end + 1;
        ++r.line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        while (!line.empty() && line.back() == ' ') line.pop_back();

        if (!line.empty() && line[0] == '#') continue;
        if (!line.empty() && line[0] == '@') {
            size_t i = line.find(' ');
            std::string word = line.substr(0, i);
            std::string rest = i == std::string::npos ? std::string() : line.substr(i);
            size_t k = 0;
            if (word == "@topic") {
                long n = read_number(rest, &k);
                if (n != topic_number + 1) return r.fail("expected @topic " + std::to_string(topic_number + 1));
                if (highest_topic > 0 && n > highest_topic)
                    return r.fail("the file holds at most " + std::to_string(highest_topic) + " topics");
                if (topic_number > 0) {
                    close_topic();
                    out.push_back(static_cast<char>(TOPIC_END));
                }
                topic_number = static_cast<int>(n);
            } else if (word == "@param") {
                if (topic_number == 0) return r.fail("@param before the first @topic");
                long index = read_number(rest, &k);
                std::string name;
                long value = read_value(rest, &k, names, &name);
                if (index != topic.params) return r.fail("expected @param " + std::to_string(topic.params));
                if (index >= HELP_FILE_PARAMS) return r.fail("a topic has at most 6 parameters");
                if (value == -2) return r.fail("no topic is named " + name);
                if (value < 0) return r.fail("@param needs a number and a value");
                std::string note = trim(rest.substr(k));
                if (!note.empty()) {
                    topic.bytes.push_back(static_cast<char>(COMMENT));
                    if (!convert_note(r, note, &topic.bytes)) return 0;
                    topic.bytes.push_back(static_cast<char>(COMMENT));
                }
                topic.bytes += static_cast<char>(PARAM) + std::to_string(value) + static_cast<char>(PARAM) + "\r\n";
                ++topic.params;
            } else if (word == "@name") {
                // The topic's name, for the program's code (ui/help_topics.h); not in the file.
                const std::string name = trim(rest);
                if (topic_number == 0) return r.fail("@name before the first @topic");
                if (!is_topic_name(name)) return r.fail("a topic's name is A-Z, 0-9 and _, from a letter on");
                if (topic.named) return r.fail("a topic has one @name");
                if (!names_met.insert(name).second) return r.fail("two topics are named " + name);
                topic.named = 1;
            } else if (word == "@note") {
                if (topic_number == 0) return r.fail("@note before the first @topic");
                topic.bytes.push_back(static_cast<char>(COMMENT));
                if (!convert_note(r, trim(rest), &topic.bytes)) return 0;
                topic.bytes += static_cast<char>(COMMENT) + std::string("\r\n");
            } else {
                return r.fail("unknown directive " + word + " (write \\@ for a text line starting with @)");
            }
            continue;
        }
        if (topic_number == 0) {
            if (line.empty()) continue;
            return r.fail("text before the first @topic");
        }
        std::string converted;
        if (!convert_text(r, line, &converted)) return 0;
        if (converted.empty()) {
            // A blank line counts only when text follows it in the same topic.
            topic.pending += "\r\n";
            continue;
        }
        topic.bytes += topic.pending + converted + "\r\n";
        topic.pending.clear();
    }
    if (topic_number == 0) {
        *error = "no @topic in the source";
        return 0;
    }
    close_topic();
    out.push_back(static_cast<char>(FILE_END));

    // The reader keeps at most HELP_TOPIC_BUFFER bytes of a topic.
    std::vector<help_topic> topics = read_help_file(out);
    for (size_t t = 0; t < topics.size(); ++t)
        if (topics[t].buffer_bytes > HELP_TOPIC_BUFFER) {
            *error = "topic " + std::to_string(t + 1) + " is " + std::to_string(topics[t].buffer_bytes) +
                     " bytes long for the reader, more than " + std::to_string(HELP_TOPIC_BUFFER);
            return 0;
        }
    *bytes = out;
    return 1;
}

namespace {

// Reads one topic from bytes[start, end) by the reading rules of the program.
help_topic read_topic(const std::string& bytes, size_t start, size_t end) {
    help_topic t{};
    // Both lists start with one entry, so that back() is valid before the first character arrives.
    t.lines.emplace_back();
    t.marks.emplace_back();
    int highlight_next = 0;
    auto store = [&](unsigned char c) {
        if (c == LINE_FEED) {
            t.lines.emplace_back();
            t.marks.emplace_back();
        } else {
            t.lines.back().push_back(static_cast<char>(c));
            // A mark is added for each stored character, which keeps marks and lines the same
            // length.
            t.marks.back().push_back(highlight_next ? 'h' : ' ');
        }
        // A mark applies to the next stored byte alone, and a line feed uses it up as well.
        highlight_next = 0;
        ++t.buffer_bytes;
    };
    auto skip_line_end = [&](size_t* i) {
        // Steps over the CR and the byte after it without looking at that byte. This can pass end,
        // which the loop condition allows for.
        if (*i < end && static_cast<unsigned char>(bytes[*i]) == RETURN) *i += 2;
    };
    for (size_t i = start; i < end;) {
        unsigned char c = static_cast<unsigned char>(bytes[i++]);
        if (c == 0x00) break;
        if (c == HIGHLIGHT) {
            t.buffer_bytes += 2;  // end of the string and the mark
            highlight_next = 1;
        } else if (c == COMMENT) {
            while (i < end && static_cast<unsigned char>(bytes[i]) != COMMENT) ++i;
            if (i >= end) break;  // an unclosed comment ends the topic
            ++i;
            skip_line_end(&i);
        } else if (c == PARAM) {
            // From the sixth group on the index stays at 5, which keeps it inside params, while
            // param_groups goes on counting.
            int index = t.param_groups < HELP_FILE_PARAMS ? t.param_groups : HELP_FILE_PARAMS - 1;
            while (i < end && static_cast<unsigned char>(bytes[i]) != PARAM) {
                char d = bytes[i++];
                // Builds the value digit by digit, "60" as 6 and then 6 * 10 + 0; other characters
                // in the group are ignored.
                if (d >= '0' && d <= '9') t.params[index] = t.params[index] * 10 + (d - '0');
            }
            if (i >= end) break;
            ++i;
            ++t.param_groups;
            skip_line_end(&i);
        } else if (c == ESCAPE) {
            if (i >= end) break;
            unsigned char kept = static_cast<unsigned char>(bytes[i]);
            // i still points at the kept byte, so the next round handles it with its usual meaning
            // and the BS alone is lost.
            if (kept == 0x00 || kept == TOPIC_END || kept == HIGHLIGHT || kept == COMMENT || kept == PARAM ||
                kept == ESCAPE)
                continue;  // these keep their meaning
            ++i;
            store(kept);
        } else if (c == LINE_FEED || c >= 0x20) {
            store(c);
        }
        // CR, SUB and the other control bytes are dropped.
    }
    return t;
}

}  // namespace

// Cuts at the control bytes before anything is interpreted, so an unclosed note or parameter
// cannot run into the next topic. Empty input still gives one empty topic.
std::vector<help_topic> read_help_file(const std::string& bytes) {
    std::vector<help_topic> topics;
    size_t start = 0;
    for (size_t i = 0;; ++i) {
        // The end of the bytes closes a topic just as SUB does, and whatever follows a SUB is not
        // read.
        if (i >= bytes.size() || bytes[i] == static_cast<char>(TOPIC_END) || bytes[i] == static_cast<char>(FILE_END)) {
            topics.push_back(read_topic(bytes, start, i));
            if (i >= bytes.size() || bytes[i] == static_cast<char>(FILE_END)) break;
            start = i + 1;
        }
    }
    return topics;
}

// Counts stored characters, so highlight marks and BS bytes do not widen a topic.
int topic_width(const help_topic& topic) {
    size_t w = 0;
    for (const std::string& line : topic.lines) w = line.size() > w ? line.size() : w;
    return static_cast<int>(w);
}

int topic_height(const help_topic& topic) {
    int h = static_cast<int>(topic.lines.size());
    // "A", CR LF, "B", CR LF is read as three lines with the last one empty, giving a height of 2.
    // Earlier empty lines still count.
    if (h > 0 && topic.lines.back().empty()) --h;
    return h;
}

int topic_has_text(const help_topic& topic) {
    for (const std::string& line : topic.lines)
        if (line.find_first_not_of(' ') != std::string::npos) return 1;
    // Reached for topics made only of notes and parameters, since neither stores a character.
    return 0;
}
