// See corpus_files.h.
#include "support/corpus_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

// Reads each regular file directly inside the target's corpus folder as raw bytes and returns them
// sorted by name, since directory order is unspecified. Subfolders are passed over, and a folder
// that doesn't exist throws instead of giving an empty list.
std::vector<corpus_file> corpus_files(const char* target) {
    std::vector<corpus_file> files;
    const std::filesystem::path folder = std::filesystem::path(MARVELUX_SOURCE_DIR) / "fuzz" / "corpus" / target;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files.push_back({e.path().filename().string(),
                         std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    // In the same order on every machine.
    std::sort(files.begin(), files.end(), [](const corpus_file& a, const corpus_file& b) { return a.name < b.name; });
    return files;
}
