// The stop key: see stop_key.h.
#include "stop_key.h"

#include "platform/devices.h"
#include "ui/keys.h"

int stop_requested() {
    if (!pending_key && !platform.keyboard->key_waiting()) return 0;
    return read_key();
}
