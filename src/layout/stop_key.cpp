// The layout's observer: see stop_key.h.
#include "stop_key.h"

#include <chrono>
#include <optional>

namespace {
layout_observer current;

// The work asks far more often than a key can come: after an answer of no
// key the observer is asked again only once a millisecond has passed. After
// a key (or a new observer) it is asked at once, so that a key typed ahead
// still stops the work before it does anything.
using poll_clock = std::chrono::steady_clock;
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(1);
std::optional<poll_clock::time_point> last_quiet_poll;
}  // namespace

layout_observer_scope::layout_observer_scope(const layout_observer& observer) : previous_(current) {
    current = observer;
    last_quiet_poll.reset();
}

layout_observer_scope::~layout_observer_scope() {
    current = previous_;
    last_quiet_poll.reset();
}

int stop_requested() {
    if (!current.stop) return 0;
    const poll_clock::time_point now = poll_clock::now();
    if (last_quiet_poll && now - *last_quiet_poll < POLL_INTERVAL) return 0;
    const int key = current.stop();
    if (key)
        last_quiet_poll.reset();
    else
        last_quiet_poll = now;
    return key;
}

void stop_check_at_once() { last_quiet_poll.reset(); }

void redraw_chart() {
    if (current.show) current.show();
}

long layout_seconds_of_day() {
    if (current.seconds_of_day) return current.seconds_of_day();
    using namespace std::chrono;
    return static_cast<long>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count() % 86400);
}
