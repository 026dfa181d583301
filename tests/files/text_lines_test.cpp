// Line ends and the byte order mark: the two ways of cutting a text into
// lines agree on every kind of line end, and every reader of text (the
// picture importer of each kind, Import ASCII chart, the outline reader)
// reads a text with CR LF, CR alone or a byte order mark as it reads the same
// text with LF.
#include "files/text_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "files/import_ascii.h"
#include "files/outline.h"
#include "files/picture_import.h"
#include "support/picture.h"

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& line : lines) s += "[" + line + "]";
    return s;
}

std::string cut_in_memory(const std::string& text) {
    std::vector<std::string> lines;
    for_each_line(text, [&](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    return joined(lines);
}

std::string cut_byte_by_byte(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    bool pending = false;
    text_line_reader reader;
    auto take = [&](int code) {
        if (code == text_line_reader::LINE_END) {
            lines.push_back(line);
            line.clear();
            pending = false;
        } else {
            line += static_cast<char>(code);
            pending = true;
        }
    };
    for (char ch : text) reader.put(static_cast<uint8_t>(ch), take);
    reader.finish(take);
    if (pending) lines.push_back(line);
    return joined(lines);
}

TEST(TextLines, BothWaysCutATextAlike) {
    const struct {
        const char* name;
        std::string text;
        const char* lines;
    } cases[] = {
        {"empty", "", ""},
        {"one line without an end", "ab", "[ab]"},
        {"LF", "ab\ncd\n", "[ab][cd]"},
        {"CR LF", "ab\r\ncd\r\n", "[ab][cd]"},
        {"CR alone", "ab\rcd\r", "[ab][cd]"},
        {"mixed, the last line unended", "a\nb\r\nc\rd", "[a][b][c][d]"},
        {"blank lines of each kind", "\n\r\n\r\r\n", "[][][][]"},
        {"CR CR LF is two line ends", "a\r\r\nb", "[a][][b]"},
        {"LF CR is two line ends", "a\n\rb", "[a][][b]"},
        {"a byte order mark at the start", "\xEF\xBB\xBF" "ab\rc", "[ab][c]"},
        {"a byte order mark alone", "\xEF\xBB\xBF", ""},
        {"a byte order mark later is text", "a\n\xEF\xBB\xBF", "[a][\xEF\xBB\xBF]"},
        {"the start of a byte order mark only", "\xEF\xBB", "[\xEF\xBB]"},
        {"a byte order mark broken off", "\xEF\xBB" "a\n", "[\xEF\xBB" "a]"},
        {"a byte order mark broken by a line end", "\xEF\r", "[\xEF]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cut_in_memory(c.text), c.lines) << c.name;
        EXPECT_EQ(cut_byte_by_byte(c.text), c.lines) << c.name << ", a byte at a time";
    }
}

// The text with its LF line ends made CR LF or CR, and a byte order mark before it.
std::string with_line_ends(const std::string& text, const std::string& end, bool mark) {
    std::string out = mark ? "\xEF\xBB\xBF" : "";
    for (char ch : text) out += ch == '\n' ? end : std::string(1, ch);
    return out;
}

struct variant {
    const char* name;
    std::string end;
    bool mark;
};
const variant variants[] = {
    {"CR LF", "\r\n", false}, {"CR alone", "\r", false}, {"LF after a byte order mark", "\n", true},
    {"CR alone after a byte order mark", "\r", true},
};

// A picture through the program's own judgement of its kind, as the
// command line and Import ASCII chart read one.
std::string picture_read(const std::string& bytes) {
    chart c = chart::blank();
    std::string error;
    EXPECT_TRUE(import_picture(bytes, picture_kind_of(bytes), c, error)) << error;
    return grid_picture(c, 1, 1, 8, 20);
}

std::string import_ascii_read(const std::string& bytes) {
    chart c = chart::blank();
    clear_rect(c, 1, 1, c.rows, c.cols);
    FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (!file) return "no stream";
    import_text(file, c);
    std::fclose(file);
    return grid_picture(c, 1, 1, 8, 20);
}

std::string outline_read(const std::string& bytes) {
    chart c = chart::blank();
    std::string error;
    if (!outline_to_chart(bytes, c, error)) return error;
    return chart_to_outline(c);
}

// Fed a byte at a time: the reader of an outline read as it comes.
std::string outline_read_in_pieces(const std::string& bytes) {
    chart c = chart::blank();
    outline_reader reader(c);
    std::string error;
    for (char ch : bytes)
        if (!reader.feed(std::string_view(&ch, 1), error)) return error;
    if (!reader.draw(c, error)) return error;
    return chart_to_outline(c);
}

TEST(TextLines, EveryReaderTakesEachLineEndAndAByteOrderMarkAsLf) {
    const std::string utf8_picture = "┌──┐\n│Hi│\n└┬─┘\n │\n";
    const std::string ascii_picture = "+--+\n|Hi|\n+--+\n |\n";
    const std::string cp437_picture = "\xDA\xC4\xBF\n\xB3x\xB3\n\xC0\xC4\xD9\n\x0C" "ab\ncd";
    const std::string outline = "Ann | Director\n  Bob\n\n  Cy | Sales\n    Di";
    const struct {
        const char* reader;
        std::string (*read)(const std::string&);
        const std::string& text;
    } readers[] = {
        {"UTF-8 picture", picture_read, utf8_picture},
        {"ASCII picture", picture_read, ascii_picture},
        {"code page 437 picture", picture_read, cp437_picture},
        {"Import ASCII chart", import_ascii_read, cp437_picture},
        {"outline", outline_read, outline},
        {"outline in pieces", outline_read_in_pieces, outline},
    };
    ASSERT_EQ(outline_read(outline), "Ann | Director\n  Bob\n  Cy | Sales\n    Di\n");
    for (const auto& r : readers) {
        const std::string with_lf = r.read(r.text);
        ASSERT_NE(with_lf.find_first_not_of(" \n"), std::string::npos) << r.reader;
        for (const variant& v : variants) {
            const std::string bytes = with_line_ends(r.text, v.end, v.mark);
            EXPECT_EQ(r.read(bytes), with_lf) << r.reader << ", " << v.name;
            EXPECT_EQ(picture_kind_of(bytes), picture_kind_of(r.text)) << r.reader << ", " << v.name;
        }
    }
}

}  // namespace
