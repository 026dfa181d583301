// The key decoder's promises over any script of bytes and pauses: see
// key_decoder_checks.h.
#include "platform/key_decoder_checks.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "platform/key_decoder.h"

namespace {

// The built-in table, built once: building it costs more than most runs.
const key_table& builtin_table() {
    static const key_table table = [] {
        key_table t;
        build_key_table(&t, nullptr);
        return t;
    }();
    return table;
}

struct run {
    const key_table* table = &builtin_table();
    key_decoder d;
    long now = 0;
    std::string broken;
    void fail(const std::string& what) {
        if (broken.empty()) broken = what + " at " + std::to_string(now) + " ms";
    }
};

bool is_extended_key(int key) {
    static const int kOthers[] = {-1,           -SC_CTRL_2,    -SC_UP,        -SC_DOWN,       -SC_LEFT,
                                  -SC_RIGHT,    -SC_HOME,      -SC_END,       -SC_PGUP,       -SC_PGDN,
                                  -SC_INS,      -SC_DEL,       -SC_CTRL_LEFT, -SC_CTRL_RIGHT, -SC_CTRL_HOME,
                                  -SC_CTRL_END, -SC_CTRL_PGUP, -SC_CTRL_PGDN, -SC_UNDO,       -SC_REDO,
                                  -SC_MOUSE,    -SC_COPY,      -SC_CUT,       -SC_PASTE_CELLS, -SC_FIND,
                                  -SC_FIND_AGAIN};
    for (int k : kOthers)
        if (key == k) return true;
    for (int n = 1; n <= 10; ++n)
        for (int m = 0; m <= 3; ++m)
            if (key == function_key(n, m)) return true;
    return false;
}

bool sound_mouse_event(const mouse_event& e) {
    return e.kind >= MOUSE_LEFT_PRESS && e.kind <= MOUSE_OTHER && e.row >= 0 && e.row < 65535 && e.col >= 0 &&
           e.col < 65535 && e.button >= 0;
}

void check_state(run& r) {
    const key_decoder& d = r.d;
    if (d.len < 0 || d.len > DECODER_BUF_MAX) r.fail("buffer length " + std::to_string(d.len));
    if (decoder_room(&d) != DECODER_BUF_MAX - d.len) r.fail("room disagrees with the buffer");
}

// Every key there is now; each must be a key code.
std::vector<int> drain(run& r, long at) {
    std::vector<int> keys;
    for (int guard = 0; guard < 4 * DECODER_BUF_MAX; ++guard) {
        int key = decoder_next(&r.d, r.table, at);
        check_state(r);
        if (key == 0) return keys;
        if (!(key >= 1 && key <= 0xFF) && !is_extended_key(key)) r.fail("no key code: " + std::to_string(key));
        if (key == -SC_MOUSE && !sound_mouse_event(r.d.mouse)) r.fail("unsound mouse event");
        keys.push_back(key);
    }
    r.fail("keys without end");
    return keys;
}

// Once every key is taken, bytes are held only for a wait that ends within
// the delay (while more bytes wait in the input, until those come: the
// delay starts again then).
void check_wait(run& r) {
    long wait = decoder_wait_ms(&r.d, r.table, r.now);
    if (r.d.len == 0 && wait != -1) r.fail("waits holding nothing");
    const long shortest = r.d.more_waiting ? 0 : 1;
    if (r.d.len > 0 && (wait < shortest || wait > r.d.escape_delay_ms))
        r.fail("holds bytes with a wait of " + std::to_string(wait));
}

void feed(run& r, const std::string& bytes, bool more_waiting = false) {
    decoder_feed(&r.d, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()), r.now,
                 more_waiting);
    check_state(r);
}

// How late a program busy with a key (sounding a tone, say) takes the keys
// of a read while the next bytes wait in the input: far past any delay.
constexpr long BUSY_MS = 300;

// After a long pause: a letter comes out even when bytes held from before
// meet it in the buffer (unless a second-way prefix may take it); then
// nothing is held; a prefix still waiting is cancelled with Esc; then a
// letter and a mouse report come out as themselves.
void check_after_pause(run& r) {
    const bool prefix_may_take_it = r.d.prefix != 0 || std::memchr(r.d.buf, 0x06, r.d.len) != nullptr;
    r.now += 10000;
    feed(r, "q");
    std::vector<int> keys = drain(r, r.now);
    if (!prefix_may_take_it && (keys.empty() || keys.back() != 'q'))
        r.fail("a letter after a long pause, held bytes before it, did not come out");
    r.now += 10000;
    drain(r, r.now);
    if (r.d.len != 0) r.fail("bytes left after a long pause");
    if (decoder_wait_ms(&r.d, r.table, r.now) != -1) r.fail("waits after a long pause");
    if (r.d.prefix != 0) {
        feed(r, "\x1b");
        if (!drain(r, r.now + r.d.escape_delay_ms).empty()) r.fail("Esc after the prefix gave a key");
        if (r.d.prefix != 0) r.fail("Esc did not cancel the prefix");
    }
    r.now += 10000;
    feed(r, "q");
    if (drain(r, r.now) != std::vector<int>{'q'}) r.fail("a letter after a long pause did not come out");
    feed(r, "\x1b[<0;3;2M");
    const bool one_key = drain(r, r.now) == std::vector<int>{-SC_MOUSE};
    const bool press = r.d.mouse.kind == MOUSE_LEFT_PRESS && r.d.mouse.row == 1 && r.d.mouse.col == 2;
    if (!one_key || !press) r.fail("a mouse report after a pause went wrong");
}

// The script; busy: the program takes the keys of a read late while the
// next bytes wait in the input. The keys it took go to taken.
void play(run& r, const uint8_t* data, size_t size, bool busy, std::vector<int>* taken) {
    const int delay = size > 0 ? data[0] % 64 : 25;
    const bool take_after_each = size == 0 || (data[0] & 0x40) == 0;
    decoder_init(&r.d, delay);
    const long pauses[8] = {0, 1, 7, delay > 0 ? delay - 1 : 0, delay, delay + 1, 200, 5000};
    size_t at = size > 0 ? 1 : 0;
    while (at < size && r.broken.empty()) {
        const uint8_t record = data[at++];
        size_t n = record & 0x1F;
        if (n > size - at) n = size - at;
        r.now += pauses[record >> 5];
        // Bytes of the next record, with no pause before them, were already in the input.
        const size_t next = at + n;
        const bool more_waiting = n > 0 && next + 1 < size && (data[next] >> 5) == 0 && (data[next] & 0x1F) > 0;
        feed(r, std::string(reinterpret_cast<const char*>(data + at), n), more_waiting);
        at += n;
        if (!take_after_each && n > 0) continue;
        if (busy && more_waiting) r.now += BUSY_MS;
        const std::vector<int> keys = drain(r, r.now);
        taken->insert(taken->end(), keys.begin(), keys.end());
        check_wait(r);
    }
}

}  // namespace

std::string check_key_decoder(const uint8_t* data, size_t size) {
    run r;
    std::vector<int> taken_late;
    play(r, data, size, true, &taken_late);
    // Taken at once, the same keys: a late read of bytes that were waiting is no pause.
    run prompt;
    std::vector<int> taken_at_once;
    play(prompt, data, size, false, &taken_at_once);
    if (r.broken.empty() && prompt.broken.empty() && taken_late != taken_at_once)
        r.fail("keys taken late, with the bytes after them waiting, differ from keys taken at once");
    if (r.broken.empty()) r.broken = prompt.broken;
    if (r.broken.empty()) check_after_pause(r);
    return r.broken;
}
