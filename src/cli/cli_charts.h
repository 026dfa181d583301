// Charts into the command line: an input that is a chart file or any text
// picture the importer reads. (Its outputs are the formats of print/export.h.)
#pragma once
#include <string>

#include "chart/chart.h"

// What an input was read as: a chart file, or a text picture of a kind.
enum class chart_input { chart_file, utf8, ascii, cp437 };

// The chart file or picture at path ("-": standard input) into c, and what
// it was read as into *read_as when that is given. false with a message
// naming the file and what is wrong with it.
bool load_chart(const std::string& path, chart& c, std::string& error, chart_input* read_as = nullptr);
