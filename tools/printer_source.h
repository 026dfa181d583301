// The readable source of the printer definition file (data-src/printers.txt,
// notation described at its head) and its conversion into the 217-byte
// records of MARVELUX.PTR.
#pragma once
#include <string>

// The records of the source, one after another. Returns 1, or 0 with a
// message naming the source line in *error.
int convert_printer_source(const std::string& source, std::string* bytes, std::string* error);
