// The program as `make install` puts it in place (cmake --install with
// DESTDIR, under /usr): its files where a system looks for them, and the
// installed program run from an empty folder: --version, an export of an
// installed sample chart, and the editor on a pseudo-terminal finding its
// shipped files and writing nothing into the chart folder. Then uninstall
// takes it all away again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/settings.h"
#include "support/editor_on_pty.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> files_under(const fs::path& root) {
    std::vector<std::string> files;
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
}

class InstalledProgram : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/marvelux-install-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch_ = pattern;
        root_ = scratch_ / "root";
        home_ = scratch_ / "home";
        charts_ = scratch_ / "charts";
        fs::create_directories(home_);
        fs::create_directories(charts_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }
    // The environment of a user on the machine: no variables of the build.
    std::vector<std::string> user_env() const {
        std::vector<std::string> env = {"HOME=" + home_.string(), "PATH=/usr/bin:/bin", "TERM=xterm-256color",
                                        "LANG=C.UTF-8"};
        for (const char* kept : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (const char* value = std::getenv(kept)) env.push_back(std::string(kept) + "=" + value);
        return env;
    }
    fs::path scratch_, root_, home_, charts_;
};

TEST_F(InstalledProgram, RunsFromAnEmptyFolderAndUninstallTakesItAway) {
    const run_result installed = run_program({MARVELUX_CMAKE, "--install", MARVELUX_BINARY_DIR, "--prefix", "/usr"},
                                             ".", {"DESTDIR=" + root_.string(), "PATH=/usr/bin:/bin"});
    ASSERT_EQ(installed.code, 0) << installed.err;
    const std::vector<std::string> expected = {
        "usr/bin/marvelux",
        "usr/lib/marvelux/marvelux-cairo.so",
        "usr/share/bash-completion/completions/marvelux",
        "usr/share/doc/marvelux/examples/FAMILY.CHT",
        "usr/share/doc/marvelux/examples/ORGCHART.CHT",
        "usr/share/doc/marvelux/examples/PROJECT.CHT",
        "usr/share/man/man1/marvelux.1",
        "usr/share/marvelux/M!HELP.TXT",
        "usr/share/marvelux/M!PRTR.TXT",
        "usr/share/marvelux/M!TUTOR.TXT",
        "usr/share/marvelux/MARVELUX.PTR",
    };
    EXPECT_EQ(files_under(root_), expected);
    for (const char* shipped : {"M!HELP.TXT", "MARVELUX.PTR"})
        EXPECT_EQ(contents(root_ / "usr/share/marvelux" / shipped),
                  contents(fs::path(MARVELUX_SOURCE_DIR) / "data" / shipped));

    const std::string program = (root_ / "usr/bin/marvelux").string();
    const run_result version = run_program({program, "--version"}, charts_, user_env());
    char wanted[32];
    std::snprintf(wanted, sizeof wanted, "marvelux %d.%02d\n", PROGRAM_VERSION / 100, PROGRAM_VERSION % 100);
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, wanted);
    const run_result exported =
        run_program({program, "export", (root_ / "usr/share/doc/marvelux/examples/ORGCHART.CHT").string()}, charts_,
                    user_env());
    EXPECT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(exported.out, contents(fs::path(MARVELUX_SOURCE_DIR) / "tests/data/golden/ORGCHART.utf8.txt"));
    // The picture module is found where it was installed with the program.
    const fs::path pdf_file = scratch_ / "org.pdf";
    const run_result pdf = run_program({program, "export", "-f", "pdf", "-o", pdf_file.string(),
                                        (root_ / "usr/share/doc/marvelux/examples/ORGCHART.CHT").string()},
                                       charts_, user_env());
    EXPECT_EQ(pdf.code, 0) << pdf.err;
    EXPECT_EQ(contents(pdf_file).substr(0, 5), "%PDF-");
    // The printers are the installed ones.
    const run_result printed = run_program({program, "print", (root_ / "usr/share/doc/marvelux/examples/ORGCHART.CHT")
                                                                  .string(),
                                            "--printer", "UTF-8 text file", "-o", "-"},
                                           charts_, user_env());
    EXPECT_EQ(printed.code, 0) << printed.err;
    EXPECT_NE(printed.out.find("Ann Becker"), std::string::npos);

    // The welcome page and the quit question are topics of the shipped help.
    const pty_session editor = editor_on_pty(program, charts_, user_env(),
                                             {{"any key to begin", " "}, {"", "\x1b"}, {"LEAVE", "y"}});
    EXPECT_EQ(editor.last_wait, "") << editor.seen;
    EXPECT_EQ(editor.exit_code, 0) << editor.seen;
    EXPECT_EQ(files_under(charts_), std::vector<std::string>{});
    // Root may write the data folder, anyone else the cache in their home.
    EXPECT_TRUE(fs::exists(root_ / "usr/share/marvelux/M!HELP.NDX") ||
                fs::exists(home_ / ".cache/marvelux/M!HELP.NDX"));

    const run_result removed =
        run_program({MARVELUX_CMAKE, "-DMANIFEST=" MARVELUX_BINARY_DIR "/install_manifest.txt", "-P",
                     MARVELUX_SOURCE_DIR "/packaging/uninstall.cmake"},
                    ".", {"DESTDIR=" + root_.string(), "PATH=/usr/bin:/bin"});
    EXPECT_EQ(removed.code, 0) << removed.err;
    EXPECT_EQ(files_under(root_), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(root_ / "usr/share/marvelux"));
    EXPECT_FALSE(fs::exists(root_ / "usr/share/doc/marvelux"));
}

}  // namespace
