// What long layout work asks of whoever runs it: whether to stop now, to
// show the chart as far as the work got, and the time of day for its time
// limit. The editor answers with a key waiting, the chart window drawn again
// and its clock; a program without a screen gives no observer, and the work
// then never stops early, shows nothing and times itself by the system clock.
#pragma once
#include <chrono>
#include <functional>
#include <optional>

struct layout_observer {
    std::function<int()> stop;             // a key code when the work is to stop, else 0
    std::function<void()> show;            // the chart drawn as it is now
    std::function<long()> seconds_of_day;  // the time of day in seconds
};

// A run's observer and when it was last asked in vain. The work asks far
// more often than a key can come: after an answer of no key the observer is
// asked again only once a millisecond has passed. After a key (or at the
// start of each stage) it is asked at once, so that a key typed ahead still
// stops the work before it does anything.
struct layout_watch {
    layout_observer observer;
    std::optional<std::chrono::steady_clock::time_point> last_quiet_poll;
};

// The observer's answer, or 0 when it has no stop. After an answer of 0
// the observer is asked again only once a millisecond has passed (0 till
// then); after a key at once.
int stop_requested(layout_watch& watch);
// Each stage and scan begins with this: its first stop_requested asks at
// once, so that a key typed ahead stops it before it changes anything.
void stop_check_at_once(layout_watch& watch);
// The chart shown as far as the work got.
void redraw_chart(const layout_watch& watch);
// The time of day in seconds, 0 to 86399.
long layout_seconds_of_day(const layout_watch& watch);
