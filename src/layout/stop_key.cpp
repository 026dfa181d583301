// The layout's observer: see stop_key.h.
#include "stop_key.h"

#include <chrono>

namespace {
layout_observer current;
}

layout_observer_scope::layout_observer_scope(const layout_observer& observer) : previous_(current) {
    current = observer;
}

layout_observer_scope::~layout_observer_scope() { current = previous_; }

int stop_requested() { return current.stop ? current.stop() : 0; }

void redraw_chart() {
    if (current.show) current.show();
}

long layout_seconds_of_day() {
    if (current.seconds_of_day) return current.seconds_of_day();
    using namespace std::chrono;
    return static_cast<long>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count() % 86400);
}
