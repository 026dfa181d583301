// Key reader with push-back.
#include "keys.h"

#include "platform/devices.h"

int pending_key = 0;

int read_key() {
    int key = pending_key;
    if (!key) key = platform.keyboard->read_key();
    pending_key = 0;
    platform.keyboard->flush();
    return key;
}
