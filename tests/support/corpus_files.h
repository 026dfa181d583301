// The files of a fuzz target's corpus (fuzz/corpus/TARGET), read whole, for
// the tests that hold the readers to their fuzz targets' promises.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct corpus_file {
    std::string name;  // the file's name, for failure messages
    std::vector<uint8_t> bytes;
};

std::vector<corpus_file> corpus_files(const char* target);
