// Title lines.
#include "titles.h"

#include <cstring>

#include "chart/chart.h"

// Overwrites the chart's whole title array with zero bytes.
void titles_reset(chart& doc) { std::memset(doc.titles, 0, sizeof doc.titles); }
