#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/key_codes.h"

namespace {

// ------------------------------------------------- terminals' terminfo entries

struct capability {
    // A null name ends a table, so a new table needs the closing {nullptr, nullptr} row or find
    // runs past its end.
    const char* name;
    const char* value;
};

// A linear search that returns the first match. A missing name gives nullptr, which stands for a
// terminal that does not describe that key; the tests then expect the built-in form to work.
const char* find(const capability* caps, const char* name) {
    for (const capability* c = caps; c->name; ++c)
        if (std::strcmp(c->name, name) == 0) return c->value;
    return nullptr;
}

// xterm-256color, as ncurses describes it (VTE and Windows Terminal run with it too).
const capability kXterm[] = {
    {"kf1", "\033OP"},       {"kf2", "\033OQ"},       {"kf3", "\033OR"},       {"kf4", "\033OS"},
    {"kf5", "\033[15~"},     {"kf6", "\033[17~"},     {"kf7", "\033[18~"},     {"kf8", "\033[19~"},
    {"kf9", "\033[20~"},     {"kf10", "\033[21~"},    {"kf11", "\033[23~"},    {"kf12", "\033[24~"},
    {"kf13", "\033[1;2P"},   {"kf14", "\033[1;2Q"},   {"kf15", "\033[1;2R"},   {"kf16", "\033[1;2S"},
    {"kf17", "\033[15;2~"},  {"kf22", "\033[21;2~"},  {"kf25", "\033[1;5P"},   {"kf34", "\033[21;5~"},
    {"kf49", "\033[1;3P"},   {"kf56", "\033[19;3~"},  {"kf58", "\033[21;3~"},
    {"kcuu1", "\033OA"},     {"kcud1", "\033OB"},     {"kcub1", "\033OD"},     {"kcuf1", "\033OC"},
    {"khome", "\033OH"},     {"kend", "\033OF"},      {"kpp", "\033[5~"},      {"knp", "\033[6~"},
    {"kich1", "\033[2~"},    {"kdch1", "\033[3~"},    {"kLFT5", "\033[1;5D"},  {"kRIT5", "\033[1;5C"},
    {"kHOM5", "\033[1;5H"},  {"kEND5", "\033[1;5F"},  {"kPRV5", "\033[5;5~"},  {"kNXT5", "\033[6;5~"},
    {"kbs", "\177"},         {"kcbt", "\033[Z"},      {nullptr, nullptr},
};

// tmux-256color: xterm's modified keys, but Home and End as "ESC [ 1 ~" / "ESC [ 4 ~".
const capability kTmux[] = {
    {"kf1", "\033OP"},       {"kf10", "\033[21~"},    {"kf13", "\033[1;2P"},   {"kf22", "\033[21;2~"},
    {"kf25", "\033[1;5P"},   {"kf34", "\033[21;5~"},  {"kf49", "\033[1;3P"},   {"kf58", "\033[21;3~"},
    {"kcuu1", "\033OA"},     {"kcub1", "\033OD"},     {"khome", "\033[1~"},    {"kend", "\033[4~"},
    {"kLFT5", "\033[1;5D"},  {"kHOM5", "\033[1;5H"},  {"kbs", "\177"},         {nullptr, nullptr},
};

// screen-256color: no modified keys at all.
const capability kScreen[] = {
    {"kf1", "\033OP"},       {"kf2", "\033OQ"},       {"kf5", "\033[15~"},     {"kf10", "\033[21~"},
    {"kf11", "\033[23~"},    {"kf12", "\033[24~"},    {"khome", "\033[1~"},    {"kend", "\033[4~"},
    {"kcuu1", "\033OA"},     {"kcub1", "\033OD"},     {nullptr, nullptr},
};

// linux: the console, whose Shift-Fn sends F(n+10).
const capability kLinux[] = {
    {"kf1", "\033[[A"},      {"kf2", "\033[[B"},      {"kf3", "\033[[C"},      {"kf4", "\033[[D"},
    {"kf5", "\033[[E"},      {"kf6", "\033[17~"},     {"kf7", "\033[18~"},     {"kf8", "\033[19~"},
    {"kf9", "\033[20~"},     {"kf10", "\033[21~"},    {"kf11", "\033[23~"},    {"kf12", "\033[24~"},
    {"kf13", "\033[25~"},    {"kf14", "\033[26~"},    {"kf15", "\033[28~"},    {"kf16", "\033[29~"},
    {"kf17", "\033[31~"},    {"kf18", "\033[32~"},    {"kf19", "\033[33~"},    {"kf20", "\033[34~"},
    {"khome", "\033[1~"},    {"kend", "\033[4~"},     {"kpp", "\033[5~"},      {"knp", "\033[6~"},
    {"kich1", "\033[2~"},    {"kdch1", "\033[3~"},    {"kcuu1", "\033[A"},     {"kcud1", "\033[B"},
    {"kcub1", "\033[D"},     {"kcuf1", "\033[C"},     {"kbs", "\177"},         {"kcbt", "\033[Z"},
    {nullptr, nullptr},
};

// A made-up terminal whose entries clash with the built-in forms.
const capability kOdd[] = {
    {"kf2", "\033[11~"},     // built in as F1
    {"kend", "\033OH"},      // built in as Home
    {"kbs", "\010"},         // Backspace sends BS here
    {"kcub1", "\010"},       // not an Esc sequence: must not take BS away
    {"kcuu1", "k"},          // nor a letter
    {"kf3", "\033x1"},       // a shape of its own
    {nullptr, nullptr},
};

// A capability_lookup receives just the capability's name, so the choice of table has to be fixed
// in a function of its own, one for each terminal.
const char* xterm_lookup(const char* name) { return find(kXterm, name); }
const char* tmux_lookup(const char* name) { return find(kTmux, name); }
const char* screen_lookup(const char* name) { return find(kScreen, name); }
const char* linux_lookup(const char* name) { return find(kLinux, name); }
const char* odd_lookup(const char* name) { return find(kOdd, name); }
// tigetstr answers (char*)-1 for names that are no string capability.
const char* not_a_string_lookup(const char*) { return reinterpret_cast<const char*>(-1); }

// -------------------------------------------------------------------- helpers

constexpr int F(int n, int modifier = 0) { return function_key(n, modifier); }
// Modifier numbers as function_key takes them, which are not the numbers inside the escape
// sequences. There 2 is Shift, 3 is Alt and 5 is Ctrl, so "ESC [ 1 ; 5 P" must come out as F(1,
// CTRL), that is function_key(1, 2).
constexpr int SHIFT = 1, CTRL = 2, ALT = 3;

// A table and a decoder that belong together. The calls that read keys or ask for the waiting time
// take both, so a test that goes past these helpers must pass f.table along with f.d.
struct fixture {
    key_table table;
    key_decoder d;
    explicit fixture(capability_lookup lookup) {
        build_key_table(&table, lookup);
        // The escape delay in milliseconds. The exact waits and the moments chosen in the tests
        // below are worked out from this 25, so changing it means going through those numbers
        // again.
        decoder_init(&d, 25);
    }
    // The length comes from the string and not from a terminator, so a NUL byte can be fed like
    // any other. The time given is the moment of arrival, from which the escape delay is counted.
    void feed(const std::string& bytes, long now) {
        decoder_feed(&d, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()), now);
    }
    // Takes what is ready at one moment and leaves held bytes in the decoder. The answer 0 means
    // that no key is ready, which is why it can end the loop; the guard stops a decoder that would
    // otherwise hand out keys without end.
    std::vector<int> keys(long now) {
        std::vector<int> out;
        for (int guard = 0; guard < 1000; ++guard) {
            int k = decoder_next(&d, &table, now);
            if (k == 0) break;
            out.push_back(k);
        }
        return out;
    }
    // All keys from bytes arriving in one read, the held ones included.
    std::vector<int> decode(const std::string& bytes) {
        // The bytes arrive at time 0 and the first round takes the keys that need no waiting.
        feed(bytes, 0);
        std::vector<int> out = keys(0);
        // At 1000 the 25 ms delay is long over, so a held Esc or an unfinished sequence is given
        // up here. With "ESC x" under odd_lookup the first round is empty and this one yields
        // KEY_ESC and 'x'.
        std::vector<int> late = keys(1000);
        out.insert(out.end(), late.begin(), late.end());
        return out;
    }
};

// Builds a new fixture for the call, so a prefix or half a sequence left by one case cannot reach
// the next.
std::vector<int> decode_with(capability_lookup lookup, const std::string& bytes) {
    fixture f(lookup);
    return f.decode(bytes);
}

// ------------------------------------------------------------ terminal table

struct terminal_case {
    // Becomes part of the test's name, so it may hold letters, digits and underscores but no
    // spaces or punctuation.
    const char* terminal;
    capability_lookup lookup;
    std::string bytes;
    std::vector<int> keys;
};

class KeyDecoderTerminals : public ::testing::TestWithParam<terminal_case> {};

// The whole byte string arrives in one read, and the order of the keys is compared as well as
// their codes.
TEST_P(KeyDecoderTerminals, DecodesWhatTheTerminalSends) {
    const terminal_case& c = GetParam();
    EXPECT_EQ(decode_with(c.lookup, c.bytes), c.keys) << c.terminal;
}

// Extended keys are expected as negative codes, and -1 stands for input that was recognised as a
// unit but means nothing. The modifier number in a sequence is one more than the sum of Shift 1,
// Alt 2 and Ctrl 4. So in "ESC [ 1 ; 6 D" the 6 is 1 + 1 + 4, Ctrl with Shift, and the row expects
// Ctrl-Left, while 2 is Shift alone and gives plain Left. Names carry the row's index, so a row
// put in the middle renames the tests after it.
const terminal_case kTerminalCases[] = {
    // xterm
    {"xterm", xterm_lookup, "\033OP", {F(1)}},
    {"xterm", xterm_lookup, "\033OS", {F(4)}},
    {"xterm", xterm_lookup, "\033[15~", {F(5)}},
    {"xterm", xterm_lookup, "\033[21~", {F(10)}},
    {"xterm", xterm_lookup, "\033[1;2P", {F(1, SHIFT)}},
    {"xterm", xterm_lookup, "\033[1;2S", {F(4, SHIFT)}},
    {"xterm", xterm_lookup, "\033[21;2~", {F(10, SHIFT)}},
    {"xterm", xterm_lookup, "\033[1;5P", {F(1, CTRL)}},
    {"xterm", xterm_lookup, "\033[21;5~", {F(10, CTRL)}},
    {"xterm", xterm_lookup, "\033[1;3P", {F(1, ALT)}},
    {"xterm", xterm_lookup, "\033[19;3~", {F(8, ALT)}},
    {"xterm", xterm_lookup, "\033[17;3~", {F(6, ALT)}},   // not in the entry: built in
    {"xterm", xterm_lookup, "\033[1;5D", {-SC_CTRL_LEFT}},
    {"xterm", xterm_lookup, "\033[1;5C", {-SC_CTRL_RIGHT}},
    {"xterm", xterm_lookup, "\033[1;5H", {-SC_CTRL_HOME}},
    {"xterm", xterm_lookup, "\033[1;5F", {-SC_CTRL_END}},
    {"xterm", xterm_lookup, "\033[5;5~", {-SC_CTRL_PGUP}},
    {"xterm", xterm_lookup, "\033[6;5~", {-SC_CTRL_PGDN}},
    {"xterm", xterm_lookup, "\033OH", {-SC_HOME}},
    {"xterm", xterm_lookup, "\033OF", {-SC_END}},
    {"xterm", xterm_lookup, "\033OA\033OB\033OC\033OD", {-SC_UP, -SC_DOWN, -SC_RIGHT, -SC_LEFT}},
    {"xterm", xterm_lookup, "\033[A\033[B\033[C\033[D", {-SC_UP, -SC_DOWN, -SC_RIGHT, -SC_LEFT}},
    {"xterm", xterm_lookup, "\033[2~\033[3~\033[5~\033[6~", {-SC_INS, -SC_DEL, -SC_PGUP, -SC_PGDN}},
    {"xterm", xterm_lookup, "\033[1;2D", {-SC_LEFT}},     // Shift-Left: the plain key
    {"xterm", xterm_lookup, "\033[1;6D", {-SC_CTRL_LEFT}}, // Ctrl-Shift-Left
    {"xterm", xterm_lookup, "\033[1;8A", {-SC_UP}},      // every modifier of Up is Up
    {"xterm", xterm_lookup, "\033[Z", {-1}},              // Shift-Tab means nothing here
    {"xterm", xterm_lookup, "\t\r\n", {KEY_TAB, KEY_ENTER, KEY_ENTER}},
    {"xterm", xterm_lookup, "Az 9~", {'A', 'z', ' ', '9', '~'}},
    // VTE: the same layout as xterm, under the same TERM.
    {"VTE", xterm_lookup, "\033OQ", {F(2)}},
    {"VTE", xterm_lookup, "\033[1;2Q", {F(2, SHIFT)}},
    {"VTE", xterm_lookup, "\033[1;5R", {F(3, CTRL)}},
    {"VTE", xterm_lookup, "\033[1;3S", {F(4, ALT)}},
    {"VTE", xterm_lookup, "\033[18;2~", {F(7, SHIFT)}},
    {"VTE", xterm_lookup, "\033[1;5C", {-SC_CTRL_RIGHT}},
    {"VTE", xterm_lookup, "\033[H\033[F", {-SC_HOME, -SC_END}},
    // tmux
    {"tmux", tmux_lookup, "\033[1~", {-SC_HOME}},
    {"tmux", tmux_lookup, "\033[4~", {-SC_END}},
    {"tmux", tmux_lookup, "\033OP", {F(1)}},
    {"tmux", tmux_lookup, "\033[21~", {F(10)}},
    {"tmux", tmux_lookup, "\033[1;2P", {F(1, SHIFT)}},
    {"tmux", tmux_lookup, "\033[21;2~", {F(10, SHIFT)}},
    {"tmux", tmux_lookup, "\033[21;5~", {F(10, CTRL)}},
    {"tmux", tmux_lookup, "\033[21;3~", {F(10, ALT)}},
    {"tmux", tmux_lookup, "\033[1;5H", {-SC_CTRL_HOME}},
    {"tmux", tmux_lookup, "\033[1;5D", {-SC_CTRL_LEFT}},
    {"tmux", tmux_lookup, "\033[5;5~", {-SC_CTRL_PGUP}},  // not in the entry: built in
    // screen: no modified keys in terminfo, the xterm forms still work.
    {"screen", screen_lookup, "\033OP", {F(1)}},
    {"screen", screen_lookup, "\033[1~", {-SC_HOME}},
    {"screen", screen_lookup, "\033[4~", {-SC_END}},
    {"screen", screen_lookup, "\033[1;2P", {F(1, SHIFT)}},
    {"screen", screen_lookup, "\033[20;5~", {F(9, CTRL)}},
    {"screen", screen_lookup, "\033[1;3R", {F(3, ALT)}},
    {"screen", screen_lookup, "\033[1;5H", {-SC_CTRL_HOME}},
    {"screen", screen_lookup, "\033[1;5D\033[1;5C", {-SC_CTRL_LEFT, -SC_CTRL_RIGHT}},
    {"screen", screen_lookup, "\033[23~\033[24~", {F(1, SHIFT), F(2, SHIFT)}},
    // The Linux console
    {"linux", linux_lookup, "\033[[A", {F(1)}},
    {"linux", linux_lookup, "\033[[E", {F(5)}},
    {"linux", linux_lookup, "\033[17~", {F(6)}},
    {"linux", linux_lookup, "\033[21~", {F(10)}},
    {"linux", linux_lookup, "\033[23~", {F(1, SHIFT)}},
    {"linux", linux_lookup, "\033[24~", {F(2, SHIFT)}},
    {"linux", linux_lookup, "\033[25~", {F(3, SHIFT)}},
    {"linux", linux_lookup, "\033[29~", {F(6, SHIFT)}},
    {"linux", linux_lookup, "\033[34~", {F(10, SHIFT)}},
    {"linux", linux_lookup, "\033[1~\033[4~", {-SC_HOME, -SC_END}},
    {"linux", linux_lookup, "\033[A\033[D", {-SC_UP, -SC_LEFT}},
    {"linux", linux_lookup, "\033[[Z", {-1}},
    {"linux", linux_lookup, "\177", {KEY_BACKSPACE_PC}},
    // rxvt forms, whatever TERM says
    {"rxvt", xterm_lookup, "\033Od\033Oc", {-SC_CTRL_LEFT, -SC_CTRL_RIGHT}},
    {"rxvt", xterm_lookup, "\033[7~\033[8~", {-SC_HOME, -SC_END}},
    {"rxvt", xterm_lookup, "\033[7^\033[8^", {-SC_CTRL_HOME, -SC_CTRL_END}},
    {"rxvt", xterm_lookup, "\033[7$x", {-SC_HOME, 'x'}},
    {"rxvt", xterm_lookup, "\033[11^", {F(1, CTRL)}},
    {"rxvt", xterm_lookup, "\033[11~\033[14~", {F(1), F(4)}},
    // No terminfo at all
    {"none", nullptr, "\033OP\033[1;2P\033[21;3~", {F(1), F(1, SHIFT), F(10, ALT)}},
    {"none", nullptr, "\033[1;5H\033[H", {-SC_CTRL_HOME, -SC_HOME}},
    {"none", not_a_string_lookup, "\033OP\033[1~", {F(1), -SC_HOME}},
};

// The bytes with escapes and control codes spelled out, for failure messages.
std::string spelled(const std::string& bytes) {
    // Control codes are written in decimal, so a tab shows as "^9 " and "ESC [ 1 ~" as "ESC [1~".
    std::string out;
    // The loop variable must be unsigned: where char is signed, a UTF-8 byte such as 0xC3 would be
    // negative, pass the test for less than 0x20 and be printed as a control code.
    for (unsigned char c : bytes) {
        if (c == 0x1B)
            out += "ESC ";
        else if (c < 0x20 || c == 0x7F)
            out += "^" + std::to_string(c) + " ";
        else
            out += static_cast<char>(c);
    }
    return out;
}

// GoogleTest finds this overload through the namespace of the argument's type. Without it a
// failing case would be shown as a dump of the object's bytes.
void PrintTo(const terminal_case& c, std::ostream* os) { *os << c.terminal << ": " << spelled(c.bytes); }

// Names have to be unique within the suite, and many rows share the same terminal, so the index is
// added: the first row is named xterm_0.
INSTANTIATE_TEST_SUITE_P(KeyDecoderEachTerminal, KeyDecoderTerminals, ::testing::ValuesIn(kTerminalCases),
                         [](const ::testing::TestParamInfo<terminal_case>& info) {
                             return std::string(info.param.terminal) + "_" + std::to_string(info.index);
                         });

// --------------------------------------------------------- the key table

TEST(KeyDecoderTable, TerminfoEntryWinsOverBuiltInForm) {
    // The kOdd table gives this sequence to kf2, so F2 must win over the built-in F1. The two
    // lookups with nullptr further down show the built-in meaning of the same bytes, without which
    // the first two checks would prove little.
    EXPECT_EQ(decode_with(odd_lookup, "\033[11~"), std::vector<int>{F(2)});
    EXPECT_EQ(decode_with(odd_lookup, "\033OH"), std::vector<int>{-SC_END});
    EXPECT_EQ(decode_with(nullptr, "\033[11~"), std::vector<int>{F(1)});
    EXPECT_EQ(decode_with(nullptr, "\033OH"), std::vector<int>{-SC_HOME});
}

TEST(KeyDecoderTable, TerminfoBackspaceAndNonEscapeEntries) {
    // kbs=^H: BS is this terminal's Backspace; kcub1=^H and kcuu1=k are not
    // taken, so neither BS nor 'k' turns into an arrow.
    EXPECT_EQ(decode_with(odd_lookup, "\010k"), (std::vector<int>{KEY_BACKSPACE_PC, 'k'}));
    // Although kbs names BS here, DEL stays Backspace too, so this terminal has two bytes for the
    // same key and none for Ctrl-Backspace.
    EXPECT_EQ(decode_with(odd_lookup, "\177"), std::vector<int>{KEY_BACKSPACE_PC});
}

TEST(KeyDecoderTable, TerminfoSequenceOfItsOwnShape) {
    // "ESC x" is the start of kf3's "ESC x 1" and therefore has to wait. The third byte comes
    // after 10 ms, inside the 25 ms delay, and completes F3 at once. A 'z' instead rules the
    // sequence out, and the bytes come back as separate keys, because "ESC x" has no general form
    // that would let it be swallowed as one unknown sequence.
    fixture f(odd_lookup);
    f.feed("\033x", 0);
    EXPECT_EQ(f.keys(5), std::vector<int>{});  // could still become ESC x 1
    f.feed("1", 10);
    EXPECT_EQ(f.keys(10), std::vector<int>{F(3)});
    EXPECT_EQ(decode_with(odd_lookup, "\033xz"), (std::vector<int>{KEY_ESC, 'x', 'z'}));
    EXPECT_EQ(decode_with(odd_lookup, "\033x"), (std::vector<int>{KEY_ESC, 'x'}));  // held, then stale
}

TEST(KeyDecoderTable, SameKeyHasSeveralSequences) {
    key_table t;
    build_key_table(&t, xterm_lookup);
    // These two checks are fatal because the loop below indexes entries up to count; a count above
    // KEY_TABLE_MAX would take it out of the array.
    ASSERT_GT(t.count, 0);
    ASSERT_LE(t.count, KEY_TABLE_MAX);
    int homes = 0;
    std::set<std::string> seen;
    for (int i = 0; i < t.count; ++i) {
        // insert reports false for a byte string that is already in the set, so a sequence entered
        // once from terminfo and again from the built-in forms fails here. The message leaves out
        // the first byte to keep a raw Esc out of the test log.
        EXPECT_TRUE(seen.insert(t.entries[i].bytes).second) << "twice: " << t.entries[i].bytes + 1;
        if (t.entries[i].key == -SC_HOME) ++homes;
    }
    // A lower bound, so that further forms of Home can be added to the table without changing this
    // test.
    EXPECT_GE(homes, 4);  // ESC O H, ESC [ H, ESC [ 1 ~, ESC [ 7 ~
}

TEST(KeyDecoderTable, XtermNumberingOnlyWhereKf13IsModified) {
    // Under xterm's entry kf13 is Shift-F1; under the console's it is Shift-F3.
    EXPECT_EQ(decode_with(xterm_lookup, "\033[1;2P"), std::vector<int>{F(1, SHIFT)});
    // The console counts modified keys in tens, so kf13 is 13 - 10 = 3, Shift-F3. The xterm entry
    // counts in twelves: kf13 is 13 - 12 = 1 with Shift, kf25 is 25 - 24 = 1 with Ctrl and kf49 is
    // 49 - 48 = 1 with Alt.
    EXPECT_EQ(decode_with(linux_lookup, "\033[25~"), std::vector<int>{F(3, SHIFT)});
    // The console's numbering must not spill over into the built-in xterm form, which keeps its
    // meaning although the console's entry does not list it.
    EXPECT_EQ(decode_with(linux_lookup, "\033[1;2P"), std::vector<int>{F(1, SHIFT)});
}

// ------------------------------------------------------------ single bytes

TEST(KeyDecoderBytes, BackspaceSwapBothWays) {
    // DEL is Backspace and BS is Ctrl-Backspace unless kbs claims BS. The xterm entry names DEL,
    // so it gives the same result as having no terminfo.
    EXPECT_EQ(decode_with(nullptr, "\177"), std::vector<int>{KEY_BACKSPACE_PC});
    EXPECT_EQ(decode_with(nullptr, "\010"), std::vector<int>{KEY_CTRL_BACKSPACE});
    EXPECT_EQ(decode_with(xterm_lookup, "\177\010"), (std::vector<int>{KEY_BACKSPACE_PC, KEY_CTRL_BACKSPACE}));
}

// The string needs its explicit length of 4, since a plain literal would end at the NUL. That byte
// has to come out as -SC_CTRL_2 because a key of 0 already means that nothing is ready.
TEST(KeyDecoderBytes, ControlBytes) {
    // Ctrl-Z and Ctrl-Y are the undo and redo keys; other control bytes come as they are.
    EXPECT_EQ(decode_with(xterm_lookup, std::string("\001\032\031\000", 4)),
              (std::vector<int>{1, -SC_UNDO, -SC_REDO, -SC_CTRL_2}));
}

// The Ctrl letters that are commands come as the PC's Ctrl letter keys (the
// scan code of the letter); the terminal is raw, so Ctrl-C, Ctrl-S and
// Ctrl-V are bytes like the others. The control bytes round them stay as
// they are.
TEST(KeyDecoderBytes, CtrlLettersOfTheRectangleAndFindCommands) {
    struct byte_case {
        char byte;
        int key;
    } cases[] = {
        {'\x03', -SC_COPY},        {'\x18', -SC_CUT},  {'\x16', -SC_PASTE_CELLS}, {'\x13', -SC_FIND},
        {'\x07', -SC_FIND_AGAIN},  {'\x00', -SC_MARK}, {'\x02', 0x02},            {'\x04', 0x04},
        {'\x11', 0x11},            {'\x17', 0x17},
    };
    for (const byte_case& c : cases)
        EXPECT_EQ(decode_with(xterm_lookup, std::string(1, c.byte)), std::vector<int>{c.key}) << int(c.byte);
}

// A well-formed character becomes its code page 437 code, or a single -1 if it has none that can
// be used as a key. Malformed input gives a -1 for each byte that fits nowhere: after 0xED a
// second byte may go up to 0x9F, so in ED A0 80 the first byte fails alone and the other two are
// strays, three in all. A good byte after a broken start is kept, which is why C3 followed by 'q'
// still yields 'q'.
TEST(KeyDecoderBytes, Utf8) {
    EXPECT_EQ(decode_with(xterm_lookup, "\xC3\xA9"), std::vector<int>{0x82});       // é
    EXPECT_EQ(decode_with(xterm_lookup, "\xE2\x94\x80"), std::vector<int>{0xC4});   // ─
    EXPECT_EQ(decode_with(xterm_lookup, "\xC2\xA0"), std::vector<int>{0xFF});       // no-break space
    EXPECT_EQ(decode_with(xterm_lookup, "\xE2\x82\xAC"), std::vector<int>{-1});     // € has no code
    EXPECT_EQ(decode_with(xterm_lookup, "\xF0\x9F\x98\x80z"), (std::vector<int>{-1, 'z'}));
    EXPECT_EQ(decode_with(xterm_lookup, "\xE2\x98\xBA"), std::vector<int>{-1});     // ☺ is no Ctrl-A
    EXPECT_EQ(decode_with(xterm_lookup, "\xFFq"), (std::vector<int>{-1, 'q'}));
    EXPECT_EQ(decode_with(xterm_lookup, "\xC3q"), (std::vector<int>{-1, 'q'}));
    EXPECT_EQ(decode_with(xterm_lookup, "\xC0\xAF"), (std::vector<int>{-1, -1}));   // overlong '/'
    EXPECT_EQ(decode_with(xterm_lookup, "\xED\xA0\x80"), (std::vector<int>{-1, -1, -1}));  // surrogate
    EXPECT_EQ(decode_with(xterm_lookup, "\xE0\x82\xA9"), (std::vector<int>{-1, -1, -1}));  // overlong é
    EXPECT_EQ(decode_with(xterm_lookup, "\xF4\x90\x80\x80"), (std::vector<int>{-1, -1, -1, -1}));  // past U+10FFFF
}

// A lead byte at the end of a read must be held like an unfinished escape sequence. Giving it up
// at once would turn the one character into two -1 keys.
TEST(KeyDecoderBytes, Utf8SplitAcrossReads) {
    fixture f(xterm_lookup);
    f.feed("\xC3", 0);
    EXPECT_EQ(f.keys(1), std::vector<int>{});
    f.feed("\xA9", 2);
    EXPECT_EQ(f.keys(2), std::vector<int>{0x82});
}

// ------------------------------------------------------------ Esc and time

TEST(KeyDecoderEsc, LoneEscIsHeldForTheDelay) {
    fixture f(xterm_lookup);
    f.feed("\033", 100);
    EXPECT_EQ(decoder_wait_ms(&f.d, &f.table, 100), 25);
    EXPECT_EQ(decoder_next(&f.d, &f.table, 110), 0);
    EXPECT_EQ(decoder_wait_ms(&f.d, &f.table, 110), 15);
    EXPECT_EQ(decoder_next(&f.d, &f.table, 124), 0);
    EXPECT_EQ(decoder_next(&f.d, &f.table, 130), KEY_ESC);
    EXPECT_EQ(decoder_next(&f.d, &f.table, 130), 0);
    // -1 means that nothing is held and no deadline is running, in contrast to 0, which means that
    // there is something to take now.
    EXPECT_EQ(decoder_wait_ms(&f.d, &f.table, 130), -1);
}

// With a delay of 100 the Esc is still held at 60, where the fixture's 25 would have released it,
// and 100 - 60 = 40 remain. It is due at exactly 100, so the limit itself counts as expired.
TEST(KeyDecoderEsc, EscapeDelayIsTheDecodersOwn) {
    key_table t;
    build_key_table(&t, nullptr);
    key_decoder d;
    decoder_init(&d, 100);
    const uint8_t esc = 0x1B;
    decoder_feed(&d, &esc, 1, 0);
    EXPECT_EQ(decoder_next(&d, &t, 60), 0);
    EXPECT_EQ(decoder_wait_ms(&d, &t, 60), 40);
    EXPECT_EQ(decoder_next(&d, &t, 100), KEY_ESC);
}

TEST(KeyDecoderEsc, NothingHeldMeansNoWait) {
    fixture f(xterm_lookup);
    EXPECT_EQ(decoder_wait_ms(&f.d, &f.table, 0), -1);
    f.feed("ab", 0);
    // Bytes that are not waiting for more must give 0, or the caller would sleep with keys in
    // hand.
    EXPECT_EQ(decoder_wait_ms(&f.d, &f.table, 0), 0);
}

// No sequence begins with "ESC y", so there is nothing to wait for and both keys come out at time
// 0. They stay two keys; the pair is not joined into an Alt key.
TEST(KeyDecoderEsc, EscThenLetterInOneRead) {
    fixture f(xterm_lookup);
    f.feed("\033y", 0);
    EXPECT_EQ(f.keys(0), (std::vector<int>{KEY_ESC, 'y'}));
}

TEST(KeyDecoderEsc, EscThenBackspaceBytes) {
    EXPECT_EQ(decode_with(xterm_lookup, "\033\177"), (std::vector<int>{KEY_ESC, KEY_BACKSPACE_PC}));
    EXPECT_EQ(decode_with(xterm_lookup, "\033\010"), (std::vector<int>{KEY_ESC, KEY_CTRL_BACKSPACE}));
}

// The second Esc shows that the first one was a key by itself, so that one is released without
// delay. The second must stay in the buffer to begin the arrow sequence.
TEST(KeyDecoderEsc, TwoEscsThenASequence) {
    fixture f(xterm_lookup);
    f.feed("\033\033[A", 0);
    EXPECT_EQ(f.keys(0), (std::vector<int>{KEY_ESC, -SC_UP}));
}

// The sequence takes 30 ms from its first byte to its last, longer than the delay, but no gap
// between reads reaches 25 ms. The 'q' sent along with the final byte must remain a key of its
// own.
TEST(KeyDecoderEsc, SequenceSplitAcrossReads) {
    fixture f(xterm_lookup);
    f.feed("\033[", 0);
    EXPECT_EQ(f.keys(5), std::vector<int>{});
    EXPECT_GT(decoder_wait_ms(&f.d, &f.table, 5), 0);
    f.feed("1;5", 10);
    EXPECT_EQ(f.keys(20), std::vector<int>{});
    f.feed("Dq", 30);
    EXPECT_EQ(f.keys(30), (std::vector<int>{-SC_CTRL_LEFT, 'q'}));
}

// Once "ESC [" or "ESC O" has been seen, an expired delay gives one -1 for the whole piece. Giving
// out the bytes one by one would type '[', '1' and ';' into the program.
TEST(KeyDecoderEsc, StalePartialSequenceIsSwallowed) {
    fixture f(xterm_lookup);
    f.feed("\033[1;", 0);
    EXPECT_EQ(f.keys(10), std::vector<int>{});
    EXPECT_EQ(f.keys(40), std::vector<int>{-1});
    f.feed("\033O", 50);
    EXPECT_EQ(f.keys(80), std::vector<int>{-1});
    EXPECT_EQ(f.d.len, 0);
}

struct unknown_case {
    std::string bytes;
    std::vector<int> keys;
};

TEST(KeyDecoderEsc, UnknownSequencesAreSwallowedWhole) {
    // The end of a sequence is found from its shape, without knowing the key. In "ESC [ 9 9 z q"
    // the digits are parameters and 'z' is the final byte, so 'q' is typed; in "ESC [ space q" the
    // 'q' is itself the final byte and disappears. A control byte ends the sequence early but is
    // not part of it, so it still arrives as a key after the -1.
    const unknown_case cases[] = {
        {"\033[99zq", {-1, 'q'}},
        {"\033[?1;2cq", {-1, 'q'}},              // a device report nobody asked for
        {"\033[1;2;3;4;5;6;7;8;9;10;11Xab", {-1, 'a', 'b'}},
        {"\033Ozq", {-1, 'q'}},
        {"\033O5zq", {-1, 'q'}},
        {"\033[ q", {-1}},                       // intermediate byte, then final 'q'
        {"\033[1\001q", {-1, 1, 'q'}},           // broken by a control byte
        {"\033O\rq", {-1, KEY_ENTER, 'q'}},
    };
    // The message drops the leading Esc so that the terminal showing the log does not act on the
    // sequence.
    for (const unknown_case& c : cases)
        EXPECT_EQ(decode_with(xterm_lookup, c.bytes), c.keys) << c.bytes.substr(1);
}

// ------------------------------------------ sequences a terminal sends unasked

// Bytes as the program reads them: each read of the list at the same moment,
// cut into pieces of at most `chunk` bytes (0: whole) and never more than the
// decoder has room for, with the keys taken after each piece; then the keys
// that time gives out.
std::vector<int> decode_reads(capability_lookup lookup, const std::vector<std::string>& reads, size_t chunk) {
    // One decoder serves the whole list, because the state carried from piece to piece is what
    // these cases examine. The time stays at 0, so the escape delay cannot run out between pieces.
    fixture f(lookup);
    std::vector<int> out;
    for (const std::string& bytes : reads) {
        size_t at = 0;
        while (at < bytes.size()) {
            // A chunk of 0 hands over the whole read whatever the room, which sends a long read
            // through the decoder's own overflow handling. With a chunk size the piece is cut down
            // to the room first, as a careful reader would do.
            size_t n = bytes.size() - at;
            if (chunk > 0 && n > chunk) n = chunk;
            if (chunk > 0 && n > static_cast<size_t>(decoder_room(&f.d))) n = static_cast<size_t>(decoder_room(&f.d));
            // The piece must have at least one byte, since with 0 the position would not advance
            // and the loop would not end.
            if (n == 0) n = 1;  // a full buffer: feeding drops its oldest key
            f.feed(bytes.substr(at, n), 0);
            at += n;
            std::vector<int> keys = f.keys(0);
            out.insert(out.end(), keys.begin(), keys.end());
        }
    }
    std::vector<int> late = f.keys(1000);
    out.insert(out.end(), late.begin(), late.end());
    return out;
}

// Builds the long inputs below. Their lengths matter to the cases that cut them: kCsi83 is 2 + 40
// * 2 + 1 = 83 bytes, so its first 82 are everything except the final 'A'.
std::string repeated(const std::string& part, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += part;
    return s;
}

// 83 bytes: ESC [ and forty parameters "1;", then the final byte.
const std::string kCsi83 = "\033[" + repeated("1;", 40) + "A";
// A clipboard report far longer than the buffer, ended by BEL.
const std::string kOsc52 = "\033]52;c;" + repeated("SGVsbG8gd29ybGQh", 12) + "\007";
// A terminal-capability report, ended by ESC backslash.
const std::string kDcsLong = "\033P1+r" + repeated("6B6631", 16) + "\033\\";

// The strings in reads are separate arrivals; chunk then limits how much of each is fed at a time.
// The same bytes under different cuts are expected to give the same keys.
struct read_case {
    const char* what;
    std::vector<std::string> reads;
    size_t chunk;
    std::vector<int> keys;
};

void PrintTo(const read_case& c, std::ostream* os) { *os << c.what; }

class KeyDecoderUnasked : public ::testing::TestWithParam<read_case> {};

// A swallowed sequence counts as one -1 however long it is and wherever it was cut, so an
// additional -1 or a stray digit in the result means that the tail was taken for typing.
TEST_P(KeyDecoderUnasked, SwallowedWholeAndTheKeysAfterComeThrough) {
    const read_case& c = GetParam();
    EXPECT_EQ(decode_reads(xterm_lookup, c.reads, c.chunk), c.keys) << c.what;
}

// These rows read kCsi83, kOsc52 and kDcsLong while they are being built, so those strings must
// stay defined above them. An Esc inside an OSC or DCS string ends it: with a backslash it is the
// terminator, while with '[' a new sequence begins and its key is delivered. A '$' can be an
// intermediate byte or rxvt's last one: "ESC [ 12 ; 1 $ y" is swallowed through the 'y', but "ESC
// [ 7 $" is already Home and the following 'x' is typed.
const read_case kUnaskedCases[] = {
    // Longer than the buffer.
    {"83 bytes, one read", {kCsi83 + "x"}, 0, {-1, 'x'}},
    {"83 bytes, 32 a read", {kCsi83 + "x"}, 32, {-1, 'x'}},
    {"83 bytes, 7 a read", {kCsi83 + "xy"}, 7, {-1, 'x', 'y'}},
    {"83 bytes, two reads", {kCsi83.substr(0, 50), kCsi83.substr(50) + "x"}, 0, {-1, 'x'}},
    {"83 bytes, cut after the buffer's worth", {kCsi83.substr(0, DECODER_BUF_MAX), kCsi83.substr(DECODER_BUF_MAX) + "x"},
     0, {-1, 'x'}},
    {"83 bytes, the final byte alone", {kCsi83.substr(0, 82), "A", "x"}, 0, {-1, 'x'}},
    {"83 bytes, then keys", {kCsi83 + "\033[A\033OPq"}, 32, {-1, -SC_UP, F(1), 'q'}},
    {"200 bytes with intermediates", {"\033[" + repeated("12;", 66) + " $q" + "\033[Dz"}, 32, {-1, -SC_LEFT, 'z'}},
    {"two long ones in a row", {kCsi83 + kCsi83 + "x"}, 32, {-1, -1, 'x'}},
    {"cut by a control byte", {kCsi83.substr(0, 70) + "\rx"}, 32, {-1, KEY_ENTER, 'x'}},
    {"cut by Esc", {kCsi83.substr(0, 70) + "\033[Bx"}, 32, {-1, -SC_DOWN, 'x'}},
    {"long OSC, BEL", {kOsc52 + "x"}, 32, {-1, 'x'}},
    {"long OSC, one read", {kOsc52 + "x"}, 0, {-1, 'x'}},
    {"long DCS, ESC backslash", {kDcsLong + "x"}, 32, {-1, 'x'}},
    {"long DCS, ESC ending a read", {kDcsLong.substr(0, kDcsLong.size() - 1), "\\x"}, 0, {-1, 'x'}},
    {"long OSC, ended by a new sequence", {kOsc52.substr(0, 80) + "\033[Cx"}, 32, {-1, -SC_RIGHT, 'x'}},
    // Short ones.
    {"mode report", {"\033[?2026;2$yq"}, 0, {-1, 'q'}},
    {"ANSI mode report", {"\033[12;1$yq"}, 0, {-1, 'q'}},
    {"mode report, two reads", {"\033[?1;", "2$yq"}, 0, {-1, 'q'}},
    {"unknown CSI, two reads", {"\033[99", "zq"}, 0, {-1, 'q'}},
    {"OSC colour report, ESC backslash", {"\033]11;rgb:0000/0000/0000\033\\q"}, 0, {-1, 'q'}},
    {"OSC title, BEL", {"\033]0;title\007q"}, 0, {-1, 'q'}},
    {"OSC, two reads", {"\033]10;rgb:ff", "ff/0000/0000\033\\q"}, 0, {-1, 'q'}},
    {"OSC, ESC then backslash in two reads", {"\033]0;t\033", "\\q"}, 0, {-1, 'q'}},
    {"OSC ended by a new sequence", {"\033]0;t\033[Aq"}, 0, {-1, -SC_UP, 'q'}},
    {"DCS report", {"\033P1$r0m\033\\q"}, 0, {-1, 'q'}},
    {"OSC cut short", {"\033]0;ti"}, 0, {-1}},
    {"Alt-Shift-P begins a DCS string", {"\033P"}, 0, {-1}},
    {"rxvt Shift-Home still ends at $", {"\033[7$x"}, 0, {-SC_HOME, 'x'}},
};

// Numbered names are used because the descriptions hold spaces and commas, which a GoogleTest name
// may not contain. PrintTo supplies the description when a case fails.
INSTANTIATE_TEST_SUITE_P(KeyDecoderEachUnasked, KeyDecoderUnasked, ::testing::ValuesIn(kUnaskedCases),
                         [](const ::testing::TestParamInfo<read_case>& info) {
                             return "case_" + std::to_string(info.index);
                         });

TEST(KeyDecoderUnaskedTime, AnOverlongSequenceCutShortEndsWithTheDelay) {
    // The terminal never sent the rest: what comes after the escape delay is
    // typed again, not swallowed as the sequence's tail.
    fixture f(xterm_lookup);
    // The first 70 bytes hold no final byte. The -1 comes out at time 0, whereas a short
    // unfinished sequence is held until its delay has passed.
    f.feed(kCsi83.substr(0, 70), 0);
    EXPECT_EQ(f.keys(0), std::vector<int>{-1});
    // Had the swallowing still been on, '1' and '2' would have been taken for parameters and 'x'
    // for the final byte, leaving no keys.
    f.feed("12x", 500);
    EXPECT_EQ(f.keys(500), (std::vector<int>{'1', '2', 'x'}));
}

TEST(KeyDecoderUnaskedTime, AnOverlongStringCutShortEndsWithTheDelay) {
    fixture f(xterm_lookup);
    f.feed(kOsc52.substr(0, 90), 0);
    EXPECT_EQ(f.keys(0), std::vector<int>{-1});
    // Letters do not end an OSC string as they end an "ESC [" sequence, so both are swallowed. At
    // 10 ms the delay has not passed and the string is still open.
    f.feed("ab", 10);  // still the string
    EXPECT_EQ(f.keys(10), std::vector<int>{});
    f.feed("cd", 500);
    EXPECT_EQ(f.keys(500), (std::vector<int>{'c', 'd'}));
}

// While a tail is being swallowed its bytes are not stored, so the buffer is empty and the full
// room is free. The wait is -1 because no key will fall due; as the two tests above show, the end
// of the swallowing is noticed when later bytes arrive.
TEST(KeyDecoderUnaskedTime, NothingIsHeldWhileTheTailIsSwallowed) {
    fixture f(xterm_lookup);
    f.feed(kCsi83.substr(0, 70), 0);
    EXPECT_EQ(f.keys(0), std::vector<int>{-1});
    EXPECT_EQ(f.d.len, 0);
    EXPECT_EQ(decoder_wait_ms(&f.d, &f.table, 0), -1);
    EXPECT_EQ(decoder_room(&f.d), DECODER_BUF_MAX);
}

// Too long for the buffer, read however the terminal's reads cut it: the
// program may take the keys of one read long after it came (busy with a key
// before, sounding the error tone for the refused report itself), and the
// rest of the report, already waiting in the input, is read only then. It
// is still the report's rest, not typing.

// The keys of a terminal's reports among plain bytes, worked out from the
// bytes alone: a printable byte is its key; ESC [ with its parameter and
// intermediate bytes and the final byte, or ESC ] or ESC P up to BEL or
// ESC \, is one refused key (-1).
std::vector<int> keys_by_shape(const std::string& bytes) {
    std::vector<int> keys;
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        if (bytes[i] != '\033') {
            keys.push_back(static_cast<unsigned char>(bytes[i++]));
            continue;
        }
        const char kind = i + 1 < n ? bytes[i + 1] : 0;
        i += 2;
        if (kind == '[') {
            while (i < n && bytes[i] >= 0x20 && bytes[i] <= 0x3F) ++i;
            ++i;
        } else {
            while (i < n && bytes[i] != '\a' && !(bytes[i] == '\033' && i + 1 < n && bytes[i + 1] == '\\')) ++i;
            i += i < n && bytes[i] == '\a' ? 1 : 2;
        }
        keys.push_back(-1);
    }
    return keys;
}

// Reports longer than the buffer, of several lengths and each kind of end.
std::vector<std::string> long_reports() {
    std::vector<std::string> reports;
    for (int params : {32, 40, 63, 64, 100, 150}) reports.push_back("\033[" + repeated("1;", params) + "A");
    for (int params : {21, 40}) reports.push_back("\033[?" + repeated("12;", params) + " $q");
    for (int parts : {4, 12}) reports.push_back("\033]52;c;" + repeated("SGVsbG8gd29ybGQh", parts) + "\007");
    reports.push_back(kDcsLong);
    return reports;
}

const long kBusy = 300;  // how late the program takes a read's keys: far past the escape delay

struct late_reader {
    fixture f{xterm_lookup};
    long now = 0;
    std::vector<int> keys;
    void take(long at) {
        std::vector<int> k = f.keys(at);
        keys.insert(keys.end(), k.begin(), k.end());
    }
    // One read; its keys taken at once and again once the program gets back.
    void read(const std::string& bytes, bool more_waiting) {
        decoder_feed(&f.d, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()), now,
                     more_waiting);
        take(now);
        now += kBusy;
        take(now);
    }
    std::vector<int> end() {
        take(now + 10000);
        return keys;
    }
};

TEST(KeyDecoderUnaskedTime, AReportTooLongForTheBufferIsOneRefusedKeyWhereverOneReadCutsIt) {
    for (const std::string& report : long_reports()) {
        const std::string bytes = "ab" + report + "xy";
        const std::vector<int> expected = keys_by_shape(bytes);
        ASSERT_EQ(expected, (std::vector<int>{'a', 'b', -1, 'x', 'y'}));
        for (size_t cut = 0; cut <= bytes.size(); ++cut) {
            late_reader r;
            if (cut > 0) r.read(bytes.substr(0, cut), cut < bytes.size());
            if (cut < bytes.size()) r.read(bytes.substr(cut), false);
            EXPECT_EQ(r.end(), expected) << report.size() << " bytes cut at " << cut;
        }
    }
}

TEST(KeyDecoderUnaskedTime, AReportTooLongForTheBufferIsOneRefusedKeyInReadsOfAnySize) {
    for (const std::string& report : long_reports()) {
        const std::string bytes = "ab" + report + "xy";
        const std::vector<int> expected = keys_by_shape(bytes);
        for (size_t size = 1; size <= 40; ++size) {
            // As the terminal reads: no more than the decoder has room for.
            late_reader r;
            for (size_t at = 0; at < bytes.size();) {
                size_t n = std::min({size, bytes.size() - at, static_cast<size_t>(decoder_room(&r.f.d))});
                if (n == 0) n = 1;  // a full buffer: feeding drops its oldest key
                r.read(bytes.substr(at, n), at + n < bytes.size());
                at += n;
            }
            EXPECT_EQ(r.end(), expected) << report.size() << " bytes in reads of " << size;
        }
    }
}

// ---------------------------------------------------------- the second way

struct second_way_case {
    const char* what;
    capability_lookup lookup;
    std::string bytes;
    std::vector<int> keys;
};

TEST(KeyDecoderSecondWay, Table) {
    const second_way_case cases[] = {
        {"Ctrl-F 1", nullptr, "\0061", {F(1)}},
        {"Ctrl-F 5", nullptr, "\0065", {F(5)}},
        {"Ctrl-F 9", nullptr, "\0069", {F(9)}},
        {"Ctrl-F 0", nullptr, "\0060", {F(10)}},
        {"Ctrl-F s 1", nullptr, "\006s1", {F(1, SHIFT)}},
        {"Ctrl-F S 0", nullptr, "\006S0", {F(10, SHIFT)}},
        {"Ctrl-F c 0", nullptr, "\006c0", {F(10, CTRL)}},
        {"Ctrl-F C 3", nullptr, "\006C3", {F(3, CTRL)}},
        {"Ctrl-F a 8", nullptr, "\006a8", {F(8, ALT)}},
        {"Ctrl-F A 4", nullptr, "\006A4", {F(4, ALT)}},
        {"Ctrl-F Home (xterm)", xterm_lookup, "\006\033OH", {-SC_CTRL_HOME}},
        {"Ctrl-F Home (tmux)", tmux_lookup, "\006\033[1~", {-SC_CTRL_HOME}},
        {"Ctrl-F Home (rxvt)", nullptr, "\006\033[7~", {-SC_CTRL_HOME}},
        {"Ctrl-F End", linux_lookup, "\006\033[4~", {-SC_CTRL_END}},
        {"Ctrl-F Left", xterm_lookup, "\006\033OD", {-SC_CTRL_LEFT}},
        {"Ctrl-F Right", linux_lookup, "\006\033[C", {-SC_CTRL_RIGHT}},
        {"Ctrl-F PgUp", nullptr, "\006\033[5~", {-SC_CTRL_PGUP}},
        {"Ctrl-F PgDn", nullptr, "\006\033[6~", {-SC_CTRL_PGDN}},
        {"Ctrl-F Esc", nullptr, "\006\033x", {'x'}},
        {"Ctrl-F Esc, lone", nullptr, "\006\033", {}},
        {"Ctrl-F s Esc", nullptr, "\006s\033x", {'x'}},
        {"Ctrl-F z", nullptr, "\006z", {-SC_UNDO}},
        {"Ctrl-F Y", nullptr, "\006Y", {-SC_REDO}},
        {"Ctrl-F x", nullptr, "\006xq", {-1, 'q'}},
        {"Ctrl-F Up", nullptr, "\006\033[Ay", {-1, 'y'}},
        {"Ctrl-F Ctrl-F", nullptr, "\006\006" "1", {-1, '1'}},
        {"Ctrl-F a x", nullptr, "\006axy", {-1, 'y'}},
        {"Ctrl-F F1", nullptr, "\006\033OP", {-1}},
        {"two in a row", nullptr, "\0061\006a2", {F(1), F(2, ALT)}},
        // c and a letter: that letter with Ctrl, for the Ctrl letters that are commands.
        {"Ctrl-F c c", nullptr, "\006cc", {-SC_COPY}},
        {"Ctrl-F C X", nullptr, "\006CX", {-SC_CUT}},
        {"Ctrl-F c v", nullptr, "\006cv", {-SC_PASTE_CELLS}},
        {"Ctrl-F c s", nullptr, "\006cs", {-SC_FIND}},
        {"Ctrl-F c G", nullptr, "\006cG", {-SC_FIND_AGAIN}},
        {"Ctrl-F c Space", nullptr, "\006c ", {-SC_MARK}},
        {"Ctrl-F c z", nullptr, "\006cz", {-SC_UNDO}},
        {"Ctrl-F c y", nullptr, "\006cy", {-SC_REDO}},
        {"Ctrl-F c q", nullptr, "\006cqr", {-1, 'r'}},
        {"Ctrl-F s c: no Shift letters", nullptr, "\006scr", {-1, 'r'}},
        {"Ctrl-F a c: no Alt letters", nullptr, "\006acr", {-1, 'r'}},
    };
    for (const second_way_case& c : cases) EXPECT_EQ(decode_with(c.lookup, c.bytes), c.keys) << c.what;
}

// The prefix waits for a person to press the next key, so unlike Esc it has no deadline: after 100
// seconds there is neither a key nor a -1. The prefix field is nonzero during that time and goes
// back to 0 once the key is complete.
TEST(KeyDecoderSecondWay, PrefixNeverTimesOut) {
    fixture f(nullptr);
    f.feed("\006", 0);
    EXPECT_EQ(f.keys(0), std::vector<int>{});
    EXPECT_EQ(f.keys(100000), std::vector<int>{});
    EXPECT_NE(f.d.prefix, 0);
    f.feed("7", 200000);
    EXPECT_EQ(f.keys(200000), std::vector<int>{F(7)});
    EXPECT_EQ(f.d.prefix, 0);
}

// A finished Ctrl-F pair must leave no state behind. The Esc that follows gets the usual 25 ms and
// is a key at 10 + 25 = 35; were the prefix still set, it would be taken as a cancel and give
// nothing.
TEST(KeyDecoderSecondWay, LoneEscWithoutPrefixIsNotDelayedFurther) {
    fixture f(nullptr);
    f.feed("\0062", 0);
    EXPECT_EQ(f.keys(0), std::vector<int>{F(2)});
    f.feed("\033", 10);
    EXPECT_EQ(decoder_wait_ms(&f.d, &f.table, 10), 25);
    EXPECT_EQ(f.keys(35), std::vector<int>{KEY_ESC});
}

// ------------------------------------------------------------ robustness

TEST(KeyDecoderRobust, OverfullBufferDropsWholeKeys) {
    fixture f(xterm_lookup);
    std::string many;
    // Thirty times six bytes, then one more, are fed without taking any keys in between, so the
    // decoder has to discard something.
    for (int i = 0; i < 30; ++i) many += "\033[1;5D";  // 180 bytes, one read
    many += "z";
    f.feed(many, 0);
    EXPECT_LE(f.d.len, DECODER_BUF_MAX);
    std::vector<int> keys = f.keys(1000);
    // Fatal, because back and pop_back on an empty vector are undefined.
    ASSERT_FALSE(keys.empty());
    // The newest key survives, so what gives way is the oldest input. How many arrows remain is
    // left open, since that depends on the size of the buffer.
    EXPECT_EQ(keys.back(), 'z');
    keys.pop_back();
    for (int k : keys) EXPECT_EQ(k, -SC_CTRL_LEFT);  // never a fragment like '5' or 'D'
}

TEST(KeyDecoderRobust, RoomTellsWhatFits) {
    fixture f(xterm_lookup);
    EXPECT_EQ(decoder_room(&f.d), DECODER_BUF_MAX);
    // Four bytes, Esc, '[', '1' and ';', take up room as soon as they are fed, before any key is
    // asked for.
    f.feed("\033[1;", 0);
    EXPECT_EQ(decoder_room(&f.d), DECODER_BUF_MAX - 4);
}

TEST(KeyDecoderRobust, RandomBytesNeverCrashAndGiveOnlyKeyCodes) {
    std::set<int> extended = {-1, -SC_CTRL_2, -SC_UP, -SC_DOWN, -SC_LEFT, -SC_RIGHT, -SC_HOME, -SC_END,
                              -SC_PGUP, -SC_PGDN, -SC_INS, -SC_DEL, -SC_CTRL_LEFT, -SC_CTRL_RIGHT,
                              -SC_CTRL_HOME, -SC_CTRL_END, -SC_CTRL_PGUP, -SC_CTRL_PGDN, -SC_UNDO, -SC_REDO,
                              -SC_COPY, -SC_CUT, -SC_PASTE_CELLS, -SC_FIND, -SC_FIND_AGAIN};
    for (int n = 1; n <= 10; ++n)
        for (int m = 0; m <= 3; ++m) extended.insert(F(n, m));

    // Bytes drawn mostly from those that build sequences, so that real and
    // broken sequences both come up often.
    const uint8_t alphabet[] = {0x1B, 0x1B, 0x1B, '[', '[', 'O', '1', '2', '3', '5', ';', '~', '^',
                                '$', 'A', 'D', 'H', 'P', 'a', 'x', 0x06, 0x7F, 0x08, 0x00, 0xC3,
                                0xA9, 0xE2, 0x94, 0xF0, 0xFF, '\r', '\n', ']', '\\', 0x07};
    const capability_lookup lookups[] = {nullptr, xterm_lookup, linux_lookup, odd_lookup};
    std::mt19937 rng(437);
    for (capability_lookup lookup : lookups) {
        fixture f(lookup);
        long now = 0;
        for (int round = 0; round < 2000; ++round) {
            uint8_t bytes[80];
            int n = static_cast<int>(rng() % 80);
            for (int i = 0; i < n; ++i)
                bytes[i] = rng() % 4 == 0 ? static_cast<uint8_t>(rng())
                                          : alphabet[rng() % sizeof alphabet];
            now += static_cast<long>(rng() % 40);
            decoder_feed(&f.d, bytes, n, now);
            ASSERT_GE(f.d.len, 0);
            ASSERT_LE(f.d.len, DECODER_BUF_MAX);
            for (int k : f.keys(now + static_cast<long>(rng() % 40))) {
                bool ordinary = k >= 1 && k <= 0xFF;
                ASSERT_TRUE(ordinary || extended.count(k)) << "key " << k;
            }
            long wait = decoder_wait_ms(&f.d, &f.table, now);
            ASSERT_GE(wait, -1);
            ASSERT_LE(wait, 25);
        }
        // Long after the last byte nothing is left over.
        f.keys(now + 1000);
        EXPECT_EQ(f.d.len, 0);
        EXPECT_EQ(decoder_wait_ms(&f.d, &f.table, now + 1000), -1);
    }
}

}  // namespace
