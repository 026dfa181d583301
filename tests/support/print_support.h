// Printer definitions and printer files for the printing tests.
#pragma once
#include <initializer_list>
#include <string>

#include "print/printer_defs.h"

// A definition with the given name, type, pitch and lines per inch; every
// other field empty or 0.
printer_def make_def(const char* name, char type, int pitch, int lines_per_inch);
// The bytes of a definition file holding these definitions.
std::string definition_file(std::initializer_list<printer_def> defs);
std::string definition_record(const printer_def& def);
// Bytes as a C string literal, for failure messages.
std::string shown_bytes(const std::string& bytes);
// The page the built-in printer gets for a chart holding only the box
// "+--+ / |Hi| / +--+": 8½ x 11 at 10 pitch and 6 lines is 85 columns by 66
// lines; the margins 5, 5, 3 and 3 leave rows 2-64 and columns 2-81 printed;
// the box centred at row 6, column 42 and the date centred on the line above
// the bottom margin.
std::string built_in_page();
