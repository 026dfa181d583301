// What long layout work asks of whoever runs it: whether to stop now, to
// show the chart as far as the work got, and the time of day for its time
// limit. The editor answers with a key waiting, the chart window drawn again
// and its clock; a program without a screen installs nothing, and the work
// then never stops early, shows nothing and times itself by the system clock.
#pragma once

struct layout_observer {
    int (*stop)() = nullptr;             // a key code when the work is to stop, else 0
    void (*show)() = nullptr;            // the chart drawn as it is now
    long (*seconds_of_day)() = nullptr;  // the time of day in seconds
};

// Installs an observer until the scope ends, then gives back the one before.
class layout_observer_scope {
public:
    explicit layout_observer_scope(const layout_observer& observer);
    ~layout_observer_scope();
    layout_observer_scope(const layout_observer_scope&) = delete;
    layout_observer_scope& operator=(const layout_observer_scope&) = delete;

private:
    layout_observer previous_;
};

// The observer's answer, or 0 when none is installed. After an answer of 0
// the observer is asked again only once a millisecond has passed (0 till
// then); after a key, or with a new observer, at once.
int stop_requested();
// Each stage and scan begins with this: its first stop_requested asks at
// once, so that a key typed ahead stops it before it changes anything.
void stop_check_at_once();
// The chart shown as far as the work got.
void redraw_chart();
// The time of day in seconds, 0 to 86399.
long layout_seconds_of_day();
