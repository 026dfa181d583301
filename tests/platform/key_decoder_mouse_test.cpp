// The key decoder and the mouse: xterm's SGR reports whole, cut at every
// byte and broken, the old X10 form, and what a pause does to a report left
// unfinished.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "platform/key_decoder.h"

namespace {

// Times in these tests are plain numbers passed to the decoder, so no test sleeps. A gap below
// this keeps an unfinished sequence alive; a longer one gives it up.
constexpr int DELAY_MS = 25;

// A key as a word: a mouse key with its event ("press 2,4 shift"), a
// printable character as itself, any other key as its number.
std::string described(int key, const mouse_event& e) {
    // The space is left out of the printable range and comes out as "32", Enter as "13" and a
    // refused sequence as "-1".
    if (key != -SC_MOUSE) {
        if (key > 0x20 && key < 0x7F) return std::string(1, static_cast<char>(key));
        return std::to_string(key);
    }
    // Indexed by the event's kind, so the words must stay in the order of the MOUSE_ constants. A
    // kind out of range becomes "bad" rather than a read past the table.
    static const char* const kKinds[] = {"none", "press", "release", "drag", "wheel-up", "wheel-down", "other"};
    std::string s = e.kind >= 0 && e.kind <= MOUSE_OTHER ? kKinds[e.kind] : "bad";
    // Only this kind shows its button number, and a release hides motion: button 2 let go is
    // "other2-up" even if it was moving.
    if (e.kind == MOUSE_OTHER) s += std::to_string(e.button) + (e.release ? "-up" : e.motion ? "-drag" : "");
    // Row first and counted from 0, while a report sends the column first and counts from 1:
    // "0;5;3" reads as "2,4".
    s += " " + std::to_string(e.row) + "," + std::to_string(e.col);
    if (e.shift) s += " shift";
    if (e.alt) s += " alt";
    if (e.ctrl) s += " ctrl";
    return s;
}

using words = std::vector<std::string>;

// A decoder with its own table and the words of the keys taken so far. Feeding alone adds nothing
// to out; keys appear there only through take, at the time given to it.
struct decoder {
    key_table table;
    key_decoder d;
    words out;
    decoder() {
        build_key_table(&table, nullptr);
        decoder_init(&d, DELAY_MS);
    }
    void feed(const std::string& bytes, long now) {
        decoder_feed(&d, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()), now);
    }
    void take(long now) {
        // The bound keeps a decoder that gives keys without end from hanging the test; the surplus
        // words then fail the comparison.
        for (int guard = 0; guard < 1000; ++guard) {
            int key = decoder_next(&d, &table, now);
            if (key == 0) return;
            // The decoder has one mouse field for all events, so it is put into words before the
            // next key is asked for.
            out.push_back(described(key, d.mouse));
        }
    }
};

// In one read, then what the delay gives out.
words decode_whole(const std::string& bytes) {
    decoder f;
    f.feed(bytes, 0);
    f.take(0);
    // Well past the delay, so a sequence still held from time 0 comes out as given up.
    f.take(1000);
    return f.out;
}

// One byte at a time, each `step` ms after the last (less than the delay),
// keys taken after every byte.
words decode_bytewise(const std::string& bytes, long step) {
    // With a step of DELAY_MS or more, the pause itself would break up a report, and the result
    // would no longer be that of the whole read.
    decoder f;
    long now = 0;
    for (char c : bytes) {
        f.feed(std::string(1, c), now);
        f.take(now);
        now += step;
    }
    f.take(now + 1000);
    return f.out;
}

struct mouse_case {
    const char* what;
    std::string bytes;
    words keys;
};

// googletest finds this by the argument's type, so it must stay in the namespace of mouse_case.
// Without it a failing parameter prints as a dump of raw bytes.
void PrintTo(const mouse_case& c, std::ostream* os) { *os << c.what; }

// The first number adds modifiers and motion to the button: 28 is 4 + 8 + 16, all three modifiers
// on button 0; 73 is 65 + 8, wheel down with alt; 34 is 32 + 2, button 2 moving. An empty list
// means the report is consumed without giving a key.
const mouse_case kWholeReports[] = {
    {"left press", "\033[<0;5;3M", {"press 2,4"}},
    {"left release", "\033[<0;5;3m", {"release 2,4"}},
    {"drag", "\033[<32;6;3M", {"drag 2,5"}},
    {"wheel up", "\033[<64;1;1M", {"wheel-up 0,0"}},
    {"wheel down", "\033[<65;80;25M", {"wheel-down 24,79"}},
    {"middle press", "\033[<1;10;2M", {"other1 1,9"}},
    {"right press and release", "\033[<2;10;2M\033[<2;10;2m", {"other2 1,9", "other2-up 1,9"}},
    {"right drag", "\033[<34;11;2M", {"other2-drag 1,10"}},
    {"wheel tilted", "\033[<66;3;3M", {"other66 2,2"}},
    {"extra button", "\033[<128;3;3M", {"other128 2,2"}},
    {"shift", "\033[<4;1;1M", {"press 0,0 shift"}},
    {"alt", "\033[<8;1;1M", {"press 0,0 alt"}},
    {"ctrl", "\033[<16;1;1M", {"press 0,0 ctrl"}},
    {"all three on a release", "\033[<28;2;1m", {"release 0,1 shift alt ctrl"}},
    {"shift drag", "\033[<36;7;7M", {"drag 6,6 shift"}},
    {"ctrl wheel", "\033[<80;2;2M", {"wheel-up 1,1 ctrl"}},
    {"alt wheel down", "\033[<73;2;2M", {"wheel-down 1,1 alt"}},
    {"release of no button said", "\033[<3;4;4M", {"release 3,3"}},
    {"far cells", "\033[<0;300;200M", {"press 199,299"}},
    {"the largest cell", "\033[<0;65535;65535M", {"press 65534,65534"}},
    {"leading zeros", "\033[<000;0005;03M", {"press 2,4"}},
    {"move with no button", "\033[<35;5;5M", {}},
    {"move with no button, modifiers", "\033[<43;5;5M", {}},
    {"wheel let go", "\033[<65;1;1m", {}},
    {"press, typing, release", "\033[<0;1;1Mab\033[<0;2;1m", {"press 0,0", "a", "b", "release 0,1"}},
    {"after keys", "\033[A\033OPz\033[<0;9;9M", {"-72", "-59", "z", "press 8,8"}},
};

class KeyDecoderMouseReport : public ::testing::TestWithParam<mouse_case> {};

// The added x shows that a report ends exactly at its last byte: one byte too many would swallow
// the x, one too few would put a stray key before it.
TEST_P(KeyDecoderMouseReport, WholeCutAtEveryByteAndFollowedByTyping) {
    const mouse_case& c = GetParam();
    words typed = c.keys;
    typed.push_back("x");
    EXPECT_EQ(decode_whole(c.bytes + "x"), typed) << "whole";
    EXPECT_EQ(decode_bytewise(c.bytes + "x", 1), typed) << "byte by byte, 1 ms apart";
    // The delay has to count from the latest byte, not the first: the 9 bytes of "left press" are
    // spread over 8 gaps of 24 ms, 192 ms in all.
    EXPECT_EQ(decode_bytewise(c.bytes + "x", DELAY_MS - 1), typed) << "byte by byte, just within the delay";
    // Both parts are never empty. A cut after the first byte leaves a lone Esc, which must be held
    // for 24 ms and not given out as a key.
    for (size_t cut = 1; cut < c.bytes.size(); ++cut) {
        decoder f;
        f.feed(c.bytes.substr(0, cut), 0);
        f.take(DELAY_MS - 1);
        f.feed(c.bytes.substr(cut) + "x", DELAY_MS - 1);
        f.take(DELAY_MS - 1);
        f.take(1000);
        EXPECT_EQ(f.out, typed) << "two reads, cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(KeyDecoderMouseReports, KeyDecoderMouseReport, ::testing::ValuesIn(kWholeReports),
                         [](const ::testing::TestParamInfo<mouse_case>& info) {
                             // googletest allows only letters, digits and underscores in these
                             // names, so the descriptions with their spaces can't serve.
                             return "case_" + std::to_string(info.index);
                         });

// A broken report is swallowed up to the byte that ends it by shape; what
// follows that byte is typing again.
const mouse_case kBrokenReports[] = {
    {"a field missing", "\033[<0;5Mx", {"-1", "x"}},
    {"no button", "\033[<;5;3Mx", {"-1", "x"}},
    {"no row", "\033[<0;5;Mx", {"-1", "x"}},
    {"no fields", "\033[<Mx", {"-1", "x"}},
    {"a field too many", "\033[<0;5;3;7Mx", {"-1", "x"}},
    {"a huge button", "\033[<99999;1;1Mx", {"-1", "x"}},
    {"a huge column", "\033[<0;65536;1Mx", {"-1", "x"}},
    {"twenty digits", "\033[<0;99999999999999999999;1Mx", {"-1", "x"}},
    {"cell 0", "\033[<0;0;1Mx", {"-1", "x"}},
    {"row 0", "\033[<0;1;0mx", {"-1", "x"}},
    {"another final byte", "\033[<0;5;3Xx", {"-1", "x"}},
    {"a colon", "\033[<0:5;3Mx", {"-1", "x"}},
    {"a second <", "\033[<0;5<3Mx", {"-1", "x"}},
    {"two <", "\033[<<0;5;3Mx", {"-1", "x"}},
    {"an intermediate byte", "\033[<0;5;3 Mx", {"-1", "x"}},
    {"a letter inside ends it", "\033[<0;5a;3Mx", {"-1", ";", "3", "M", "x"}},
    {"cut by Enter", "\033[<0;5;3\rx", {"-1", "13", "x"}},
    {"cut by a key", "\033[<0;5;3\033[Ax", {"-1", "-72", "x"}},
    {"cut by a report", "\033[<0;5\033[<0;1;1Mx", {"-1", "press 0,0", "x"}},
    {"longer than the buffer", "\033[<" + std::string(80, '1') + ";1;1Mx", {"-1", "x"}},
    {"cut short at the end", "\033[<0;5;", {"-1"}},
    {"X10 form", "\033[M !!x", {"-1", "x"}},
    {"X10 form, high bytes", "\033[M \xff\xfex", {"-1", "x"}},
    {"X10 form, its bytes look like a report", "\033[M\033[<x", {"-1", "x"}},
    {"X10 form cut short", "\033[M ", {"-1"}},
};

class KeyDecoderBrokenMouseReport : public ::testing::TestWithParam<mouse_case> {};

// The single "-1" stands for the whole swallowed report. In "0;5a;3M" the letter a is the ending
// byte, so ";3M" is typing. The X10 form has no ending byte: three bytes after the M are swallowed
// whatever they are, even when they are Esc, [ and <. The bytes are fed as listed, with no x
// added, because some cases must end unfinished.
TEST_P(KeyDecoderBrokenMouseReport, SwallowedAndTypingGoesOn) {
    const mouse_case& c = GetParam();
    EXPECT_EQ(decode_whole(c.bytes), c.keys) << "whole";
    EXPECT_EQ(decode_bytewise(c.bytes, 3), c.keys) << "byte by byte";
}

INSTANTIATE_TEST_SUITE_P(KeyDecoderBrokenMouseReports, KeyDecoderBrokenMouseReport, ::testing::ValuesIn(kBrokenReports),
                         [](const ::testing::TestParamInfo<mouse_case>& info) {
                             return "case_" + std::to_string(info.index);
                         });

struct pause_case {
    const char* what;
    std::string before;  // bytes, then a pause longer than the delay
    bool taken_between;  // the keys asked for during the pause, or not until after it
    std::string after;
    words keys;
};

// The first bytes come at 0 and the rest at 200, far beyond the 25 ms delay. When nothing is asked
// for in between, old and new bytes lie in the buffer together, and the decoder must still split
// them at the pause: ";3M" arriving late is three typed characters, not the end of the report.
TEST(KeyDecoderMouse, AReportNeverFinishedIsGivenUpAtAPause) {
    const pause_case cases[] = {
        {"report", "\033[<0;12", true, "abc", {"-1", "a", "b", "c"}},
        {"report, asked after", "\033[<0;12", false, "abc", {"-1", "a", "b", "c"}},
        {"its rest too late", "\033[<0;12", false, ";3M", {"-1", ";", "3", "M"}},
        {"X10, asked after", "\033[M ", false, "ab", {"-1", "a", "b"}},
        {"a key's start, asked after", "\033[", false, "A", {"-1", "A"}},
        {"a character's start, asked after", "\xC3", false, "\xA9z", {"-1", "-1", "z"}},
        {"keys before it stay", "q\033[<0;1;1Mr\033[<6", false, "s", {"q", "press 0,0", "r", "-1", "s"}},
        {"it still ends a control string", "\033P1A\033[<0;", false, "q", {"-1", "-1", "q"}},
        {"a control string itself", "\033]0;ti", false, "q", {"-1", "q"}},
    };
    for (const pause_case& c : cases) {
        decoder f;
        f.feed(c.before, 0);
        f.take(0);
        if (c.taken_between) f.take(100);
        f.feed(c.after, 200);
        f.take(200);
        f.take(1000);
        EXPECT_EQ(f.out, c.keys) << c.what;
        // The words alone would not show bytes that stay held without giving a key.
        EXPECT_EQ(f.d.len, 0) << c.what;
    }
}

TEST(KeyDecoderMouse, GoesByTheSecondWayPrefix) {
    // Ctrl-F, a click, then 1: the click, then F1; the wheel refuses nothing.
    EXPECT_EQ(decode_whole("\006\033[<0;1;1M1"), (words{"press 0,0", std::to_string(function_key(1))}));
    // The a after the prefix selects modifier 3 for the digit to come, and that choice must
    // outlast both wheel events. The octal escape matters here: it ends after three digits, while
    // "\x06a" would read the a as part of the number.
    EXPECT_EQ(decode_whole("\006a\033[<64;1;1M\033[<65;1;1M2"),
              (words{"wheel-up 0,0", "wheel-down 0,0", std::to_string(function_key(2, 3))}));
}

// No time passes here, so the report must leave the buffer at once and not through the delay. A
// wait of -1 means there is nothing to wait for.
TEST(KeyDecoderMouse, AMoveWithNoButtonLeavesNothingToWaitFor) {
    decoder f;
    f.feed("\033[<35;5;5M", 0);
    f.take(0);
    EXPECT_TRUE(f.out.empty());
    EXPECT_EQ(f.d.len, 0);
    EXPECT_EQ(decoder_wait_ms(&f.d, &f.table, 0), -1);
}

TEST(KeyDecoderMouse, RandomReportsAmongTypingComeOutInOrder) {
    // Any report of the SGR form, with letters between, cut into reads of any
    // size that come within the delay: exactly those events and letters.
    std::mt19937 rng(1006);
    // Button codes without modifiers; 32 to 35 are buttons 0 to 3 with the motion bit. None has
    // the bits 4, 8 or 16 set, so the modifiers can be or-ed in freely: 34 with 4 and 16 gives 54,
    // which splits back into button 2, motion, shift and ctrl.
    const int buttons[] = {0, 1, 2, 3, 32, 33, 34, 35, 64, 65, 66, 67, 128, 129};
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        words expected;
        for (int part = 0; part < 6; ++part) {
            if (rng() % 3 == 0) {
                char letter = static_cast<char>('a' + rng() % 26);
                bytes += letter;
                expected.push_back(std::string(1, letter));
                continue;
            }
            int code = buttons[rng() % std::size(buttons)] | static_cast<int>(rng() % 8) * 4;
            int x = 1 + static_cast<int>(rng() % 500), y = 1 + static_cast<int>(rng() % 200);
            bool release = rng() % 2 == 0;
            bytes += "\033[<" + std::to_string(code) + ";" + std::to_string(x) + ";" + std::to_string(y) +
                     (release ? "m" : "M");
            // What the report stands for, spelt out from the xterm encoding.
            int button = code & ~(4 | 8 | 16 | 32);
            bool motion = (code & 32) != 0;
            bool wheel = button >= 64 && button < 128;
            // The bytes are already in the stream, so the decoder must consume such a report
            // silently between its neighbours.
            if ((wheel && release) || (motion && button == 3)) continue;  // no key
            mouse_event e{};
            e.row = y - 1;
            e.col = x - 1;
            e.shift = code & 4;
            e.alt = code & 8;
            e.ctrl = code & 16;
            e.button = button;
            // Button 3 without motion counts as a release even when the report ends in M.
            e.release = release || (button == 3 && !motion);
            e.motion = motion;
            // The wheel is tested first, then motion. A moving button 0 is a drag only while held;
            // with a final m it is MOUSE_OTHER, described as "other0-up".
            if (wheel)
                e.kind = button == 64 ? MOUSE_WHEEL_UP : button == 65 ? MOUSE_WHEEL_DOWN : MOUSE_OTHER;
            else if (motion)
                e.kind = button == 0 && !release ? MOUSE_DRAG : MOUSE_OTHER;
            else if (button == 0 || button == 3)
                e.kind = e.release ? MOUSE_LEFT_RELEASE : MOUSE_LEFT_PRESS;
            else
                e.kind = MOUSE_OTHER;
            expected.push_back(described(-SC_MOUSE, e));
        }
        decoder f;
        long now = 0;
        // Reads are 1 to 12 bytes, the last one clipped by substr, and the gaps 0 to 24 ms, so no
        // report is given up halfway.
        for (size_t at = 0; at < bytes.size();) {
            size_t n = 1 + rng() % 12;
            f.feed(bytes.substr(at, n), now);
            f.take(now);
            at += n;
            now += static_cast<long>(rng() % DELAY_MS);
        }
        f.take(now + 1000);
        // The seed is fixed, so a failing round comes up again on the next run of the same build.
        ASSERT_EQ(f.out, expected) << "round " << round;
    }
}

}  // namespace
