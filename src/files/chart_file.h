// The chart file: identification line, the 45 settings values, the five
// title lines, one record per stored row (first column, last column, the raw
// cells) and the end byte. The writer stores the rows the row span table
// marks; the reader puts them back at a chosen place and marks the rows it
// loaded in the table.
#pragma once
#include <cstdio>

#include "chart/grid.h"
#include "files/file_names.h"

enum header_mode { HEADER_WRITE = 0, HEADER_READ = 1, HEADER_SIZE = 2 };

extern const char chart_file_id[];  // "MARVELUX! Chart"

// How the writer learns the free bytes of a drive (-1: not ready); tests
// replace it to stand for a full disk.
extern long long (*free_space_probe)(int letter);

// Write the rows marked in spans to ref + extension. Status code 0, 1, 2, 3 or 4.
// The old file of that name stays intact on any failure.
int write_chart_file(row_span* spans, const file_ref* ref, const char* extension);
// Read ref + extension with the stored area's top-left at (top, left).
// Status code 0, 1, 2, 6 or 8.
int read_chart_file(int top, int left, row_span* spans, const file_ref* ref, const char* extension, int at_least_3,
                    int take_settings, int clip);
// The reader on an open file (left open).
int read_chart_stream(FILE* file, int top, int left, row_span* spans, int at_least_3, int take_settings, int clip);
// Write: the header, 0. Read: 1 when the identification line matched and the
// header was complete (and taken over), else 0 with nothing changed. Size:
// the writer's byte estimate of the header.
int chart_header_io(int mode, FILE* file, int take_settings);
