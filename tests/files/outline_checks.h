// What the outline reader promises whatever bytes it is given, checked by the
// fuzz target and by the corpus test of the normal test build.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Draws the bytes as an outline into a blank chart. "" when every promise
// held: a refusal comes with a message and draws nothing; a chart drawn stays
// out of the scratch row and column and reads back as one box per item, each
// at its item's level, with its words when the item is plain ASCII.
std::string check_outline(const uint8_t* data, size_t size);
