// Every file of the fuzz corpus through the chart file reader, the importer,
// the picture importer, the printer definition reader, the help index
// reader and the outline reader, with the checks the fuzz targets make.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "../../fuzz/file_table_checks.h"
#include "chart/grid.h"
#include "chart/settings.h"
#include "files/outline_checks.h"
#include "files/reader_checks.h"
#include "ui/editor.h"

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

TEST_F(FuzzCorpusTest, OutlineReaderKeepsItsPromisesOnEveryCorpusFile) {
    std::vector<std::filesystem::path> files = corpus("outline");
    ASSERT_GE(files.size(), 5u);
    for (const auto& path : files) {
        std::vector<uint8_t> data = bytes_of(path);
        EXPECT_EQ(check_outline(data.data(), data.size()), "") << path.filename();
        // Cut anywhere: inside a label, an indent or a UTF-8 character.
        for (size_t n = 0; n < data.size(); n += 5)
            EXPECT_EQ(check_outline(data.data(), n), "") << path.filename() << " cut at " << n;
    }
}

TEST_F(FuzzCorpusTest, PictureImporterKeepsItsPromisesOnEveryCorpusFile) {
    std::vector<std::filesystem::path> files = corpus("import_picture");
    ASSERT_GE(files.size(), 10u);
    for (const auto& path : files) {
        std::vector<uint8_t> data = bytes_of(path);
        EXPECT_EQ(check_picture_import(data.data(), data.size()), "") << path.filename();
        // Cut anywhere, inside a UTF-8 character too.
        for (size_t n = 0; n < data.size() && n < 200; n += 3)
            EXPECT_EQ(check_picture_import(data.data(), n), "") << path.filename() << " cut at " << n;
    }
}

TEST_F(FuzzCorpusTest, PrinterDefinitionReaderKeepsItsPromisesOnEveryCorpusFile) {
    std::vector<std::filesystem::path> files = corpus("printer_defs");
    ASSERT_GE(files.size(), 5u);
    for (const auto& path : files) {
        std::vector<uint8_t> data = bytes_of(path);
        EXPECT_EQ(file_table_checks::check_printer_defs(data.data(), data.size()), "") << path.filename();
        // Cut anywhere: a third of a record at a time, and beside each record's end.
        for (size_t n = 0; n < data.size(); n += PRINTER_RECORD_SIZE / 3)
            EXPECT_EQ(file_table_checks::check_printer_defs(data.data(), n), "") << path.filename() << " cut at " << n;
        for (size_t end = PRINTER_RECORD_SIZE; end <= data.size(); end += PRINTER_RECORD_SIZE)
            for (size_t n : {end - 1, end + 1}) {
                if (n > data.size()) continue;
                EXPECT_EQ(file_table_checks::check_printer_defs(data.data(), n), "") << path.filename() << " cut at " << n;
            }
    }
}

TEST_F(FuzzCorpusTest, HelpIndexReaderKeepsItsPromisesOnEveryCorpusFile) {
    std::vector<std::filesystem::path> files = corpus("help_index");
    ASSERT_GE(files.size(), 5u);
    for (const auto& path : files) {
        std::vector<uint8_t> data = bytes_of(path);
        EXPECT_EQ(file_table_checks::check_help_index(data.data(), data.size()), "") << path.filename();
        for (size_t n = 0; n < data.size(); n += 5)
            EXPECT_EQ(file_table_checks::check_help_index(data.data(), n), "") << path.filename() << " cut at " << n;
    }
}

}  // namespace
