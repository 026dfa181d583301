// The shipped help, tutorial and printer-information files: the notation of
// their sources, the committed files being what make_help_text makes of
// data-src/, every topic the program shows existing and fitting its window,
// and the dialog topics carrying the parameters their dialogs read.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chart/settings.h"
#include "chart/titles.h"
#include "files/file_names.h"
#include "help_source.h"
#include "print/printer_defs.h"
#include "ui/editor.h"
#include "ui/file_dialog.h"
#include "ui/help_text.h"
#include "ui/help_topics.h"
#include "ui/messages.h"
#include "ui/windows.h"

namespace {

// Reads in binary because CR LF pairs and the closing SUB are part of what the tests compare; text
// mode on Windows would alter both. A file that cannot be opened gives an empty string and no
// error, so callers check for emptiness before trusting the content.
std::string read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string source_path(const std::string& name) { return std::string(MARVELUX_SOURCE_DIR) + "/data-src/" + name; }
std::string shipped_path(const std::string& name) { return std::string(MARVELUX_SOURCE_DIR) + "/data/" + name; }

struct shipped_file {
    const char* source;
    const char* shipped;
    // The most topics the file may hold: the generator gets it as its limit, and the format test
    // holds the count read back from the shipped file against it.
    int highest_topic;
};

// The order matters: ShippedPageFiles picks the tutorial and the printer information by their
// indexes 1 and 2.
const shipped_file shipped_files[] = {
    {"help.txt", "M!HELP.TXT", HELP_TOPICS},
    {"tutor.txt", "M!TUTOR.TXT", TUTORIAL_TOPICS},
    {"prtr.txt", "M!PRTR.TXT", PRINTER_TOPICS},
};

// Converts with 0 as the topic limit, under which three topics still pass. A refusal returns the
// text "(error)", which no expected conversion equals, and copies the message out only if the
// caller asked for it; on success *error is left as it was.
std::string convert(const std::string& source, std::string* error = nullptr) {
    std::string bytes, message;
    if (!convert_help_source(source, 0, &bytes, &message)) {
        if (error) *error = message;
        return "(error)";
    }
    return bytes;
}

// ---------------------------------------------------------------------------
// The source notation.

struct notation_case {
    const char* source;
    // Compared through std::string(c.bytes), which stops at the first NUL, so an expected result
    // cannot contain a zero byte.
    const char* bytes;
    const char* what;
};

TEST(HelpSourceNotation, ConvertsEachForm) {
    // Some literals are split because a \x escape takes every hexadecimal digit that follows:
    // "\x0Bb" would be the single byte 0xBB, while "\x0B" "b" is a VT and then the letter. The
    // same goes for a digit after \x13. In the last case topic 1 names B before topic 2 declares
    // it, so names have to resolve forwards as well as backwards.
    const notation_case cases[] = {
        {"@topic 1\nabc\n", "abc\r\n\x1A", "a text line ends in CR LF, the file in SUB"},
        {"@topic 1\na\n@topic 2\nb\n", "a\r\n\x0B" "b\r\n\x1A", "topics are separated by VT"},
        {"@topic 1\na\n@topic 2\n@topic 3\nc\n", "a\r\n\x0B\x0B" "c\r\n\x1A", "an unused number is an empty topic"},
        {"@topic 1 the words are a note\nx\n", "x\r\n\x1A", "words after the number are dropped"},
        {"@topic 1\n# for the editor\nx\n", "x\r\n\x1A", "a # line is dropped"},
        {"@topic 1\n{ab}c\n", "\x01" "a\x01" "bc\r\n\x1A", "each highlighted character gets ^A"},
        {"@topic 1\n@param 0 12\n", "\x13" "12\x13\r\n\x1A", "a parameter"},
        {"@topic 1\n@param 0 4 next page\n", "\x02next page\x02\x13" "4\x13\r\n\x1A", "a parameter with its note"},
        {"@topic 1\n@note kept\nx\n", "\x02kept\x02\r\nx\r\n\x1A", "a note becomes a comment"},
        {"@topic 1\n\xE2\x94\x8C\xE2\x94\x80\xC2\xBD\n", "\xDA\xC4\xAB\r\n\x1A", "Unicode turns into code page 437"},
        {"@topic 1\n\xE2\x86\x91\xE2\x97\x84\n", "\x08\x18\x08\x11\r\n\x1A", "control-code glyphs get a BS"},
        {"@topic 1\n\\{\\}\\\\\\#\\@\n", "{}\\#@\r\n\x1A", "backslash escapes"},
        {"@topic 1\n\\xAB\\x07\n", "\xAB\x08\x07\r\n\x1A", "a code written in hexadecimal"},
        {"@topic 1\nx   \n", "x\r\n\x1A", "trailing spaces are dropped"},
        {"@topic 1\n\nx\n\n\n@topic 2\ny\n", "\r\nx\r\n\x0By\r\n\x1A", "leading blank lines stay, trailing ones go"},
        {"@topic 1\r\nx\r\n", "x\r\n\x1A", "a source with CR LF line ends"},
        {"@topic 1\n@name FIRST\nx\n", "x\r\n\x1A", "a topic's name is not in the file"},
        {"@topic 1\n@name A\n@param 0 B\n@topic 2\n@name B\n@param 0 A\n",
         "\x13" "2\x13\r\n\x0B\x13" "1\x13\r\n\x1A", "a parameter naming a topic is its number"},
    };
    for (const notation_case& c : cases) {
        std::string error;
        EXPECT_EQ(convert(c.source, &error), std::string(c.bytes)) << c.what << " " << error;
    }
}

struct refusal_case {
    const char* source;
    const char* message;  // part of the error message
};

TEST(HelpSourceNotation, RefusesWhatTheReaderCannotShow) {
    // In code page 437 the right arrow is code 0x1A and the male sign 0x0B, the very bytes that
    // end the file and separate topics, so they are refused whether they come as Unicode or as a
    // \x escape. The up arrow is accepted as plain text but not between braces, since it is
    // written as two bytes, a BS and its code.
    const refusal_case cases[] = {
        {"@topic 2\nx\n", "line 1: expected @topic 1"},
        {"@topic 1\nx\n@topic 3\n", "line 3: expected @topic 2"},
        {"x\n@topic 1\n", "line 1: text before the first @topic"},
        {"@topic 1\n\xE2\x86\x92\n", "code 0x1A cannot be shown"},
        {"@topic 1\n\\x0B\n", "code 0x0B cannot be shown"},
        {"@topic 1\n\xE2\x99\x82\n", "code 0x0B cannot be shown"},
        {"@topic 1\n\xE4\xB8\x80\n", "U+4E00 is not in code page 437"},
        {"@topic 1\n\xC3\n", "malformed UTF-8"},
        {"@topic 1\na\tb\n", "a tab character"},
        {"@topic 1\n{ab\n", "'{' without '}'"},
        {"@topic 1\nab}\n", "'}' without '{'"},
        {"@topic 1\n{\xE2\x86\x91}\n", "cannot be highlighted"},
        {"@topic 1\n\\q\n", "unknown escape"},
        {"@topic 1\n@param 1 5\n", "expected @param 0"},
        {"@topic 1\n@param 0\n", "@param needs a number and a value"},
        {"@topic 1\n@bogus\n", "unknown directive @bogus"},
        {"@name A\n@topic 1\n", "line 1: @name before the first @topic"},
        {"@topic 1\n@name A\n@name B\n", "line 3: a topic has one @name"},
        {"@topic 1\n@name A\n@topic 2\n@name A\n", "line 4: two topics are named A"},
        {"@topic 1\n@name first\n", "a topic's name is A-Z, 0-9 and _"},
        {"@topic 1\n@name A\n@param 0 NONE\n", "line 3: no topic is named NONE"},
        {"", "no @topic"},
    };
    for (const refusal_case& c : cases) {
        std::string error;
        // Both checks are needed: the first shows that the source was refused, the second that it
        // was refused for the reason this case is about, with the line number where the message
        // has one.
        EXPECT_EQ(convert(c.source, &error), "(error)") << c.source;
        EXPECT_NE(error.find(c.message), std::string::npos) << "source " << c.source << " gave: " << error;
    }
}

TEST(HelpSourceNotation, RefusesTopicsTheReaderWouldCut) {
    std::string source = "@topic 1\n";
    // A line end counts as one byte here although the file stores CR LF: 20 lines of 74 + 1 make
    // 1500, where counting both bytes would make 1520.
    for (int i = 0; i < 20; ++i) source += std::string(74, 'x') + "\n";  // 20 * 75 = 1500 bytes
    std::string error;
    EXPECT_EQ(convert(source, &error), "(error)");
    EXPECT_NE(error.find("topic 1 is 1500 bytes"), std::string::npos) << error;

    std::string bytes;
    // Calls the converter directly because convert() passes no real limit. Three topics against a
    // limit of 2 must fail, even though all three are empty.
    EXPECT_EQ(convert_help_source("@topic 1\n@topic 2\n@topic 3\n", 2, &bytes, &error), 0);
    EXPECT_NE(error.find("at most 2 topics"), std::string::npos) << error;
}

// ---------------------------------------------------------------------------
// Reading a file back by the program's rules.

TEST(HelpFileReading, FollowsTheReaderRules) {
    // VT separates topics rather than ending them, so two of them make three topics, and the SUB
    // closes the last.
    std::vector<help_topic> t = read_help_file("P\x0BQ\x0BR\x1A");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].lines[0], "P");
    EXPECT_EQ(t[2].lines[0], "R");

    // Parameters are numbered by the order of their 0x13 pairs, wherever in the text they stand.
    // Characters in a pair that are not digits are skipped, so "abc12" reads as 12, and two pairs
    // may follow each other directly.
    t = read_help_file("\x13" "abc12\x13\r\nx\x13" "7\x13\x13" "42\x13\x1A");
    EXPECT_EQ(t[0].params[0], 12);
    EXPECT_EQ(t[0].params[1], 7);
    EXPECT_EQ(t[0].params[2], 42);
    EXPECT_EQ(t[0].param_groups, 3);
    EXPECT_EQ(t[0].lines[0], "x") << "the CR LF after a parameter opens no line";

    t = read_help_file("x\x01Yz\r\n\x02gone\x02\r\nw\x08\x18\x1A");
    ASSERT_EQ(t[0].lines.size(), 2u);
    EXPECT_EQ(t[0].lines[0], "xYz");
    EXPECT_EQ(t[0].marks[0], " h ");
    EXPECT_EQ(t[0].lines[1], "w\x18") << "the comment and its line end take no line";
    // Three bytes for xYz, two for its one highlight mark, one for the line end, and two for w and
    // the code 0x18. The comment, its line end and the BS cost nothing.
    EXPECT_EQ(t[0].buffer_bytes, 3 + 2 + 1 + 2);

    t = read_help_file("a\x02never closed\r\nb\x1A");
    EXPECT_EQ(t[0].lines[0], "a") << "an unclosed comment ends the topic";
}

// ---------------------------------------------------------------------------
// The shipped files.

TEST(ShippedTextFiles, AreWhatTheGeneratorMakesOfTheSources) {
    for (const shipped_file& f : shipped_files) {
        std::string source = read_whole(source_path(f.source));
        // A missing source reads as an empty string; stopping here reports that instead of a
        // puzzling conversion error.
        ASSERT_FALSE(source.empty()) << f.source;
        std::string bytes, error;
        ASSERT_EQ(convert_help_source(source, f.highest_topic, &bytes, &error), 1) << f.source << ": " << error;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files whole; the
        // message says what to run instead.
        EXPECT_TRUE(bytes == read_whole(shipped_path(f.shipped)))
            << "data/" << f.shipped << " differs from data-src/" << f.source << ": run make_help_text";
    }
}

// The program calls the help topics by the names the source gives them
// (ui/help_topics.h, made from the source by the build): each name is its
// topic's number, every topic has one.
TEST(ShippedTextFiles, HelpTopicsAreNamedAsTheSourceNamesThem) {
    std::istringstream source(read_whole(source_path("help.txt")));
    // Entry 0 is a placeholder so that an index equals its topic number: each @topic line appends
    // an empty entry, and the @name line after it fills the last one. A topic without a name
    // therefore stays empty and is caught in the loop below.
    std::vector<std::string> names(1);
    for (std::string line; std::getline(source, line);) {
        // The source is read in binary, so with CR LF line ends getline leaves the CR on the line,
        // and it would become part of the name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("@topic ", 0) == 0) names.emplace_back();
        if (line.rfind("@name ", 0) == 0) names.back() = line.substr(6);
    }
    // Has to stop the test on a difference, since the loop below indexes both arrays by the same
    // k. The program's array also has an entry for the unused number 0.
    ASSERT_EQ(names.size(), std::size(help_topic_names));
    EXPECT_EQ(static_cast<int>(names.size()) - 1, HELP_TOPICS) << "every number of the index is used";
    for (size_t k = 1; k < names.size(); ++k) {
        EXPECT_FALSE(names[k].empty()) << "topic " << k;
        EXPECT_EQ(names[k], help_topic_names[k]) << "topic " << k;
    }
    EXPECT_EQ(TOPIC_HELP_FIRST_PAGE, 1);
    EXPECT_STREQ(help_topic_names[TOPIC_MAKE_PRETTY], "MAKE_PRETTY");
}

TEST(ShippedTextFiles, HaveTheFileFormat) {
    for (const shipped_file& f : shipped_files) {
        std::string bytes = read_whole(shipped_path(f.shipped));
        // Also guards back() below, which is undefined on an empty string.
        ASSERT_GT(bytes.size(), 2u) << f.shipped;
        EXPECT_EQ(bytes.back(), '\x1A') << f.shipped << " ends with SUB";
        // find gives the first SUB, so finding it at the last offset proves there is no other.
        EXPECT_EQ(bytes.find('\x1A'), bytes.size() - 1) << f.shipped << " holds one SUB, at the end";
        EXPECT_EQ(bytes.find('\0'), std::string::npos) << f.shipped;
        // The two checks together demand whole pairs: no LF without a CR before it, and no CR
        // without an LF after it. Either one alone would let the other stray byte through.
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << f.shipped << " offset " << i;
            }
            if (bytes[i] == '\r') {
                ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << f.shipped << " offset " << i;
            }
        }
        // Every topic but the empty ones ends its last line with CR LF.
        std::vector<help_topic> topics = read_help_file(bytes);
        EXPECT_LE(static_cast<int>(topics.size()), f.highest_topic) << f.shipped;
        for (size_t k = 0; k < topics.size(); ++k) {
            EXPECT_LE(topics[k].buffer_bytes, HELP_TOPIC_BUFFER) << f.shipped << " topic " << k + 1;
            if (topic_has_text(topics[k])) {
                // The closing CR LF opens one more line that stays empty, so a topic written as
                // "abc" CR LF reads back as the two lines "abc" and "". Text in the last line
                // means that the line end is missing.
                EXPECT_TRUE(topics[k].lines.back().empty()) << f.shipped << " topic " << k + 1;
            }
        }
    }
}

// Which window shows each topic of the help file.
enum shown_in { NOWHERE, PAGE, MESSAGE, HEADER };

struct window_size {
    int rows, cols;
};

// Defines the windows on each call, so a test can ask for a size without any program start-up.
// NOWHERE would get the size of the page window, which is why callers skip such topics first.
window_size size_of(shown_in where) {
    define_windows();
    const text_window* w =
        where == MESSAGE ? &ed.message_window : where == HEADER ? &ed.header_window : &ed.page_window;
    return {wk_height(w), wk_width(w)};
}

// Message numbers whose topics are not message boxes but pages, dialogs or
// header lines; every other message number is shown in the message window.
struct shown_elsewhere {
    int message;
    shown_in where;
};
// An entry here overrides the message window that help_windows gives every other message number. A
// message shown in some other window has to be listed, or its topic is measured against the wrong
// one.
const shown_elsewhere not_message_boxes[] = {
    {0x95, PAGE},    // print settings page
    {0x97, PAGE},    // Alt-F8 settings page
    {0x99, PAGE},    // Make Pretty settings page
    {0x9C, HEADER},  // file dialog header
    {0x9D, PAGE},    // file dialog layout
    {0x8B, PAGE},    // print-to-disk file dialog layout
    {0xA0, HEADER},  // on-screen help header
    {0xA6, PAGE},    // title lines dialog layout
    {0xA9, HEADER},  // title lines dialog header
    {0xB5, PAGE},    // welcome text
};

// Parameter 4 of these messages' topics names a further topic, the header line shown with the
// page. No message number need lead to that one, so help_windows marks it separately.
const int settings_messages[] = {0x97, 0x99, 0x95};

std::vector<help_topic> help_topics() { return read_help_file(read_whole(shipped_path("M!HELP.TXT"))); }

// Topic numbers start at 1, so topic 1 is topics[0]; 0 and numbers past the end give nullptr. The
// pointer leads into the caller's vector, so keep the vector in a variable for as long as the
// pointer is used.
const help_topic* topic_number(const std::vector<help_topic>& topics, int k) {
    return k >= 1 && k <= static_cast<int>(topics.size()) ? &topics[k - 1] : nullptr;
}

// The window of every help topic the program can show.
std::vector<shown_in> help_windows(const std::vector<help_topic>& topics) {
    std::vector<shown_in> where(HELP_TOPICS + 1, NOWHERE);
    // Numbers out of range are ignored, and a later mark replaces an earlier one, so the order of
    // the passes below decides which window wins.
    auto mark = [&](int topic, shown_in w) {
        if (topic >= 1 && topic <= HELP_TOPICS) where[topic] = w;
    };
    // Indexes below 0x85 stand for keys and the rest for messages. Messages that lead to topic 1
    // are passed over, so that the first help page is not taken for a message box.
    for (int m = 0x85; m < TOPIC_TABLE_SIZE; ++m)
        if (topic_of(m) != 1) mark(topic_of(m), MESSAGE);
    // Must come after the message loop, whose MESSAGE marks it corrects.
    for (const shown_elsewhere& e : not_message_boxes) mark(topic_of(e.message), e.where);
    for (int m : settings_messages)
        if (const help_topic* t = topic_number(topics, topic_of(m))) mark(t->params[4], HEADER);
    // The on-screen help shows the pages of keys and the pages they lead to.
    for (int key = 0; key < 0x85; ++key) {
        // Follows parameter 0 from page to page, but only through topics not yet marked. That ends
        // the walk on a ring: if 1 leads to 2 and 2 back to 1, both are marked PAGE and the return
        // to 1 stops it. It also leaves the message and header marks alone, so this pass has to be
        // last.
        for (int k = topic_of(key); k > 0 && k <= HELP_TOPICS && where[k] == NOWHERE;) {
            mark(k, PAGE);
            const help_topic* t = topic_number(topics, k);
            k = t ? t->params[0] : 0;
        }
    }
    return where;
}

TEST(ShippedHelpFile, HoldsEveryTopicTheProgramShows) {
    std::vector<help_topic> topics = help_topics();
    std::vector<shown_in> where = help_windows(topics);
    // Checks the table itself, so that no key or message leads to a missing or empty topic,
    // whichever window it is shown in.
    for (int index = 0; index < TOPIC_TABLE_SIZE; ++index) {
        const help_topic* t = topic_number(topics, topic_of(index));
        ASSERT_NE(t, nullptr) << "topic " << topic_of(index) << " of topic_table[" << index << "]";
        EXPECT_TRUE(topic_has_text(*t)) << "topic " << topic_of(index) << " of topic_table[" << index << "]";
    }
    // Checks the other direction too: a shown topic must have text, and a topic with text must be
    // shown. A number that is not shown may be empty or lie past the end of the file.
    for (int k = 1; k <= HELP_TOPICS; ++k) {
        const help_topic* t = topic_number(topics, k);
        if (where[k] != NOWHERE) {
            ASSERT_NE(t, nullptr) << "topic " << k;
            EXPECT_TRUE(topic_has_text(*t)) << "topic " << k << " is shown but empty";
        } else if (t) {
            EXPECT_FALSE(topic_has_text(*t)) << "topic " << k << " has text the program never shows";
        }
    }
}

TEST(ShippedHelpFile, TopicsFitTheirWindows) {
    std::vector<help_topic> topics = help_topics();
    std::vector<shown_in> where = help_windows(topics);
    // Indexing where by k relies on the file holding no more than HELP_TOPICS topics, which
    // HaveTheFileFormat checks.
    for (int k = 1; k <= static_cast<int>(topics.size()); ++k) {
        if (where[k] == NOWHERE) continue;
        window_size size = size_of(where[k]);
        const help_topic& t = topics[k - 1];
        EXPECT_LE(topic_height(t), size.rows) << "topic " << k;
        for (size_t line = 0; line < t.lines.size(); ++line)
            EXPECT_LE(static_cast<int>(t.lines[line].size()), size.cols) << "topic " << k << " line " << line + 1;
    }
}

TEST(ShippedHelpFile, PagesOfTheOnScreenHelpLeadBackToTheFirst) {
    std::vector<help_topic> topics = help_topics();
    std::vector<shown_in> where = help_windows(topics);
    // Enter follows parameter 0 from page to page; from the first page the
    // ring of general pages comes back to it.
    std::set<int> seen;
    int k = topic_of(0);
    do {
        // Fails as soon as a page comes up twice before the start is reached. Without it a chain
        // such as 1, 2, 3, 2 would go round for ever, as it never returns to 1.
        ASSERT_TRUE(seen.insert(k).second) << "the ring of pages from topic 1 loops at topic " << k;
        ASSERT_NE(topic_number(topics, k), nullptr);
        k = topics[k - 1].params[0];
        ASSERT_GT(k, 0) << "a page of the ring leads nowhere";
    } while (k != topic_of(0));
    EXPECT_GE(seen.size(), 4u);
    // Every page a key shows leads to a page (or nowhere).
    for (int key = 0; key < 0x85; ++key) {
        const help_topic* t = topic_number(topics, topic_of(key));
        ASSERT_NE(t, nullptr);
        int link = t->params[0];
        if (link) {
            // The range is tested first because where ends at index HELP_TOPICS.
            EXPECT_TRUE(link <= HELP_TOPICS && where[link] == PAGE)
                << "topic " << topic_of(key) << " leads to topic " << link;
        }
    }
}

// The settings dialog writes values from column 35 of each entry's row on.
enum { SETTINGS_VALUE_COL = 35 };

struct settings_page {
    int message;
    // Both ends are included: 11 to 19 is nine entries and takes nine rows.
    int first, last;  // the run of entries the command needs
    const char* what;
};

TEST(ShippedHelpFile, SettingsPagesCarryTheirEntriesRowsAndHeaders) {
    chart fresh;
    settings_reset(fresh);  // the start settings, and no printer names
    printers.choices = {};
    std::vector<help_topic> topics = help_topics();
    const settings_page pages[] = {
        {0x97, 0, 7, "Alt-F8: the box settings and novice mode"},
        {0x99, 11, 19, "Make Pretty: every Make Pretty setting"},
        {0x95, 22, 36, "Print: title positions, page, margins, printer, date, pages"},
    };
    window_size page = size_of(PAGE), header = size_of(HEADER);
    for (const settings_page& p : pages) {
        const help_topic* t = topic_number(topics, topic_of(p.message));
        ASSERT_NE(t, nullptr) << p.what;
        EXPECT_EQ(t->params[0], 0) << p.what;
        EXPECT_EQ(t->params[1], p.first) << p.what;
        EXPECT_EQ(t->params[2], p.last) << p.what;
        // Entry e stands on row first_row + e - first, counted from 0. On the page with entries 11
        // to 19, entry 14 is three rows below the first. The entries must start below row 0 and
        // end inside the page.
        int first_row = t->params[3];
        EXPECT_GE(first_row, 1) << p.what;
        EXPECT_LE(first_row + p.last - p.first, page.rows - 1) << p.what;
        for (int e = p.first; e <= p.last; ++e) {
            size_t row = static_cast<size_t>(first_row + e - p.first);
            ASSERT_LT(row, t->lines.size()) << p.what << " entry " << e;
            const std::string& label = t->lines[row];
            EXPECT_NE(label.find_first_not_of(' '), std::string::npos) << p.what << ": no label for entry " << e;
            // At most 34 characters, or the value written over the row would cover the end of the
            // label.
            EXPECT_LT(static_cast<int>(label.size()), SETTINGS_VALUE_COL) << p.what << ": label of entry " << e;
        }
        const help_topic* h = topic_number(topics, t->params[4]);
        ASSERT_NE(h, nullptr) << p.what << ": header topic " << t->params[4];
        EXPECT_TRUE(topic_has_text(*h)) << p.what;
        EXPECT_LE(topic_height(*h), header.rows) << p.what;
        EXPECT_LE(topic_width(*h), header.cols) << p.what;
    }
}

// Blank from column from (inclusive) to column to (exclusive) of a line.
bool blank_between(const std::string& line, int from, int to) {
    // Columns count from 0, and those past the end of the line are blank, since topic lines need
    // not be padded. from must not be negative, as it indexes the line directly.
    for (int c = from; c < to && c < static_cast<int>(line.size()); ++c)
        if (line[c] != ' ') return false;
    return true;
}

std::string line_of(const help_topic& t, int row) {
    // A row outside the topic reads as an empty line, which blank_between accepts: a page may
    // simply end above an area that has to be blank.
    return row >= 0 && row < static_cast<int>(t.lines.size()) ? t.lines[row] : std::string();
}

TEST(ShippedHelpFile, FileDialogPagesPlaceFieldsListAndTitle) {
    std::vector<help_topic> topics = help_topics();
    window_size page = size_of(PAGE);
    const int question = 37;     // "File exists. Replace (Y/N)?   " and seven spaces
    const int longest_title = 13;  // "PRINT TO DISK"
    for (int message : {0x9D, 0x8B}) {
        const help_topic* t = topic_number(topics, topic_of(message));
        ASSERT_NE(t, nullptr);
        // The page tells the dialog where to draw: parameter 1 is the row of the name, 2 the
        // column shared by name and drive, 3 the row of the drive, and 4 and 5 the first and last
        // rows of the list. Moving text in the source means adjusting these with it.
        int name_row = t->params[1], col = t->params[2], drive_row = t->params[3];
        int list_first = t->params[4], list_last = t->params[5];
        SCOPED_TRACE("topic " + std::to_string(topic_of(message)));
        EXPECT_EQ(t->params[0], 0);
        for (int p = 1; p <= 5; ++p) EXPECT_GT(t->params[p], 0) << "parameter " << p;
        EXPECT_LE(col + DIALOG_QUESTION_GAP + question, page.cols) << "the question fits right of the name";
        EXPECT_LE(list_first, list_last);
        EXPECT_LT(list_last, page.rows);
        for (int row : {name_row, drive_row}) {
            EXPECT_GT(row, 0);
            EXPECT_TRUE(row < list_first || row > list_last) << "field row " << row << " lies in the list";
        }
        EXPECT_NE(name_row, drive_row);
        // Covers 15 columns: the 13 of the longest title and one blank on each side.
        EXPECT_TRUE(blank_between(line_of(*t, 0), DIALOG_TITLE_COL - 1, DIALOG_TITLE_COL + longest_title + 1));
        // Blank from one column before the field, so a label cannot touch it, to the edge of the
        // page, because the question is written on the same row. The drive field needs only the
        // column before it and its own.
        EXPECT_TRUE(blank_between(line_of(*t, name_row), col - 1, page.cols)) << "name field and question area";
        EXPECT_TRUE(blank_between(line_of(*t, drive_row), col - 1, col + 1)) << "drive field";
        for (int row = list_first; row <= list_last; ++row)
            EXPECT_TRUE(blank_between(line_of(*t, row), 0, page.cols)) << "list row " << row;
    }
    const help_topic* h = topic_number(topics, topic_of(0x9C));
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(topic_has_text(*h));
}

TEST(ShippedHelpFile, TitleLinesPagePlacesFiveFields) {
    std::vector<help_topic> topics = help_topics();
    window_size page = size_of(PAGE);
    const help_topic* t = topic_number(topics, topic_of(0xA6));
    ASSERT_NE(t, nullptr);
    // Title line k, from 0, goes on row first_row + k * step: a first row of 3 and a step of 2
    // would give rows 3, 5, 7 and so on. A step of 0 would put all the fields on one row.
    int first_row = t->params[1], step = t->params[2], col = t->params[3];
    EXPECT_EQ(t->params[0], 0);
    EXPECT_GE(first_row, 1);
    EXPECT_GE(step, 1);
    EXPECT_GE(col, 1);
    EXPECT_LE(col + TITLE_LINE_LEN, page.cols) << "a whole title line fits in its field";
    for (int k = 0; k < TITLE_LINES; ++k) {
        int row = first_row + k * step;
        EXPECT_LT(row, page.rows) << "field of title line " << k + 1;
        EXPECT_TRUE(blank_between(line_of(*t, row), col - 1, page.cols)) << "field of title line " << k + 1;
        // The check above found everything from col - 1 on blank, so any other character must be a
        // label to the left of the field. This also catches a row the topic does not have, which
        // passes as blank.
        EXPECT_NE(line_of(*t, row).find_first_not_of(' '), std::string::npos) << "label of title line " << k + 1;
    }
}

// The program's own reader sees the same topics and parameters.
TEST(ShippedTextFiles, ReadTheSameThroughTheProgramsReader) {
    for (const shipped_file& f : shipped_files) {
        std::string bytes = read_whole(shipped_path(f.shipped));
        std::vector<help_topic> topics = read_help_file(bytes);
        // Opened in binary so that file positions equal the offsets found in bytes.
        FILE* file = std::fopen(shipped_path(f.shipped).c_str(), "rb");
        ASSERT_NE(file, nullptr) << f.shipped;
        int32_t offset = 0;
        for (size_t k = 0; k < topics.size(); ++k) {
            int params[TOPIC_PARAMS];
            char buffer[TOPIC_TEXT_SIZE];
            // The return value is the topic's link, the same number as parameter 0.
            int link = show_topic(offset, buffer, params, file, nullptr);
            EXPECT_EQ(link, topics[k].params[0]) << f.shipped << " topic " << k + 1;
            for (int p = 0; p < TOPIC_PARAMS; ++p) EXPECT_EQ(params[p], topics[k].params[p]) << f.shipped;
            // The strings of the buffer, with the highlight marks taken out.
            std::string text;
            // The buffer holds strings ended by NUL, one after another; a 0x01 right after a NUL
            // announces another string, and any other byte ends the walk. So "x", NUL, 0x01, "Yz",
            // NUL gives "xYz".
            for (const char* s = buffer;;) {
                text += s;
                s += std::strlen(s) + 1;
                if (*s != 0x01) break;
                ++s;
            }
            // Lines are joined by a single LF, with none after the last. A topic with the lines
            // "abc" and "" is expected as "abc" and one LF.
            std::string expected;
            for (size_t line = 0; line < topics[k].lines.size(); ++line)
                expected += (line ? "\n" : "") + topics[k].lines[line];
            EXPECT_EQ(text, expected) << f.shipped << " topic " << k + 1;
            // The next topic starts just after the next VT: in P VT Q VT R the offsets are 0, 2
            // and 4. An empty topic starts on a VT itself, so the search finds that one at once
            // and moves on by one byte.
            size_t next = bytes.find('\x0B', static_cast<size_t>(offset));
            if (next == std::string::npos) break;
            offset = static_cast<int32_t>(next + 1);
        }
        std::fclose(file);
    }
}

// ---------------------------------------------------------------------------
// The tutorial and the printer information: a header topic, then pages.

TEST(ShippedPageFiles, HaveAHeaderAndFullPages) {
    window_size page = size_of(PAGE), header = size_of(HEADER);
    // Leaves out the help file, whose headers are topics of their own for single dialogs. In these
    // two, topic 1 is the header for the whole file.
    for (const shipped_file& f : {shipped_files[1], shipped_files[2]}) {
        std::vector<help_topic> topics = read_help_file(read_whole(shipped_path(f.shipped)));
        ASSERT_GE(topics.size(), 8u) << f.shipped;
        EXPECT_LE(topic_height(topics[0]), header.rows) << f.shipped << " header";
        EXPECT_LE(topic_width(topics[0]), header.cols) << f.shipped << " header";
        // Index 0 is the header, so page k is topic k + 1. Unlike the help file, where unused
        // numbers are empty topics, no page here may be empty.
        for (size_t k = 1; k < topics.size(); ++k) {
            EXPECT_TRUE(topic_has_text(topics[k])) << f.shipped << " page " << k;
            EXPECT_LE(topic_height(topics[k]), page.rows) << f.shipped << " page " << k;
            EXPECT_LE(topic_width(topics[k]), page.cols) << f.shipped << " page " << k;
        }
    }
}

}  // namespace
