// Title lines.
#include "titles.h"

#include <cstring>

#include "chart/chart.h"

// Zeroes the active chart's whole title array; the_chart must be set.
void titles_reset() { std::memset(the_chart->titles, 0, sizeof the_chart->titles); }
