// Make Pretty: a chart tidied automatically. The layout stages
// (layout_stages.h, each applying one rule of layout/rules/) run in cycles,
// with the chart's own settings, until nothing changes.
#pragma once

#include "chart/chart.h"
#include "layout/engine/layout_work.h"

// Time limit of the repetition, in seconds of the time of day.
enum { LAYOUT_TIME_LIMIT = 900 };

// The layout work of a run on its chart, watched by its observer: box
// scan, text justification if asked, then layout cycles until one changes
// nothing or the time limit has passed. 1 ran to its end, 0 stopped by the
// observer (the chart stays as far as it got). The cycles it started and
// how it ended are left in the run.
int layout_chart(layout_work& w);

// What a run of the layout did.
struct layout_run {
    int ran_to_end = 0;  // 0: stopped by the observer
    int cycles = 0;
    layout_end end = layout_end::stopped;
    int boxes = 0;  // in the box table at the end
};

// Make Pretty on a chart value: the layout work with the chart's settings,
// watched by the observer (none: it runs to its end).
layout_run make_pretty_chart(chart& c, const layout_observer& observer = {}, const layout_checks& checks = {});
