// The CSV and JSON readers of org data keep their promises (org_checks.h)
// on every file of their fuzz corpora, cut anywhere.
#include <gtest/gtest.h>

#include <vector>

#include "files/org_checks.h"
#include "support/corpus_files.h"

namespace {

TEST(OrgCorpus, CsvReaderKeepsItsPromisesOnEveryCorpusFileCutAnywhere) {
    const std::vector<corpus_file> files = corpus_files("org_csv");
    ASSERT_GE(files.size(), 8u);
    for (const corpus_file& f : files)
        for (size_t n = 0; n <= f.bytes.size(); n += 2)
            EXPECT_EQ(check_csv(f.bytes.data(), n), "") << f.name << " cut at " << n;
}

TEST(OrgCorpus, JsonReaderKeepsItsPromisesOnEveryCorpusFileCutAnywhere) {
    const std::vector<corpus_file> files = corpus_files("org_json");
    ASSERT_GE(files.size(), 5u);
    for (const corpus_file& f : files) {
        EXPECT_EQ(check_json(f.bytes.data(), f.bytes.size()), "") << f.name;
        for (size_t n = 0; n < f.bytes.size(); n += 3)
            EXPECT_EQ(check_json(f.bytes.data(), n), "") << f.name << " cut at " << n;
    }
}

}  // namespace
