// What the CSV and JSON readers of org data promise whatever bytes they are
// given, checked by their fuzz targets and by the corpus test of the normal
// test build.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Reads the bytes as CSV and as TSV. "" when every promise held: a refusal
// comes with a message naming a row; an org read is a forest of people at
// rows in order, and draws as one box per person with its words (the plain
// ASCII ones), or is refused with a message naming the person's row and
// draws nothing.
std::string check_csv(const uint8_t* data, size_t size);

// Reads the bytes as JSON. "" when every promise held: as for CSV, with
// places of lines and columns; and a chart drawn from them goes round
// through chart_to_json and back to the same JSON and the same cells.
std::string check_json(const uint8_t* data, size_t size);
