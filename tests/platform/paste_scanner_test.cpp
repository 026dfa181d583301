// Bracketed paste: the scanner takes pastes out of the input whole, whatever
// the reads cut, passes every other byte on in order, never holds a lone Esc
// and never stays stuck; the codes a paste types.
#include "platform/paste_scanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The events of the input fed in pieces of the given sizes (each known to
// have more behind it), then the rest and a pause,
// as "bytes" and "[paste]" in order.
std::string scanned(const std::string& input, const std::vector<size_t>& pieces, bool pause = true) {
    paste_scanner s;
    std::vector<paste_event> events;
    size_t at = 0;
    for (size_t n : pieces) {
        n = std::min(n, input.size() - at);
        s.feed(reinterpret_cast<const uint8_t*>(input.data() + at), n, events, at + n < input.size());
        at += n;
    }
    s.feed(reinterpret_cast<const uint8_t*>(input.data() + at), input.size() - at, events);
    if (pause) s.flush(events);
    std::string out;
    for (const paste_event& e : events) out += e.paste ? "[" + e.bytes + "]" : e.bytes;
    return out;
}

struct scan_case {
    const char* name;
    std::string input;
    std::vector<size_t> pieces;
    std::string events;
};

TEST(PasteScanner, PastesComeWholeAndEverythingElsePassesInOrder) {
    const scan_case cases[] = {
        {"a paste between keys", "a\x1b[200~ORGCHART\x1b[201~b", {}, "a[ORGCHART]b"},
        {"the start marker cut by a read", "\x1b[200~text\x1b[201~", {3, 2}, "[text]"},
        {"the end marker cut by a read", "\x1b[200~text\x1b[201~", {12}, "[text]"},
        {"every byte read alone", "x\x1b[200~ab\ncd\x1b[201~y", std::vector<size_t>(30, 1), "x[ab\ncd]y"},
        {"escapes and other sequences inside a paste stay text",
         "\x1b[200~\x1b[A\x1b[20x\x1b[201~",
         {},
         "[\x1b[A\x1b[20x]"},
        {"a lone Esc and key sequences pass",
         "\x1b"
         "\x1b[A\x1bOP",
         {1, 3},
         "\x1b\x1b[A\x1bOP"},
        {"a marker's start that goes on otherwise passes", "\x1b[20~", {}, "\x1b[20~"},
        {"two pastes", "\x1b[200~1\x1b[201~\x1b[200~2\x1b[201~", {}, "[1][2]"},
        {"an empty paste", "\x1b[200~\x1b[201~", {}, "[]"},
        {"a paste whose end never came, at a pause", "\x1b[200~half", {}, "[half]"},
        {"a start marker's beginning at a pause", "k\x1b[2", {}, "k\x1b[2"},
    };
    for (const scan_case& c : cases) EXPECT_EQ(scanned(c.input, c.pieces), c.events) << c.name;
}

TEST(PasteScanner, ALoneEscWaitsOnlyForBytesAlreadyThereAndAPasteWaitsForItsEnd) {
    paste_scanner s;
    std::vector<paste_event> events;
    s.feed(reinterpret_cast<const uint8_t*>("\x1b"), 1, events);
    EXPECT_FALSE(s.holding());
    ASSERT_EQ(events.size(), 1u);
    events.clear();
    s.feed(reinterpret_cast<const uint8_t*>("\x1b"), 1, events, true);
    EXPECT_TRUE(s.holding());
    s.feed(reinterpret_cast<const uint8_t*>("[A"), 2, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].bytes, "\x1b[A");
    events.clear();
    s.feed(reinterpret_cast<const uint8_t*>("\x1b[200~ab"), 8, events);
    EXPECT_TRUE(s.holding());
    EXPECT_TRUE(events.empty());
}

TEST(PasteScanner, RandomBytesInRandomPiecesLoseNothing) {
    std::mt19937 rng(2004);
    const std::string alphabet = std::string("\x1b[2001~ab\n", 11);
    for (int round = 0; round < 2000; ++round) {
        std::string input;
        const int n = static_cast<int>(rng() % 60);
        for (int i = 0; i < n; ++i) input += alphabet[rng() % alphabet.size()];
        std::vector<size_t> pieces;
        for (int k = 0; k < 5; ++k) pieces.push_back(rng() % 8);
        // Fed whole or in pieces, the same events; markers aside, every byte is kept.
        const std::string whole = scanned(input, {});
        EXPECT_EQ(scanned(input, pieces), whole) << round;
        size_t markers = 0;
        for (size_t at = 0; (at = input.find("\x1b[20", at)) != std::string::npos; ++at) ++markers;
        EXPECT_GE(whole.size() + 6 * markers, input.size()) << round;
    }
}

TEST(PasteCodes, CharactersLineBreaksAndControls) {
    EXPECT_EQ(paste_codes("Ann\r\nBob\nCy\rDi"),
              (std::vector<uint8_t>{'A', 'n', 'n', 0x0D, 'B', 'o', 'b', 0x0D, 'C', 'y', 0x0D, 'D', 'i'}));
    EXPECT_EQ(paste_codes("a\tb\x07"
                          "c\x7f"),
              (std::vector<uint8_t>{'a', 'b', 'c'}));
    EXPECT_EQ(paste_codes("┌─┐é"), (std::vector<uint8_t>{0xDA, 0xC4, 0xBF, 0x82}));
    EXPECT_EQ(paste_codes("\xff\xe2\x94"), (std::vector<uint8_t>{'?', '?', '?'}));  // each bad byte one '?'
    EXPECT_EQ(paste_codes("\xf0\x9f\x98\x80"), (std::vector<uint8_t>{'?'}));        // no code page 437 code
}

}  // namespace
