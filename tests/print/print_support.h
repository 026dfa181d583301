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
