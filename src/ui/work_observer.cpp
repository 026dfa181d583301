// The editor's watch over long work: see work_observer.h.
#include "work_observer.h"

#include "platform/devices.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/keys.h"

// Gives layout work three functions to call while it runs: one takes a waiting key without
// blocking, one refreshes the view, one tells the time.
int waiting_key() {
    if (!ed.pending_key && !platform.keyboard->key_waiting()) return 0;
    return read_key();
}

// Counts from midnight, so the value drops from 86399 to 0 there.
static long clock_seconds() {
    int h = 0, m = 0, s = 0;
    platform.clock->now(&h, &m, &s);
    return h * 3600L + m * 60L + s;
}

layout_observer editor_observer() { return {waiting_key, refresh_view, clock_seconds}; }
