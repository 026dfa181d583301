// What the help file reader promises whatever bytes a help, tutorial or
// printer-information file holds; checked by a fuzz target and by the corpus
// test of the normal test build.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Builds the index of the bytes, then reads and shows every indexed topic in
// the message window. "" when every promise held, otherwise what broke.
std::string check_help_reader(const uint8_t* data, size_t size);
