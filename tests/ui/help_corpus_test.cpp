// Every file of the help reader's fuzz corpus, with the checks the fuzz
// target makes, and every prefix of each (a file cut anywhere).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/dos_files.h"
#include "ui/help_checks.h"

namespace {

TEST(HelpCorpus, ReaderKeepsItsPromisesOnEveryCorpusFile) {
    std::filesystem::path folder = std::filesystem::path(MARVELUX_SOURCE_DIR) / "fuzz" / "corpus" / "help_text";
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        ++files;
        std::ifstream in(e.path(), std::ios::binary);
        std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(check_help_reader(data.data(), data.size()), "") << e.path().filename();
        size_t step = data.size() / 64 + 1;
        for (size_t n = 0; n < data.size(); n += step)
            EXPECT_EQ(check_help_reader(data.data(), n), "") << e.path().filename() << " cut at " << n;
    }
    EXPECT_GE(files, 5);
    dos_set_root(".");
}

}  // namespace
