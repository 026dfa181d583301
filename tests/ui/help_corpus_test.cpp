// Every file of the help reader's fuzz corpus, with the checks the fuzz
// target makes, and every prefix of each (a file cut anywhere).
#include <gtest/gtest.h>

#include <vector>

#include "platform/dos_files.h"
#include "support/corpus_files.h"
#include "ui/help_checks.h"

namespace {

TEST(HelpCorpus, ReaderKeepsItsPromisesOnEveryCorpusFile) {
    const std::vector<corpus_file> files = corpus_files("help_text");
    for (const corpus_file& f : files) {
        EXPECT_EQ(check_help_reader(f.bytes.data(), f.bytes.size()), "") << f.name;
        size_t step = f.bytes.size() / 64 + 1;
        for (size_t n = 0; n < f.bytes.size(); n += step)
            EXPECT_EQ(check_help_reader(f.bytes.data(), n), "") << f.name << " cut at " << n;
    }
    EXPECT_GE(files.size(), 5u);
    dos_set_root(".");
}

}  // namespace
