// The bytes the real terminal presenter sends, on a pseudo-terminal: line
// drawing through the terminal's own line-drawing set, ASCII or UTF-8 as
// the terminal type and locale allow, and colours only where it has them;
// and the clipboard's OSC 52, only where the terminal takes it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/terminal.h"
#include "platform/text_screen.h"
#include "pty_presenter.h"

namespace {

// ┌─┐ ╔═╗
// │ │ ║ ║
// └─┘ ╚═╝   the double box in white on blue
void draw_two_boxes() {
    const char* rows[3] = {"\xDA\xC4\xBF \xC9\xCD\xBB", "\xB3 \xB3 \xBA \xBA", "\xC0\xC4\xD9 \xC8\xCD\xBC"};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; rows[r][c] != '\0'; ++c)
            platform.screen.cells[2 + r][2 + c] = {static_cast<uint8_t>(rows[r][c]),
                                               static_cast<uint8_t>(c < 4 ? 0x07 : 0x1F)};
}

// The printable characters sent, those sent in the line-drawing set apart
// (blanks left out: the presenter may move over them instead), and the
// parameters of every attribute sequence (ESC [ ... m).
struct sent_text {
    std::string line_drawing;
    std::string plain;
    std::vector<int> sgr_params;
    bool high_byte = false;
};

bool starts_at(const std::string& bytes, size_t at, const std::string& s) {
    return !s.empty() && bytes.compare(at, s.size(), s) == 0;
}

void read_sgr(const std::string& params, std::vector<int>& out) {
    int value = 0;
    for (char c : params + ";") {
        if (c == ';') {
            out.push_back(value);
            value = 0;
        } else if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
        }
    }
}

// Past the escape sequence at i; an attribute sequence's parameters go to out.
size_t skip_escape(const std::string& bytes, size_t i, std::vector<int>& out) {
    if (i + 1 >= bytes.size()) return bytes.size();
    if (bytes[i + 1] == '[') {
        size_t end = i + 2;
        while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
        if (end < bytes.size() && bytes[end] == 'm') read_sgr(bytes.substr(i + 2, end - i - 2), out);
        return end + 1;
    }
    if (std::string("()*+#").find(bytes[i + 1]) != std::string::npos) return i + 3;
    return i + 2;
}

sent_text split_sent(const std::string& bytes, const std::string& smacs, const std::string& rmacs) {
    sent_text text;
    bool line_drawing = false;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (starts_at(bytes, i, smacs)) {
            line_drawing = true;
            i += smacs.size();
        } else if (starts_at(bytes, i, rmacs)) {
            line_drawing = false;
            i += rmacs.size();
        } else if (c == 0x1B) {
            i = skip_escape(bytes, i, text.sgr_params);
        } else {
            if (c >= 0x80) text.high_byte = true;
            if (c > 0x20 && c != 0x7F) (line_drawing ? text.line_drawing : text.plain) += static_cast<char>(c);
            ++i;
        }
    }
    return text;
}

bool sends_colour(const sent_text& text) {
    for (int p : text.sgr_params)
        if ((p >= 30 && p <= 49) || (p >= 90 && p <= 107)) return true;
    return false;
}

struct terminal_case {
    const char* term;
    const char* locale;
    const char* line_drawing;  // what comes in the line-drawing set, in screen order
    const char* plain;
    bool colours;
};

}  // namespace

class PresentOnPty : public testing::TestWithParam<terminal_case> {};

TEST_P(PresentOnPty, BoxesComeAsTheTerminalDrawsThem) {
    const terminal_case& t = GetParam();
    if (!terminfo_has(t.term)) GTEST_SKIP() << "no terminfo entry for " << t.term;
    const pty_run run = present_on_pty(t.term, t.locale, draw_two_boxes);
    if (run.locale_missing) GTEST_SKIP() << "no locale " << t.locale;
    ASSERT_EQ(run.exit_code, 0) << run.bytes;

    const sent_text text = split_sent(run.bytes, terminfo_string(t.term, "smacs").value_or(""),
                                      terminfo_string(t.term, "rmacs").value_or(""));
    EXPECT_EQ(text.line_drawing, t.line_drawing);
    EXPECT_EQ(text.plain, t.plain);
    EXPECT_FALSE(text.high_byte) << "a byte of UTF-8 or of a code page went out";
    EXPECT_EQ(sends_colour(text), t.colours);
}

namespace {

// Every entry here maps each line-drawing letter to itself, so the letters
// asked for are the letters sent. The sun console has no line-drawing set.
const terminal_case kNotUtf8[] = {
    {"vt100", "C", "lqklqkxxxxmqjmqj", "", false},
    {"linux", "POSIX", "lqklqkxxxxmqjmqj", "", true},
    {"xterm-256color", "C", "lqklqkxxxxmqjmqj", "", true},
    {"xterm-256color", "en_US.ISO-8859-1", "lqklqkxxxxmqjmqj", "", true},
    {"sun", "C", "", "+-++=+||||+-++=+", false},
};

std::string case_name(const testing::TestParamInfo<terminal_case>& info) {
    std::string name = std::string(info.param.term) + "_" + info.param.locale;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(NotUtf8, PresentOnPty, testing::ValuesIn(kNotUtf8), case_name);

// A modern terminal in a UTF-8 locale gets the box characters themselves.
TEST(PresentOnPtyUtf8, XtermGetsUtf8BoxCharacters) {
    if (!terminfo_has("xterm-256color")) GTEST_SKIP() << "no terminfo entry for xterm-256color";
    const pty_run run = present_on_pty("xterm-256color", "C.UTF-8", draw_two_boxes);
    if (run.locale_missing) GTEST_SKIP() << "no locale C.UTF-8";
    ASSERT_EQ(run.exit_code, 0) << run.bytes;
    for (const char* box : {"┌─┐", "╔═╗", "└─┘", "╚═╝", "│", "║"})
        EXPECT_NE(run.bytes.find(box), std::string::npos) << box;
    EXPECT_EQ(run.bytes.find(terminfo_string("xterm-256color", "smacs").value_or("\x1b(0")), std::string::npos);
}

namespace {

// Base64 as RFC 4648 writes it, the tests' own.
std::string base64_of(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int k = 18; k >= 0; k -= 6) out += digits[(v >> k) & 63];
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += std::string{digits[(v >> 18) & 63], digits[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += std::string{digits[(v >> 18) & 63], digits[(v >> 12) & 63], digits[(v >> 6) & 63], '='};
    }
    return out;
}

struct clipboard_case {
    const char* term;
    const char* setting;  // MARVELUX_CLIPBOARD, or null for none
    bool sent;
};

}  // namespace

// The clipboard goes to the terminal as OSC 52 ("ESC ] 52 ; c ;", the text
// in base64, BEL) where its terminfo has tmux's Ms capability, or where
// MARVELUX_CLIPBOARD=1 says so; MARVELUX_CLIPBOARD=0 keeps it from any.
TEST(ClipboardOnPty, Osc52GoesOnlyWhereTheTerminalTakesIt) {
    const clipboard_case cases[] = {
        {"xterm-256color", nullptr, true}, {"tmux-256color", nullptr, true}, {"vt100", nullptr, false},
        {"linux", nullptr, false},         {"vt100", "1", true},             {"xterm-256color", "0", false},
        {"linux", "yes", false},
    };
    // Texts of each length round a base64 group, box characters and letters
    // from above ASCII among them.
    const std::string texts[] = {"┌─┐\n│é│\n└─┘\n", "A\n", "AB\n", "Ann Lee\n"};
    for (const clipboard_case& c : cases) {
        SCOPED_TRACE(std::string(c.term) + " MARVELUX_CLIPBOARD=" + (c.setting ? c.setting : "(unset)"));
        if (!terminfo_has(c.term)) {
            std::printf("no terminfo entry for %s: not tried\n", c.term);
            continue;
        }
        const pty_run run = present_on_pty(c.term, "C.UTF-8", [&] {
            if (c.setting)
                setenv("MARVELUX_CLIPBOARD", c.setting, 1);
            else
                unsetenv("MARVELUX_CLIPBOARD");
            for (const std::string& t : texts) terminal_clipboard()->put_text(t);
        });
        if (run.locale_missing) GTEST_SKIP() << "no locale C.UTF-8";
        ASSERT_EQ(run.exit_code, 0) << run.bytes;
        std::string expected;
        for (const std::string& t : texts) expected += "\x1b]52;c;" + base64_of(t) + "\a";
        if (c.sent)
            EXPECT_NE(run.bytes.find(expected), std::string::npos) << run.bytes;
        else
            EXPECT_EQ(run.bytes.find("]52;"), std::string::npos) << run.bytes;
    }
}
