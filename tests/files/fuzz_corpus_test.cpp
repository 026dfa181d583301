// Every file of the fuzz corpus through the chart file reader, the importer,
// the picture importer, the printer definition reader, the help index
// reader and the outline reader, with the checks the fuzz targets make.
#include <gtest/gtest.h>

#include <vector>

#include "../../fuzz/file_table_checks.h"
#include "chart/grid.h"
#include "chart/settings.h"
#include "files/outline_checks.h"
#include "files/reader_checks.h"
#include "print/printer_defs.h"
#include "support/corpus_files.h"
#include "ui/editor.h"

namespace {

class FuzzCorpusTest : public ::testing::Test {
protected:
    void TearDown() override {
        grid_release(fuzz_chart());
        settings_reset(fuzz_chart());
        printers.choices = {};
    }
};

TEST_F(FuzzCorpusTest, ChartReaderKeepsItsPromisesOnEveryCorpusFile) {
    const std::vector<corpus_file> files = corpus_files("read_chart_file");
    ASSERT_GE(files.size(), 5u);
    for (const corpus_file& f : files) {
        const std::vector<uint8_t>& data = f.bytes;
        EXPECT_EQ(check_chart_reader(data.data(), data.size()), "") << f.name;
        // Every prefix too: a file cut anywhere.
        for (size_t n = 0; n < data.size(); n += 7)
            EXPECT_EQ(check_chart_reader(data.data(), n), "") << f.name << " cut at " << n;
    }
}

TEST_F(FuzzCorpusTest, ImporterKeepsItsPromisesOnEveryCorpusFile) {
    const std::vector<corpus_file> files = corpus_files("import_ascii");
    ASSERT_GE(files.size(), 3u);
    for (const corpus_file& f : files) {
        const std::vector<uint8_t>& data = f.bytes;
        EXPECT_EQ(check_importer(data.data(), data.size()), "") << f.name;
    }
}

TEST_F(FuzzCorpusTest, OutlineReaderKeepsItsPromisesOnEveryCorpusFile) {
    const std::vector<corpus_file> files = corpus_files("outline");
    ASSERT_GE(files.size(), 5u);
    for (const corpus_file& f : files) {
        const std::vector<uint8_t>& data = f.bytes;
        EXPECT_EQ(check_outline(data.data(), data.size()), "") << f.name;
        // Cut anywhere: inside a label, an indent or a UTF-8 character.
        for (size_t n = 0; n < data.size(); n += 5)
            EXPECT_EQ(check_outline(data.data(), n), "") << f.name << " cut at " << n;
    }
}

TEST_F(FuzzCorpusTest, PictureImporterKeepsItsPromisesOnEveryCorpusFile) {
    const std::vector<corpus_file> files = corpus_files("import_picture");
    ASSERT_GE(files.size(), 10u);
    for (const corpus_file& f : files) {
        const std::vector<uint8_t>& data = f.bytes;
        EXPECT_EQ(check_picture_import(data.data(), data.size()), "") << f.name;
        // Cut anywhere, inside a UTF-8 character too.
        for (size_t n = 0; n < data.size() && n < 200; n += 3)
            EXPECT_EQ(check_picture_import(data.data(), n), "") << f.name << " cut at " << n;
    }
}

TEST_F(FuzzCorpusTest, PrinterDefinitionReaderKeepsItsPromisesOnEveryCorpusFile) {
    const std::vector<corpus_file> files = corpus_files("printer_defs");
    ASSERT_GE(files.size(), 5u);
    for (const corpus_file& f : files) {
        const std::vector<uint8_t>& data = f.bytes;
        EXPECT_EQ(file_table_checks::check_printer_defs(data.data(), data.size()), "") << f.name;
        // Cut anywhere: a third of a record at a time, and beside each record's end.
        for (size_t n = 0; n < data.size(); n += PRINTER_RECORD_SIZE / 3)
            EXPECT_EQ(file_table_checks::check_printer_defs(data.data(), n), "") << f.name << " cut at " << n;
        for (size_t end = PRINTER_RECORD_SIZE; end <= data.size(); end += PRINTER_RECORD_SIZE)
            for (size_t n : {end - 1, end + 1}) {
                if (n > data.size()) continue;
                EXPECT_EQ(file_table_checks::check_printer_defs(data.data(), n), "") << f.name << " cut at " << n;
            }
    }
}

TEST_F(FuzzCorpusTest, HelpIndexReaderKeepsItsPromisesOnEveryCorpusFile) {
    const std::vector<corpus_file> files = corpus_files("help_index");
    ASSERT_GE(files.size(), 5u);
    for (const corpus_file& f : files) {
        const std::vector<uint8_t>& data = f.bytes;
        EXPECT_EQ(file_table_checks::check_help_index(data.data(), data.size()), "") << f.name;
        for (size_t n = 0; n < data.size(); n += 5)
            EXPECT_EQ(file_table_checks::check_help_index(data.data(), n), "") << f.name << " cut at " << n;
    }
}

}  // namespace
