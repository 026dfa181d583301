// Make Pretty (F7): the settings are asked for, the chart is copied to the
// first temporary copy, the layout runs with a key to stop it and the chart
// window showing its progress, and the user keeps the result or gets the
// old chart back (keep_or_cancel.h).
#pragma once

#include "chart/chart.h"
#include "layout/engine/make_pretty.h"

// c is the editor's chart.
void make_pretty(chart& c);
// What the layout of the last Make Pretty did: its cycles and how it ended
// (nothing when it did not run).
const layout_run& last_make_pretty_run();
