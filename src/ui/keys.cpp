// Key reader with push-back.
#include "keys.h"

#include "platform/devices.h"
#include "ui/editor.h"

int read_key() {
    int key = ed.pending_key;
    if (!key) key = platform.keyboard->read_key();
    ed.pending_key = 0;
    platform.keyboard->flush();
    return key;
}
