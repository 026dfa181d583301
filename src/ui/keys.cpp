// Key reader with push-back: see keys.h.
#include "keys.h"

#include "platform/devices.h"
#include "platform/key_codes.h"
#include "ui/editor.h"
#include "ui/system.h"

int read_text_key() {
    for (;;) {
        int key = ed.pending_key;
        if (!key) key = platform.keyboard->read_key();
        ed.pending_key = 0;
        // Only the chart and the menus take the mouse.
        if (key != -SC_MOUSE || platform.keyboard->closed()) return key;
    }
}

int read_answer_key() {
    platform.keyboard->flush();
    return read_key();
}

void refuse_paste() {
    platform.keyboard->take_paste();
    error_tone(ERROR_TONE);
}

int read_key() {
    for (;;) {
        const int key = read_text_key();
        if (key != -SC_PASTE || platform.keyboard->closed()) return key;
        refuse_paste();
    }
}
