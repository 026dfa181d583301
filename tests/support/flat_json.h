// JSON read into a flat map for tests: each scalar under its path of keys
// and array indexes joined by '.' ("boxes.2.label"), strings unescaped,
// numbers and literals as written. Read with the program's strict parser
// (files/json_scan.h), which only tells what it reads.
#pragma once
#include <map>
#include <string>

// false with why for text that is not JSON.
bool read_flat_json(const std::string& text, std::map<std::string, std::string>& values, std::string& error);
