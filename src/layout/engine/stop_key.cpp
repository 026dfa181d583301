// The layout's observer: see stop_key.h.
#include "layout/engine/stop_key.h"

namespace {
using poll_clock = std::chrono::steady_clock;
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(1);
}  // namespace

int stop_requested(layout_watch& watch) {
    if (!watch.observer.stop) return 0;
    const poll_clock::time_point now = poll_clock::now();
    // After a quiet poll at 5.0 ms, a call at 5.9 returns 0 unasked and one at 6.0 asks; an empty
    // last_quiet_poll always asks.
    if (watch.last_quiet_poll && now - *watch.last_quiet_poll < POLL_INTERVAL) return 0;
    const int key = watch.observer.stop();
    if (key)
        watch.last_quiet_poll.reset();
    else
        watch.last_quiet_poll = now;
    return key;
}

void stop_check_at_once(layout_watch& watch) { watch.last_quiet_poll.reset(); }

void redraw_chart(const layout_watch& watch) {
    if (watch.observer.show) watch.observer.show();
}

long layout_seconds_of_day(const layout_watch& watch) {
    if (watch.observer.seconds_of_day) return watch.observer.seconds_of_day();
    using namespace std::chrono;
    // The remainder drops whole days, so 90000 gives 3600; it restarts at 0 after 86399, so a
    // later reading can be smaller than an earlier one.
    return static_cast<long>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count() % 86400);
}
