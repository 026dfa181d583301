// The sheet of an export as lines of text: UTF-8 with the box characters,
// or 7-bit ASCII with lines drawn in - | + and letters without accents.
#pragma once
#include <string>

#include "print/export_sheet.h"

// One line per sheet row, each ended by LF, trailing blanks dropped.
std::string sheet_as_utf8(const export_sheet& sheet);
std::string sheet_as_ascii(const export_sheet& sheet);
