// The shipped files at start-up: read from the data folder, with the user's
// own in the chart folder read instead; the chart folder gets none of them
// and no index either; a shipped text that no folder has ends the start
// with a message naming it and where it was looked for.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/key_codes.h"
#include "platform/shipped_files.h"
#include "print/printer_defs.h"
#include "shell/program.h"
#include "support/cli_runner.h"
#include "support/harness.h"
#include "ui/editor.h"

namespace {

namespace fs = std::filesystem;

// Each test arranges files in two folders, the chart folder and the data folder, then starts the
// program and checks the exit code, the message, the printers loaded or the files left behind.
// Files have to be in place before start() or run(), since the choice between the folders is made
// at start-up. A test that starts more than once calls restart() in between.
class ShippedFiles : public ProgramTest {
protected:
    std::vector<std::string> chart_folder_names() const {
        std::vector<std::string> names;
        // The iterator gives names in no set order, which is enough while tests expect no name or
        // one; a list of two would need sorting first.
        for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename());
        return names;
    }
    static std::string real(const std::string& path) {
        char resolved[PATH_MAX];
        // A path that cannot be resolved comes back unchanged. The result is copied into the
        // string before the buffer goes out of scope.
        return realpath(path.c_str(), resolved) ? resolved : path;
    }
    void write_data(const std::string& name, const std::string& bytes) const {
        std::ofstream out(data_folder() + "/" + name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    void ship(const std::string& name) const {
        fs::copy_file(std::string(MARVELUX_SOURCE_DIR) + "/data/" + name, data_folder() + "/" + name,
                      fs::copy_options::overwrite_existing);
    }
};

TEST_F(ShippedFiles, AStartAndAQuitLeaveTheChartFolderAsItWas) {
    script("Esc y");
    ASSERT_TRUE(run());
    EXPECT_EQ(ed.exit_code, 0);
    EXPECT_EQ(chart_folder_names(), std::vector<std::string>{});
    // The indexes are built all the same, but beside the shipped texts.
    for (const char* index : {"M!HELP.NDX", "M!TUTOR.NDX", "M!PRTR.NDX"})
        EXPECT_TRUE(fs::is_regular_file(data_folder() + "/" + index)) << index;
}

TEST_F(ShippedFiles, AShippedTextNoFolderHasEndsTheStartNamingItAndWhereItWasLookedFor) {
    const struct {
        std::vector<std::string> missing;
        std::string named;
    } cases[] = {
        {{"M!HELP.TXT"}, "without M!HELP.TXT, which is installed"},
        {{"M!TUTOR.TXT"}, "without M!TUTOR.TXT, which is installed"},
        {{"M!PRTR.TXT"}, "without M!PRTR.TXT, which is installed"},
        {{"M!HELP.TXT", "M!TUTOR.TXT", "M!PRTR.TXT"},
         "without M!HELP.TXT, M!TUTOR.TXT and M!PRTR.TXT, which are installed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        restart();
        // All three texts are written anew each round because the round before removed some: the
        // second case lacks only M!TUTOR.TXT, so M!HELP.TXT has to be back.
        for (const char* name : {"M!HELP.TXT", "M!TUTOR.TXT", "M!PRTR.TXT"})
            write_data(name, "A text of one topic.\x1A");
        for (const std::string& name : c.missing) fs::remove(data_folder() + "/" + name);
        EXPECT_FALSE(start());
        EXPECT_EQ(ed.exit_code, 1);
        const std::string message = ed.exit_message;
        // Position 0 means the message begins with this text, the bell character first.
        EXPECT_EQ(message.find("\aMARVELUX cannot start " + c.named), 0u) << message;
        // The chart folder is expected with its links resolved, the data folder as it was given.
        EXPECT_NE(message.find("It looked in the chart folder " + real(folder()) + " and " + data_folder() + ".\n"),
                  std::string::npos)
            << message;
        EXPECT_EQ(chart_folder_names(), std::vector<std::string>{});
        // The failed start must not have created the text it missed.
        for (const std::string& name : c.missing) EXPECT_FALSE(fs::exists(data_folder() + "/" + name));
    }
}

TEST_F(ShippedFiles, TheUsersOwnTextsInTheChartFolderAreReadInsteadAndKeepTheirIndexThere) {
    // With the shipped help gone, the start can succeed only by reading the one in the chart
    // folder.
    fs::remove(data_folder() + "/M!HELP.TXT");
    write_file("M!HELP.TXT", topics_file({"Mine"}));
    script("Esc y");
    ASSERT_TRUE(run());
    EXPECT_TRUE(fs::is_regular_file(file_path("M!HELP.NDX")));
    EXPECT_FALSE(fs::exists(data_folder() + "/M!HELP.NDX"));
    // The tutor text still comes from the data folder, so its index does not follow the help's.
    EXPECT_FALSE(fs::exists(file_path("M!TUTOR.NDX")));
}

TEST_F(ShippedFiles, ThePrinterDefinitionsAreTheChartFoldersOrElseTheShippedOnes) {
    ASSERT_TRUE(start());
    EXPECT_EQ(printers.count, 1);  // none anywhere: the built-in printer alone
    // The file is shipped before restart() and must outlast it for the count to rise above 1.
    ship("MARVELUX.PTR");
    restart();
    ASSERT_TRUE(start());
    const int shipped = printers.count;
    EXPECT_GT(shipped, 1);
    restart();
    // One record makes one printer. The shipped file, with more, is still in the data folder, so a
    // count of 1 shows that the user's file replaces it and is not added to it.
    write_file("MARVELUX.PTR", std::string(PRINTER_RECORD_SIZE, '\0'));
    ASSERT_TRUE(start());
    EXPECT_EQ(printers.count, 1);
    EXPECT_EQ(chart_folder_names(), std::vector<std::string>{"MARVELUX.PTR"});
}

TEST_F(ShippedFiles, PrintOfTheCommandLineTakesTheShippedPrinters) {
    ship("MARVELUX.PTR");
    fs::copy_file(std::string(MARVELUX_SOURCE_DIR) + "/data/ORGCHART.CHT", file_path("ORG.CHT"),
                  fs::copy_options::overwrite_existing);
    // The chart folder holds no definitions, so the printer named here has to come from the data
    // folder.
    const cli_result r = run_cli({"print", file_path("ORG.CHT"), "--printer", "PDF document", "-o", file_path("o.pdf")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(read_file("o.pdf").substr(0, 5), "%PDF-");
}

// The program built in this tree finds the shipped files beside it, before
// the folder it was built to be installed in.
TEST_F(ShippedFiles, TheBuildTreesDataFolderIsFoundBesideTheProgram) {
    const std::string beside = real(fs::path(MARVELUX_PROGRAM).parent_path() / "data");
    ASSERT_TRUE(fs::is_regular_file(beside + "/M!HELP.TXT"));
    // The test's data folder stands in for the installed one; the folder beside the program must
    // win over it.
    shipped_locate(data_folder().c_str());
    EXPECT_EQ(std::string(shipped_data_folder()), beside);
    const char* searched[SHIPPED_SEARCH_MAX];
    // The search stops at the first folder that serves, so the one passed in is not listed. This
    // is asserted because the next line reads the first entry.
    ASSERT_EQ(shipped_folders_searched(searched), 1);
    EXPECT_EQ(std::string(searched[0]), beside);
}

}  // namespace
