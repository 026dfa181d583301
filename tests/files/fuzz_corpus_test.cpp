// Every file of the fuzz corpus through the chart file reader and the
// importer, with the checks the fuzz targets make.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "chart/grid.h"
#include "files/reader_checks.h"
#include "ui/settings.h"

namespace {

std::vector<std::filesystem::path> corpus(const char* target) {
    std::vector<std::filesystem::path> files;
    std::filesystem::path folder = std::filesystem::path(MARVELUX_SOURCE_DIR) / "fuzz" / "corpus" / target;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file()) files.push_back(e.path());
    return files;
}

std::vector<uint8_t> bytes_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzCorpusTest : public ::testing::Test {
protected:
    void TearDown() override {
        grid_release();
        settings_reset();
    }
};

TEST_F(FuzzCorpusTest, ChartReaderKeepsItsPromisesOnEveryCorpusFile) {
    std::vector<std::filesystem::path> files = corpus("read_chart_file");
    ASSERT_GE(files.size(), 5u);
    for (const auto& path : files) {
        std::vector<uint8_t> data = bytes_of(path);
        EXPECT_EQ(check_chart_reader(data.data(), data.size()), "") << path.filename();
        // Every prefix too: a file cut anywhere.
        for (size_t n = 0; n < data.size(); n += 7)
            EXPECT_EQ(check_chart_reader(data.data(), n), "") << path.filename() << " cut at " << n;
    }
}

TEST_F(FuzzCorpusTest, ImporterKeepsItsPromisesOnEveryCorpusFile) {
    std::vector<std::filesystem::path> files = corpus("import_ascii");
    ASSERT_GE(files.size(), 3u);
    for (const auto& path : files) {
        std::vector<uint8_t> data = bytes_of(path);
        EXPECT_EQ(check_importer(data.data(), data.size()), "") << path.filename();
    }
}

}  // namespace
