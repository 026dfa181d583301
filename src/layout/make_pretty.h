// Make Pretty (F7): the chart tidied automatically. The settings are asked
// for, the chart is copied to the first temporary copy, the layout stages
// run in cycles until nothing changes, and the user keeps the result or
// gets the old chart back.
#pragma once

// Time limit of the repetition, in seconds of the time of day.
enum { LAYOUT_TIME_LIMIT = 900 };

// The whole command, for F7.
void make_pretty();

// The layout work alone: box scan, text justification if asked, then layout
// cycles until one changes nothing or the time limit has passed. 1 ran to
// its end, 0 stopped by a key (the chart stays as far as it got).
int layout_chart();

// The cycles the last layout_chart started.
extern int layout_cycle_count;

// How the last layout_chart ended: a cycle changed nothing; the cycles came
// round to a chart they had made before (the layout ends on the least of
// those, so a second run ends there too); the time limit; a key.
enum class layout_end { settled, repeating, time_limit, stopped };
extern layout_end layout_last_end;

// Justifies the text of every box of the table with mp_justification,
// inside the box text margin. 1, or 0 when a key stopped it.
int justify_all_boxes();
