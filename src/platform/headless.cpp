// Headless devices: see headless.h.
#include "headless.h"

#include "platform/devices.h"
#include "platform/key_codes.h"

// Resizes scripted before the next key happen when the program gets to them.
static void take_resizes(headless_keyboard& kb) {
    // A positive rows marks a resize. next moves on before text_screen_resize runs, so a redraw
    // that looks at the keyboard does not meet the same entry again.
    while (kb.next < kb.count && kb.keys[kb.next].rows > 0) {
        const scripted_key& k = kb.keys[kb.next++];
        text_screen_resize(k.rows, k.cols);
    }
}

int headless_keyboard::read_key() {
    take_resizes(*this);
    if (next < count) {
        const int key = keys[next++].key;
        if (key == -SC_PASTE && !pastes.empty()) {
            last_paste = pastes.front();
            pastes.pop_front();
        }
        if (key == -SC_MOUSE && !mice.empty()) {
            last_mouse = mice.front();
            mice.pop_front();
        }
        return key;
    }
    // The screen is copied before at_end runs, and ended is still 0 during that call. Later reads
    // skip both and return Esc.
    if (!ended) {
        screen_at_end = platform.screen;
        if (at_end) at_end();
    }
    ended = 1;
    return 0x1B;
}

int headless_keyboard::key_waiting() {
    take_resizes(*this);
    // Keys scripted without typed_ahead stay invisible to polling; only read_key delivers them.
    return next < count && keys[next].typed_ahead;
}

// Stops at the first entry not typed ahead, and a resize is one, so nothing scripted behind it is
// dropped.
void headless_keyboard::flush() {
    while (next < count && keys[next].typed_ahead) ++next;
}

void headless_speaker::sound(int frequency, int ticks) {
    // Tones beyond the array's end are dropped, with count staying at the maximum.
    if (count < HEADLESS_MAX_TONES) tones[count++] = {frequency, ticks};
}

void headless_install() {
    // Zeroing count and next empties the script; old entries remain in the array but are not read.
    platform.headless.keys.count = platform.headless.keys.next = platform.headless.keys.ended = 0;
    platform.headless.keys.at_end = nullptr;
    platform.headless.keys.pastes.clear();
    platform.headless.keys.last_paste.clear();
    platform.headless.keys.mice.clear();
    platform.headless.keys.last_mouse = mouse_event{};
    platform.headless.time = headless_clock{};
    platform.headless.sound.count = platform.headless.sound.bells = 0;
    platform.headless.clip.texts.clear();
    platform.keyboard = &platform.headless.keys;
    platform.clock = &platform.headless.time;
    platform.speaker = &platform.headless.sound;
    platform.clipboard = &platform.headless.clip;
}

static void push(int key, int ahead) {
    // rows and cols keep their default 0, which is how take_resizes tells a key from a resize.
    if (platform.headless.keys.count < HEADLESS_MAX_KEYS) platform.headless.keys.keys[platform.headless.keys.count++] = {key, ahead};
}

void headless_push_resize(int rows, int cols) {
    if (platform.headless.keys.count < HEADLESS_MAX_KEYS) platform.headless.keys.keys[platform.headless.keys.count++] = {0, 0, rows, cols};
}

void headless_push_key(int key) { push(key, 0); }
void headless_push_ahead(int key) { push(key, 1); }

void headless_push_paste(const std::string& text) {
    platform.headless.keys.pastes.push_back(text);
    push(-SC_PASTE, 0);
}

void headless_push_text(const char* text) {
    // The cast keeps bytes above 0x7F positive, since a negative key stands for a scan code.
    for (; *text; ++text) push(static_cast<unsigned char>(*text), 0);
}

void headless_push_mouse(const mouse_event& event) {
    if (platform.headless.keys.count >= HEADLESS_MAX_KEYS) return;  // no event without its key
    platform.headless.keys.mice.push_back(event);
    push(-SC_MOUSE, 0);
}

void headless_push_mouse(int kind, int row, int col) {
    mouse_event event{};
    event.kind = kind;
    event.row = row;
    event.col = col;
    event.button = kind == MOUSE_WHEEL_UP ? 64 : kind == MOUSE_WHEEL_DOWN ? 65 : 0;
    event.release = kind == MOUSE_LEFT_RELEASE;
    event.motion = kind == MOUSE_DRAG;
    headless_push_mouse(event);
}
