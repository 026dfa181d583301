// tools/setup-deps on machines of the test's making: the commands it looks
// for are stubs on PATH, the files it looks for are under SETUP_DEPS_ROOT,
// and --dry-run prints the apt-get commands instead of running them (a run
// without it gets a stub apt-get). Each machine is judged by what it has,
// who runs the script and whether sudo asks for a password.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Builds a pretend machine in a scratch folder, runs the real setup-deps script on it and compares
// exit code and output with what that machine should get. Shell stubs stand for the commands and
// empty files for the headers and the font, and the script is pointed at both through its
// environment. A test describes the machine, calls make and then setup, and may change the folder
// in between. Most of the expectations sit in one table of machines and profiles.
const std::vector<std::string> all_commands = {"cmake", "g++", "make", "pkg-config", "dpkg-shlibdeps", "dot",
                                               "chromium"};
// Absolute paths as the script knows them; make cuts the leading slash to place them under the
// scratch root.
const std::vector<std::string> all_files = {
    "/usr/include/curses.h", "/usr/include/cairo/cairo.h", "/usr/include/png.h",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "/usr/include/gtest/gtest.h", "/usr/include/benchmark/benchmark.h"};

// The defaults are a root user with apt-get, no sudo and nothing missing, so a case spells out
// only its differences. The order of the fields matters, as the cases fill them by position:
// {{"cmake"}, false} lacks cmake and is not root.
struct machine {
    std::vector<std::string> lacks;  // commands and files it does not have
    bool root = true;
    enum { no_sudo, sudo_asks, sudo_without_password } sudo = no_sudo;
    bool apt = true;
};

// Each test gets a scratch folder of its own, with bin for the stubs and root for the files. make
// rebuilds both, so one test can go through several machines.
class SetupDeps : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/marvelux-setup-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch_ = pattern;
    }
    void TearDown() override {
        // With an error_code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }
    void stub(const std::string& name, const std::string& body) const {
        const fs::path path = scratch_ / "bin" / name;
        // The temporary stream closes the file at the end of this statement, so the script is
        // complete before it is made executable. The bin folder must exist by now.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
    }
    // A fresh machine as described; apt_body is what its apt-get does.
    void make(const machine& m, const std::string& apt_body = "exit 0") {
        // Nothing of the previous machine may remain: a header its apt-get stub created would make
        // the next machine look complete.
        fs::remove_all(scratch_ / "bin");
        fs::remove_all(scratch_ / "root");
        fs::create_directories(scratch_ / "bin");
        auto lacks = [&](const std::string& what) {
            return std::find(m.lacks.begin(), m.lacks.end(), what) != m.lacks.end();
        };
        for (const std::string& c : all_commands)
            if (!lacks(c)) stub(c, "exit 0");
        for (const std::string& f : all_files) {
            // The folder is made even for a file the machine lacks, because an apt-get stub
            // creates the missing header with a plain redirection, which makes no folders.
            fs::create_directories((scratch_ / "root" / f.substr(1)).parent_path());
            if (!lacks(f)) std::ofstream(scratch_ / "root" / f.substr(1)) << "";
        }
        // Prints the user number whatever it is asked: 0 for root, 1000 for anyone else.
        stub("id", m.root ? "echo 0" : "echo 1000");
        // This sudo only succeeds or fails and never runs the command it is given, so a machine
        // that relies on it suits --dry-run alone.
        if (m.sudo != machine::no_sudo) stub("sudo", m.sudo == machine::sudo_asks ? "exit 1" : "exit 0");
        if (m.apt) stub("apt-get", apt_body);
    }
    run_result setup(const std::vector<std::string>& args) const {
        std::vector<std::string> command = {"/bin/bash", MARVELUX_SOURCE_DIR "/tools/setup-deps"};
        command.insert(command.end(), args.begin(), args.end());
        // PATH is the stub folder and nothing else, so a tool the real machine has cannot hide one
        // the case lacks, and a machine without apt-get really finds none. bash is given by its
        // full path because run_program does not search PATH.
        return run_program(command, scratch_, {"PATH=" + (scratch_ / "bin").string(),
                                               "SETUP_DEPS_ROOT=" + (scratch_ / "root").string()});
    }
    std::string root() const { return (scratch_ / "root").string(); }
    fs::path scratch_;
};

// Ends in a blank so that a case can append its package names directly.
const char install_line[] = "apt-get install -y -q --no-install-recommends ";

TEST_F(SetupDeps, EachMachineGetsWhatItLacksOrTheCommandThatInstallsIt) {
    // The same lack appears under several profiles, because the profile decides whether a package
    // is needed, wanted or ignored: without chromium, "test" installs it while "run" and "bench"
    // say nothing. What is needed and cannot be installed gives exit code 1; what is only wanted
    // leaves it at 0. In the case with everything missing, chromium has an install command of its
    // own after the needed packages.
    const struct {
        const char* name;
        machine m;
        const char* profile;
        int code;
        // Since only a part has to match, a case may leave out the update line that comes before
        // an install, or the opening of a message.
        std::string out, err;  // each must be empty when it is expected empty, else found
    } cases[] = {
        {"nothing missing", {}, "test", 0, "", ""},
        {"cmake missing, root", {{"cmake"}}, "run", 0,
         std::string("would run: apt-get update -q\nwould run: ") + install_line + "cmake\n", ""},
        {"GoogleTest missing, for make run", {{"/usr/include/gtest/gtest.h"}}, "run", 0, "", ""},
        {"GoogleTest missing, for make test", {{"/usr/include/gtest/gtest.h"}}, "test", 0,
         std::string("would run: ") + install_line + "libgtest-dev\n", ""},
        {"GoogleTest missing, for make check", {{"/usr/include/gtest/gtest.h"}}, "check", 0,
         std::string("would run: ") + install_line + "libgtest-dev\n", ""},
        {"Google Benchmark, dot and chromium missing, for make check",
         {{"/usr/include/benchmark/benchmark.h", "dot", "chromium"}}, "check", 0, "", ""},
        {"Google Benchmark missing, for make bench", {{"/usr/include/benchmark/benchmark.h"}}, "bench", 0,
         std::string("would run: ") + install_line + "libbenchmark-dev\n", ""},
        {"Google Benchmark missing, for make test", {{"/usr/include/benchmark/benchmark.h"}}, "test", 0,
         std::string("would run: ") + install_line + "libbenchmark-dev\n", ""},
        {"dot missing, for make test", {{"dot"}}, "test", 0, std::string("would run: ") + install_line + "graphviz\n",
         ""},
        {"dot missing, for make bench", {{"dot"}}, "bench", 0, std::string("would run: ") + install_line + "graphviz\n",
         ""},
        {"dot missing, for make run", {{"dot"}}, "run", 0, "", ""},
        {"chromium missing, for make test", {{"chromium"}}, "test", 0,
         std::string("would run: ") + install_line + "chromium\n", ""},
        {"chromium missing, for make run", {{"chromium"}}, "run", 0, "", ""},
        // Wanted, not needed: where it cannot be installed it is said and passed over.
        {"chromium missing, not root, no sudo", {{"chromium"}, false}, "test", 0, "",
         "would also use the packages chromium (a test is skipped without them): install them with: "
         "su -c 'apt-get update && apt-get install -y chromium'\n"},
        {"chromium missing, no apt-get", {{"chromium"}, true, machine::no_sudo, false}, "test", 0, "",
         "would also use the packages chromium (a test is skipped without them): this machine has no apt-get\n"},
        {"cmake and chromium missing, not root, no sudo", {{"cmake", "chromium"}, false}, "test", 1, "",
         "  su -c 'apt-get update && apt-get install -y cmake chromium'\n"},
        {"chromium missing, for make bench", {{"chromium"}}, "bench", 0, "", ""},
        {"dpkg-shlibdeps missing, for make deb", {{"dpkg-shlibdeps"}}, "deb", 0,
         std::string("would run: ") + install_line + "dpkg-dev\n", ""},
        {"everything missing, root",
         {{"cmake", "g++", "make", "pkg-config", "/usr/include/curses.h", "/usr/include/cairo/cairo.h",
           "/usr/include/png.h", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "/usr/include/gtest/gtest.h",
           "/usr/include/benchmark/benchmark.h", "dot", "chromium"}},
         "test", 0,
         std::string("would run: ") + install_line +
             "cmake g++ make pkg-config libncurses-dev libcairo2-dev libpng-dev fonts-dejavu-core libgtest-dev libbenchmark-dev "
             "graphviz\nwould run: " + install_line + "chromium\n",
         ""},
        {"not root, no sudo", {{"cmake", "/usr/include/cairo/cairo.h"}, false}, "run", 1, "",
         "  su -c 'apt-get update && apt-get install -y cmake libcairo2-dev'\n"},
        {"not root, sudo asks for a password", {{"cmake"}, false, machine::sudo_asks}, "run", 1, "",
         "  sudo apt-get update && sudo apt-get install -y cmake\n"},
        {"not root, sudo without a password", {{"cmake"}, false, machine::sudo_without_password}, "run", 0,
         std::string("would run: sudo apt-get update -q\nwould run: sudo DEBIAN_FRONTEND=noninteractive ") +
             install_line + "cmake\n",
         ""},
        {"nothing missing, not root, no sudo", {{}, false}, "run", 0, "", ""},
        {"no apt-get", {{"cmake"}, true, machine::no_sudo, false}, "run", 1, "", "and this machine has no apt-get"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.m);
        const run_result r = setup({"--dry-run", c.profile});
        EXPECT_EQ(r.code, c.code) << r.err;
        // Empty is compared exactly, because find("") succeeds on any text and a case that expects
        // silence could then never fail.
        if (c.out.empty()) {
            EXPECT_EQ(r.out, "");
        } else {
            EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        }
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
            // What is missing is named, with the command that needs or wants it.
            const std::string command = "make " + std::string(c.profile);
            EXPECT_TRUE(r.err.find(command + " needs the packages") != std::string::npos ||
                        r.err.find(command + " would also use the packages") != std::string::npos);
        }
    }
}

// Either of the two curses headers will do.
TEST_F(SetupDeps, TheWideCursesHeaderAloneIsEnough) {
    make({{"/usr/include/curses.h"}});
    // Added after make, which would have wiped it.
    fs::create_directories(root() + "/usr/include/ncursesw");
    std::ofstream(root() + "/usr/include/ncursesw/curses.h") << "";
    const run_result r = setup({"--dry-run", "run"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
}

// Without --dry-run apt-get runs; what it did not install is told.
TEST_F(SetupDeps, APackageAptGetDidNotInstallIsStillMissing) {
    const std::string header = root() + "/usr/include/gtest/gtest.h";
    // The stub creates the header when its first argument is install and merely succeeds for
    // anything else, such as update. The path is in single quotes within the script.
    make({{"/usr/include/gtest/gtest.h"}}, "[ \"$1\" = install ] && : > '" + header + "'\nexit 0");
    run_result r = setup({"test"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(header));
    // This apt-get claims success and installs nothing, so exit code 1 shows that the script looks
    // for the header again and does not rely on apt-get's status. make has also removed the header
    // left by the run above.
    make({{"/usr/include/gtest/gtest.h"}}, "exit 0");
    r = setup({"test"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("still missing after apt-get: libgtest-dev"), std::string::npos) << r.err;
    // Here apt-get itself fails. Any code but 0 will do, as the script may pass on apt-get's own.
    make({{"/usr/include/gtest/gtest.h"}}, "exit 100");
    r = setup({"test"});
    EXPECT_NE(r.code, 0);
    EXPECT_FALSE(fs::exists(header));
}

// A wanted package apt-get cannot give (Ubuntu has no chromium package)
// stops nothing: what is needed is installed first, on its own.
TEST_F(SetupDeps, AWantedPackageAptGetCannotGiveIsPassedOver) {
    const std::string header = root() + "/usr/include/gtest/gtest.h";
    // An install that has chromium among its arguments exits 100 before the header is written.
    // Asking for both packages in one command would therefore leave the header missing, so its
    // presence below shows they were asked for separately.
    make({{"/usr/include/gtest/gtest.h", "chromium"}},
         "[ \"$1\" = install ] || exit 0\n"
         "for p; do [ \"$p\" = chromium ] && exit 100; done\n"
         ": > '" + header + "'\nexit 0");
    const run_result r = setup({"test"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(header));
    // The run still succeeds, but the skipped package has to be named.
    EXPECT_NE(r.err.find("would also use the packages chromium (a test is skipped without them): apt-get did not "
                         "install them"),
              std::string::npos)
        << r.err;
}

TEST_F(SetupDeps, WrongUsageIsExitCode2) {
    // The machine lacks nothing, so the exit code can only come from the arguments.
    make({});
    // No argument at all, a word that is no profile, and --dry-run with no profile after it. The
    // first is written out as a vector because the loop takes the type of the list's elements from
    // it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"install"}, {"--dry-run"}}) {
        const run_result r = setup(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("usage: tools/setup-deps"), std::string::npos);
    }
}

}  // namespace
