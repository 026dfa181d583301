// Chart files to and from chart values, for programs and tests that work on
// a chart without the editor: a file read as Get chart reads it, a chart
// written as Save chart writes it.
#pragma once
#include <cstdio>

#include "chart/chart.h"
#include "files/chart_file.h"

// An open chart file into c: c becomes a blank chart of full size with the
// stored area placed at row 3, column 3 (at row 1, column 1 when it does not
// fit there), the file's settings and its title lines (the printer choice
// within the printer_count printers loaded, or as the file has it when none
// are: the print state's count, which this layer cannot reach). Status
// code 0, 1, 6, 8 or FILE_DAMAGED (then c holds the part before the fault).
// The read's report into *report when one is given.
int read_chart_value(FILE* file, chart& c, int printer_count, chart_read_report* report = nullptr);
// c as a chart file onto an open stream: the rows that hold anything, the
// area settings set to them. 0 written, 1 a write failed.
int write_chart_value(FILE* out, chart& c);
