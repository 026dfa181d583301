// The JSON parser (files/json_scan.h): the events it tells for values of
// every kind, strings with their escapes and surrogate pairs, numbers as
// the grammar has them, and each fault at its line and column.
#include "files/json_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The events as a line of words: { key: } [ ] s:"text" n:12 l:true, each
// with its place where it has one.
class recorder : public json_events {
public:
    // The words told so far, with one space between them. It is never reset, so each parse needs a
    // recorder of its own.
    std::string seen;
    // Off by default, so that cases about values need not spell out a place for each token.
    bool places = false;
    // Like the other events here it leaves the error string alone, because a recorder never
    // refuses. Returning true lets the parse go on.
    bool begin_object(const json_place& at, std::string&) override { return put("{" + place(at)); }
    bool key(std::string_view name, const json_place& at, std::string&) override {
        return put("k:" + std::string(name) + place(at));
    }
    bool end_object(std::string&) override { return put("}"); }
    bool begin_array(const json_place& at, std::string&) override { return put("[" + place(at)); }
    bool end_array(std::string&) override { return put("]"); }
    // The text of a number arrives as it was written, so "2.50" and "4E+2" keep their form. The
    // text of a string arrives with its escapes already resolved and without its quotes.
    bool scalar(json_scalar kind, std::string_view text, const json_place& at, std::string&) override {
        const char* tag = kind == json_scalar::string ? "s:" : kind == json_scalar::number ? "n:" : "l:";
        return put(tag + std::string(text) + place(at));
    }

private:
    std::string place(const json_place& at) const {
        return places ? "@" + std::to_string(at.line) + "." + std::to_string(at.column) : "";
    }
    // Returns true in every case, so an event can record its word and tell the parser to go on in
    // one statement.
    bool put(const std::string& word) {
        seen += (seen.empty() ? "" : " ") + word;
        return true;
    }
};

// Gives the events or, when the parse fails, only the message after "refused: ". Events told
// before the fault are dropped, so the fault cases compare nothing but the message.
std::string events_of(const std::string& text, bool places = false) {
    recorder r;
    r.places = places;
    std::string error;
    if (!scan_json(text, r, error)) return "refused: " + error;
    return r.seen;
}

TEST(JsonScan, ValuesOfEveryKind) {
    const struct {
        std::string text, events;
    } cases[] = {
        {"[]", "[ ]"},
        {" {} ", "{ }"},
        {"[1, -0, 2.50, -3e7, 4E+2, 0.5e-3]", "[ n:1 n:-0 n:2.50 n:-3e7 n:4E+2 n:0.5e-3 ]"},
        {"[true,false,null]", "[ l:true l:false l:null ]"},
        {"{\"a\":[{\"b\":\"c\"}],\"d\":{}}", "{ k:a [ { k:b s:c } ] k:d { } }"},
        {"\"alone\"", "s:alone"},
        {"7", "n:7"},
        {"\xEF\xBB\xBF[\"after a byte order mark\"]", "[ s:after a byte order mark ]"},
        {"\r\n\t[ \"x\" ,\n\"y\" ]\r\n", "[ s:x s:y ]"},
    };
    for (const auto& c : cases) EXPECT_EQ(events_of(c.text), c.events) << c.text;
}

TEST(JsonScan, StringsWithTheirEscapes) {
    const struct {
        std::string text, events;
    } cases[] = {
        {R"(["a\"b\\c\/d"])", "[ s:a\"b\\c/d ]"},      {R"(["\b\f\n\r\t"])", "[ s:\b\f\n\r\t ]"},
        {R"(["\u0041\u00e9\u20AC"])", "[ s:Aé€ ]"},    {R"(["\ud83d\ude00"])", "[ s:\xF0\x9F\x98\x80 ]"},
        {R"(["\u0000"])", std::string("[ s:\0 ]", 7)}, {"[\"José Núñez ─ 😀\"]", "[ s:José Núñez ─ 😀 ]"},
        {R"({"k\u0031":1})", "{ k:k1 n:1 }"},
    };
    for (const auto& c : cases) EXPECT_EQ(events_of(c.text), c.events) << c.text;
}

TEST(JsonScan, EventsComeWithTheirPlaces) {
    EXPECT_EQ(events_of("[\n  {\"text\": [\"A\"]},\r\n\r  7]", true),
              "[@1.1 {@2.3 k:text@2.4 [@2.12 s:A@2.13 ] } n:7@4.3 ]");
    // The byte order mark takes no column: the blank is column 1 and the bracket column 2.
    EXPECT_EQ(events_of("\xEF\xBB\xBF [1]", true), "[@1.2 n:1@1.3 ]");
}

TEST(JsonScan, FaultsAreToldAtTheirPlaces) {
    const struct {
        std::string text, error;
    } cases[] = {
        {"", "line 1, column 1: a value was expected, and the text ends"},
        {"[1,]",
         "line 1, column 4: a value was expected: an object, an array, a string, a number, true, false or null"},
        {"[1 2]", "line 1, column 4: ',' or ']' was expected"},
        {"[1", "line 1, column 3: ',' or ']' was expected"},
        {"{\"a\" 1}", "line 1, column 6: ':' was expected after the key"},
        {"{\"a\":1,}", "line 1, column 8: a key in double quotes was expected"},
        {"{a:1}", "line 1, column 2: a key in double quotes was expected"},
        {"{\"a\":1 \"b\":2}", "line 1, column 8: ',' or '}' was expected"},
        {"[1]\n[2]", "line 2, column 1: text after the end of the JSON value"},
        {"[tru]",
         "line 1, column 2: a value was expected: an object, an array, a string, a number, true, false or null"},
        {"[01]", "line 1, column 3: a number goes on after its end (a leading zero?)"},
        {"[1.]", "line 1, column 4: a digit was expected after the decimal point"},
        {"[-]", "line 1, column 3: a digit was expected in the number"},
        {"[1e+]", "line 1, column 5: a digit was expected in the exponent"},
        {"[.5]",
         "line 1, column 2: a value was expected: an object, an array, a string, a number, true, false or null"},
        {"[\"abc", "line 1, column 6: the string is not closed"},
        {"[\"a\nb\"]", "line 1, column 4: a control character in a string (\\n, \\t or \\u00XX writes one)"},
        {"[\"a\\x\"]", "line 1, column 5: an unknown escape \\x"},
        {"[\"\\u12G4\"]", "line 1, column 4: \\u needs four hex digits"},
        {"[\"\\u12", "line 1, column 4: \\u needs four hex digits"},
        {"[\"\\ud83d\"]", "line 1, column 9: a high surrogate \\u without the low one after it"},
        {"[\"\\ud83d\\u0041\"]", "line 1, column 15: a high surrogate \\u without the low one after it"},
        {"[\"\\ude00\"]", "line 1, column 9: a low surrogate \\u without the high one before it"},
        {"[\"\xFF\"]", "line 1, column 3: the text is not UTF-8"},
        {"[\"\xC0\xAF\"]", "line 1, column 3: the text is not UTF-8"},
        {"[\"\xE0\x80\xAF\"]", "line 1, column 3: the text is not UTF-8"},
        {"[\"\xED\xA0\x80\"]", "line 1, column 3: the text is not UTF-8"},
        {"[\"\xF4\x90\x80\x80\"]", "line 1, column 3: the text is not UTF-8"},
        {"[\"\xE2\x82\"]", "line 1, column 3: the text is not UTF-8"},
        {"\n\n  [\n   }",
         "line 4, column 4: a value was expected: an object, an array, a string, a number, true, false or null"},
    };
    for (const auto& c : cases) EXPECT_EQ(events_of(c.text), "refused: " + c.error) << c.text;
}

TEST(JsonScan, NestingIsBoundedWhateverTheText) {
    // Openings and as many closings, so that only the depth can be at fault.
    auto nested = [](int depth) {
        return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
    };
    EXPECT_EQ(events_of(nested(JSON_DEPTH_MAX)).substr(0, 3), "[ [");
    EXPECT_EQ(events_of(nested(JSON_DEPTH_MAX + 1)),
              "refused: line 1, column 101: nested deeper than 100 arrays and objects");
    // A megabyte of openings is refused at the limit, not by the stack.
    EXPECT_EQ(events_of(std::string(1 << 20, '[')),
              "refused: line 1, column 101: nested deeper than 100 arrays and objects");
    // An object must have a key before anything can nest in it, so the second brace is refused as
    // a missing key long before the depth counts.
    EXPECT_EQ(events_of(std::string(1 << 20, '{')), "refused: line 1, column 2: a key in double quotes was expected");
    std::string objects;
    // Each opening is five characters. A hundred of them fill columns 1 to 500, and the one too
    // many stands at 501. Nothing is closed, which does not matter because the limit is met first.
    for (int k = 0; k < 200000; ++k) objects += "{\"a\":";
    EXPECT_EQ(events_of(objects), "refused: line 1, column 501: nested deeper than 100 arrays and objects");
}

// A fault an event tells stops the parse, after the place of its token.
class refuser : public recorder {
public:
    // Only scalars can be refused; the other events still come from recorder. The words put in
    // what become the message, and the parser sets the place before them.
    bool scalar(json_scalar, std::string_view text, const json_place&, std::string& what) override {
        if (text != "bad") return true;
        what = "bad is not wanted";
        return false;
    }
};

TEST(JsonScan, AnEventsFaultStopsTheParseAtItsToken) {
    refuser r;
    std::string error;
    // The array is left open on purpose. Had the parse gone on after "bad", the error would be
    // about the missing bracket instead.
    EXPECT_FALSE(scan_json("[\"ok\",\n  \"bad\", \"never\"", r, error));
    EXPECT_EQ(error, "line 2, column 3: bad is not wanted");
}

}  // namespace
