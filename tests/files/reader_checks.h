// What the readers promise whatever bytes they are given, checked after each
// run by the fuzz targets and by the corpus test of the normal test build.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "chart/chart.h"

// The chart the checks read into: one per process, given its cells and its
// start settings by fuzz_setup.
chart& fuzz_chart();
// Grid and devices for the readers without a screen (once per process).
void fuzz_setup();
// Runs the chart file reader on the bytes in the ways the program calls it
// (Get chart, a temporary copy, a placement with clipping), each time with
// the grid fenced so that only one rectangle is blank. "" when every promise
// held (a file that the reader takes is one whose first bytes match_chart_id
// judges a chart file's too), otherwise what broke.
std::string check_chart_reader(const uint8_t* data, size_t size);
// Runs the importer on the bytes; "" when it stored only printable bytes of
// the input and nothing in row 0, column 0 or past row 149 or column 429.
std::string check_importer(const uint8_t* data, size_t size);
// Runs the picture importer on the bytes as each kind, into charts of full
// size and of the smallest size; "" when the kind reader judged the bytes
// alike whole and in pieces, and each import kept to the chart's cells and
// came back true with no message or false with one and a blank chart.
std::string check_picture_import(const uint8_t* data, size_t size);
