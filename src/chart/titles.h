// The five title lines kept with the chart; the fifth is the date line.
#pragma once

enum { TITLE_LINES = 5, TITLE_LINE_LEN = 60 };

struct chart;

// The chart's title lines emptied.
void titles_reset(chart& doc);
