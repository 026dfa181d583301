// The paste scanner's promises over any script of reads and pauses: see
// paste_scanner_checks.h. The expected events come from a plain scan of the
// whole input written here, not from the scanner's own way of holding bytes.
#include "platform/paste_scanner_checks.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paste_scanner.h"

namespace {

const std::string kStart = "\x1b[200~";
const std::string kEnd = "\x1b[201~";
constexpr size_t kMarker = 6;

// One call of feed: the input up to `end`, then maybe a pause.
struct read_step {
    size_t end;
    bool more_waiting;
    bool pause_after;
};

struct script {
    std::string input;
    std::vector<read_step> reads;
};

void add_piece(script& s, const std::string& bytes, uint8_t record) {
    const bool more_waiting = (record & 0x20) != 0;
    const bool pause_after = (record & 0x40) != 0;
    if ((record & 0x80) == 0 || bytes.empty()) {
        s.input += bytes;
        s.reads.push_back({s.input.size(), more_waiting, pause_after});
        return;
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
        s.input += bytes[i];
        const bool last = i + 1 == bytes.size();
        s.reads.push_back({s.input.size(), last ? more_waiting : true, last && pause_after});
    }
}

script read_script(const uint8_t* data, size_t size) {
    script s;
    bool long_piece = size > 0 && data[0] == PASTE_SCRIPT_LONG;
    size_t at = size > 0 ? 1 : 0;
    while (at < size) {
        const uint8_t record = data[at++];
        const size_t n = std::min<size_t>(record & 0x1F, size - at);
        std::string bytes(reinterpret_cast<const char*>(data + at), n);
        at += n;
        if (long_piece && n == 1) {
            // Repeated past the longest paste kept, so that a paste can outgrow it.
            bytes.assign(paste_scanner::PASTE_MAX + 1, bytes[0]);
            long_piece = false;
        }
        add_piece(s, bytes, record);
    }
    return s;
}

// Where the pauses fall: a pause after a read, and one at the end.
std::vector<size_t> pause_points(const script& s) {
    std::vector<size_t> points;
    for (const read_step& r : s.reads)
        if (r.pause_after) points.push_back(r.end);
    points.push_back(s.input.size());
    return points;
}

// An Esc ending a read fed without more_waiting: outside a paste it is the
// Esc key, so it cannot begin a marker.
std::vector<bool> lone_escapes(const script& s) {
    std::vector<bool> lone(s.input.size(), false);
    size_t segment_start = 0;
    for (const read_step& r : s.reads) {
        if (!r.more_waiting && r.end > segment_start && s.input[r.end - 1] == '\x1b') lone[r.end - 1] = true;
        if (r.pause_after) segment_start = r.end;
    }
    return lone;
}

enum class role : uint8_t { byte, marker, text };

struct model_paste {
    bool ended_by_marker;
    size_t closed_at;  // after its end marker, or the pause that gave it out
    size_t segment;
};

// The plain scan: between pauses, the first start marker (not at a lone
// Esc) opens a paste, the first end marker after it closes it, and a pause
// closes a paste still open.
struct model {
    std::vector<role> roles;           // each input byte's part
    std::vector<bool> inside_after;    // a paste open after that many bytes (within their segment)
    std::vector<size_t> bytes_before;  // how many of the first k bytes pass as bytes
    std::vector<paste_event> events;
    std::vector<model_paste> pastes;
};

void append_bytes(std::vector<paste_event>& events, const std::string& bytes) {
    if (bytes.empty()) return;
    if (!events.empty() && !events.back().paste)
        events.back().bytes += bytes;
    else
        events.push_back({false, bytes});
}

size_t find_marker(std::string_view segment, const std::string& marker, size_t from, const std::vector<bool>* lone) {
    for (size_t at = segment.find(marker, from); at != std::string_view::npos; at = segment.find(marker, at + 1))
        if (lone == nullptr || !(*lone)[at]) return at;
    return std::string_view::npos;
}

void mark(model& m, size_t from, size_t to, role r, bool inside) {
    for (size_t q = from; q < to; ++q) {
        m.roles[q] = r;
        m.inside_after[q + 1] = inside;
    }
}

void scan_segment(model& m, const std::string& input, size_t a, size_t b, size_t segment,
                  const std::vector<bool>& lone) {
    const std::string_view view(input.data(), b);
    size_t i = a;
    while (i < b) {
        const size_t start = find_marker(view, kStart, i, &lone);
        const size_t bytes_end = start == std::string_view::npos ? b : start;
        mark(m, i, bytes_end, role::byte, false);
        append_bytes(m.events, input.substr(i, bytes_end - i));
        if (start == std::string_view::npos) return;
        mark(m, start, start + kMarker, role::marker, false);
        m.inside_after[start + kMarker] = true;
        i = start + kMarker;
        const size_t end = find_marker(view, kEnd, i, nullptr);
        const size_t text_end = end == std::string_view::npos ? b : end;
        mark(m, i, text_end, role::text, true);
        m.events.push_back({true, input.substr(i, std::min(text_end - i, paste_scanner::PASTE_MAX))});
        if (end == std::string_view::npos) {
            m.pastes.push_back({false, b, segment});
            return;
        }
        mark(m, end, end + kMarker, role::marker, true);
        m.inside_after[end + kMarker] = false;
        i = end + kMarker;
        m.pastes.push_back({true, i, segment});
    }
}

model scan(const std::string& input, const std::vector<size_t>& pauses, const std::vector<bool>& lone) {
    model m;
    m.roles.assign(input.size(), role::byte);
    m.inside_after.assign(input.size() + 1, false);
    size_t a = 0;
    for (size_t s = 0; s < pauses.size(); ++s) {
        scan_segment(m, input, a, pauses[s], s, lone);
        a = pauses[s];
    }
    m.bytes_before.assign(input.size() + 1, 0);
    for (size_t q = 0; q < input.size(); ++q) m.bytes_before[q + 1] = m.bytes_before[q] + (m.roles[q] == role::byte);
    return m;
}

std::vector<paste_event> merged(const std::vector<paste_event>& events) {
    std::vector<paste_event> out;
    for (const paste_event& e : events)
        if (e.paste)
            out.push_back(e);
        else
            append_bytes(out, e.bytes);
    return out;
}

bool same_events(const std::vector<paste_event>& a, const std::vector<paste_event>& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k].paste != b[k].paste || a[k].bytes != b[k].bytes) return false;
    return true;
}

struct run {
    const script& s;
    const model& m;
    const std::vector<bool>& lone;
    std::vector<bool> lone_by_now;  // the lone Escs of the reads so far
    paste_scanner scanner;
    std::vector<paste_event> out;
    size_t segment = 0;
    size_t segment_start = 0;
    size_t pastes_closed = 0;  // the model's pastes due by now
    std::string broken;
    run(const script& s_, const model& m_, const std::vector<bool>& lone_)
        : s(s_), m(m_), lone(lone_), lone_by_now(lone_.size(), false) {}
    void fail(const std::string& what, size_t at) {
        if (broken.empty()) broken = what + " after " + std::to_string(at) + " bytes";
    }
};

// The length of a cut start of the marker ending the bytes so far, which
// the scanner may hold outside a paste.
size_t held_start(const run& r, size_t p) {
    for (size_t k = kMarker - 1; k >= 1; --k) {
        if (k > p - r.segment_start) continue;
        const size_t q = p - k;
        if (!r.lone_by_now[q] && r.s.input.compare(q, k, kStart, 0, k) == 0) return k;
    }
    return 0;
}

// The model's pastes given out by now: those whose end marker has come, and
// those closed by a pause already made.
void count_pastes_due(run& r, size_t p) {
    while (r.pastes_closed < r.m.pastes.size()) {
        const model_paste& next = r.m.pastes[r.pastes_closed];
        if (next.ended_by_marker ? next.closed_at > p : next.segment >= r.segment) break;
        ++r.pastes_closed;
    }
}

void check_after_read(run& r, size_t p, bool more_waiting) {
    if (!more_waiting && p > 0 && r.lone[p - 1]) r.lone_by_now[p - 1] = true;
    const bool inside = p > r.segment_start && r.m.inside_after[p];
    if (r.scanner.inside() != inside) r.fail(inside ? "a paste open, not seen" : "a paste seen, none open", p);
    const size_t held = inside ? 0 : held_start(r, p);
    if (r.scanner.holding() != (inside || held > 0)) r.fail("holding() wrong", p);
    size_t bytes_out = 0;
    size_t pastes_out = 0;
    for (const paste_event& e : r.out)
        if (e.paste)
            ++pastes_out;
        else
            bytes_out += e.bytes.size();
    if (bytes_out != r.m.bytes_before[p - held]) r.fail("bytes held back or given early", p);
    count_pastes_due(r, p);
    if (pastes_out != r.pastes_closed) r.fail("pastes held back or given early", p);
}

void pause(run& r, size_t p) {
    r.scanner.flush(r.out);
    if (r.scanner.holding() || r.scanner.inside()) r.fail("holds bytes after a pause", p);
    ++r.segment;
    r.segment_start = p;
}

// The script's reads and pauses, checked after each.
void feed_reads(run& r) {
    size_t at = 0;
    for (const read_step& step : r.s.reads) {
        r.scanner.feed(reinterpret_cast<const uint8_t*>(r.s.input.data() + at), step.end - at, r.out,
                       step.more_waiting);
        at = step.end;
        check_after_read(r, at, step.more_waiting);
        if (step.pause_after) pause(r, at);
        if (!r.broken.empty()) return;
    }
    pause(r, at);
    count_pastes_due(r, at);
    if (r.pastes_closed != r.m.pastes.size()) r.fail("a paste not given out at the last pause", at);
}

// The same bytes fed whole between the pauses.
std::vector<paste_event> fed_whole(const std::string& input, const std::vector<size_t>& pauses) {
    paste_scanner scanner;
    std::vector<paste_event> out;
    size_t at = 0;
    for (size_t p : pauses) {
        scanner.feed(reinterpret_cast<const uint8_t*>(input.data() + at), p - at, out);
        scanner.flush(out);
        at = p;
    }
    return out;
}

// The events put back together give the input: each paste its markers
// (the end one unless a pause closed it) around its text.
std::string check_nothing_lost(const std::string& input, const std::vector<size_t>& pauses,
                               const std::vector<paste_event>& events) {
    size_t c = 0;
    for (const paste_event& e : events) {
        if (!e.paste) {
            if (input.compare(c, e.bytes.size(), e.bytes) != 0)
                return "bytes not from the input at " + std::to_string(c);
            c += e.bytes.size();
            continue;
        }
        if (input.compare(c, kMarker, kStart) != 0) return "a paste without its start at " + std::to_string(c);
        c += kMarker;
        if (e.bytes.size() > paste_scanner::PASTE_MAX) return "a paste longer than the most kept";
        if (input.compare(c, e.bytes.size(), e.bytes) != 0)
            return "a paste's text not from the input at " + std::to_string(c);
        c += e.bytes.size();
        const size_t next_pause = *std::lower_bound(pauses.begin(), pauses.end(), c);
        if (e.bytes.size() == paste_scanner::PASTE_MAX) {
            // Its text may go on past what was kept, up to its end or a pause.
            const size_t end = std::string_view(input.data(), next_pause).find(kEnd, c);
            c = end == std::string_view::npos ? next_pause : end + kMarker;
        } else if (c != next_pause) {
            if (c + kMarker > next_pause || input.compare(c, kMarker, kEnd) != 0)
                return "a paste ended with neither its end nor a pause at " + std::to_string(c);
            c += kMarker;
        }
    }
    return c == input.size() ? "" : "input lost from " + std::to_string(c);
}

size_t line_breaks(const std::string& text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++n;
    return n;
}

bool ascii_only(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

std::string check_codes(const std::string& text) {
    const std::vector<uint8_t> codes = paste_codes(text);
    if (codes.size() > text.size()) return "more codes than bytes";
    if (!std::all_of(codes.begin(), codes.end(), [](uint8_t c) { return c == 0x0D || c >= 0x20; }))
        return "a control code typed";
    if (static_cast<size_t>(std::count(codes.begin(), codes.end(), 0x0D)) != line_breaks(text))
        return "Enter not once per line break";
    if (ascii_only(text)) {
        // Printable characters as themselves, line breaks as Enter, other controls left out.
        std::vector<uint8_t> expected;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
                expected.push_back(0x0D);
            else if (c >= 0x20 && c < 0x7F)
                expected.push_back(static_cast<uint8_t>(c));
        }
        if (codes != expected) return "plain text not typed as itself";
    }
    return "";
}

}  // namespace

std::string check_paste_scanner(const uint8_t* data, size_t size) {
    const script s = read_script(data, size);
    const std::vector<size_t> pauses = pause_points(s);
    const std::vector<bool> lone = lone_escapes(s);
    const model expected = scan(s.input, pauses, lone);
    run r(s, expected, lone);
    feed_reads(r);
    if (!r.broken.empty()) return r.broken;
    if (!same_events(merged(r.out), expected.events)) return "events differ from the plain scan";
    // A script past the longest paste is checked once only: each pass over a megabyte is slow.
    const bool long_script = s.input.size() > paste_scanner::PASTE_MAX;
    if (!long_script) {
        const model whole = scan(s.input, pauses, std::vector<bool>(s.input.size(), false));
        if (!same_events(merged(fed_whole(s.input, pauses)), whole.events)) return "fed whole, events differ";
    }
    std::string broken = check_nothing_lost(s.input, pauses, r.out);
    if (!broken.empty()) return broken;
    for (const paste_event& e : r.out)
        if (e.paste && !(broken = check_codes(e.bytes)).empty()) return broken;
    return long_script ? "" : check_codes(s.input);
}
