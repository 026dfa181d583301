// A text picture into the chart: a plain text file becomes the chart, one
// printable byte per cell at its line and column (lines end as text_lines.h
// says: LF, CR LF or a CR alone, after a byte order mark that is skipped);
// pages separated by form feeds are laid side by side. Settings and title
// lines are not touched.
#pragma once
#include <cstdio>
#include <string_view>

#include "chart/chart.h"

// The bytes of an open file into the cells of c, which the caller has cleared.
void import_text(FILE* file, chart& c);
// The same bytes, already read, into the cells of c, which the caller has cleared.
void import_text_bytes(std::string_view bytes, chart& c);
