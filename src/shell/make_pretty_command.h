// Make Pretty (F7): the settings are asked for, the chart is copied to the
// first temporary copy, the layout runs with a key to stop it and the chart
// window showing its progress, and the user keeps the result or gets the
// old chart back (keep_or_cancel.h).
#pragma once

struct chart;

// c is the editor's chart.
void make_pretty(chart& c);
