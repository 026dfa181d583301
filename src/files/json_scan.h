// A small strict JSON parser (RFC 8259) that tells what it reads as events
// instead of building a tree of values: the reader keeps what it wants, so
// hostile text costs no memory beyond that, and nesting is bounded so that
// it cannot overflow the stack.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Arrays and objects may nest this deep, the top value at depth 1: room for
// twice as many levels of boxes as any chart holds, with their lines of text.
enum { JSON_DEPTH_MAX = 100 };

// Where a token starts, for messages: line and column from 1 (columns in
// bytes; lines end at LF, CR LF or a CR alone).
struct json_place {
    int line = 1;
    size_t column = 1;
};

std::string place_text(const json_place& at);  // "line 3, column 14"

enum class json_scalar { string, number, literal };

// What the parser tells, in the order of the text. Each returns false to
// stop the parse with what is wrong, which the parser puts after the place.
class json_events {
public:
    virtual ~json_events() = default;
    virtual bool begin_object(const json_place& at, std::string& what) = 0;
    virtual bool key(std::string_view name, const json_place& at, std::string& what) = 0;
    virtual bool end_object(std::string& what) = 0;
    virtual bool begin_array(const json_place& at, std::string& what) = 0;
    virtual bool end_array(std::string& what) = 0;
    // A string (its text, UTF-8, escapes undone), a number as written, or
    // true, false or null.
    virtual bool scalar(json_scalar kind, std::string_view text, const json_place& at, std::string& what) = 0;
};

// Parses the text, one value between blanks (a byte order mark at the start
// is skipped), telling events as it goes. false with "line L, column C:
// what" for text that is not JSON (a string not closed, a control character
// or a bad escape in one, a surrogate without its pair, bytes that are not
// UTF-8, a bad number, a missing comma or colon, text after the value),
// nesting deeper than JSON_DEPTH_MAX, or an event's own fault.
bool scan_json(std::string_view text, json_events& events, std::string& error);
