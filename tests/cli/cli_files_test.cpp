// The command line's arguments and files: options with and without values,
// their refusals, whole inputs from files and standard input, and outputs
// that are never half-written and keep the mode of the file they replace.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/cli_io.h"

namespace {

// Checks the command line's argument parser and its file reading and writing by calling them
// directly. The table here names the options the parser tests accept: two take a value and -v
// takes none. The file tests work in a scratch folder of their own, and look at the bytes, the
// mode, the names left in the folder and the error text. On failure each function returns false
// and explains itself through the error string.
const option_spec known[] = {{"-o", option_value::file}, {"-v"}, {"--scale", option_value::text}};

struct args_case {
    // Holds only the arguments, without a program name, and must not be empty, since args[0]
    // labels a failure.
    std::vector<const char*> args;
    bool ok;
    std::string positional;  // joined with '|'
    // An option without a value shows as "-v=;". "--scale" sorts before "-v" because '-' comes
    // before 'v'.
    std::string options;     // "name=value;" in name order
    std::string error;
};

// "--" ends the options, so the "-v" after it is positional, and "-" alone is positional too. As
// -v takes no value, "-v=1" is refused as an unknown option and not as a bad value.
TEST(CommandLineArgs, OptionsAndPositionals) {
    const args_case cases[] = {
        {{"in.cht", "-o", "out.svg"}, true, "in.cht", "-o=out.svg;", ""},
        {{"-v", "-", "--scale=3"}, true, "-", "--scale=3;-v=;", ""},
        {{"--", "-v"}, true, "-v", "", ""},
        {{"a", "b"}, true, "a|b", "", ""},
        {{"-x"}, false, "", "", "unknown option -x"},
        {{"-o"}, false, "", "", "option -o needs a value"},
        {{"-v=1"}, false, "", "", "unknown option -v=1"},
        {{"--scale"}, false, "", "", "option --scale needs a value"},
        {{"-o", "a", "-o", "b"}, false, "", "", "option -o given twice"},
    };
    for (const args_case& c : cases) {
        std::vector<char*> argv;
        // parse_args takes pointers to char as main gets them. Here they point at string literals,
        // so they must not be written through.
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        parsed_args parsed;
        std::string error;
        const bool ok = parse_args(argv, known, parsed, error);
        EXPECT_EQ(ok, c.ok) << c.args[0];
        if (!ok) {
            EXPECT_EQ(error, c.error);
            // After a refusal only the message is compared; what the parser had gathered by then
            // is not looked at.
            continue;
        }
        std::string positional, options;
        for (const std::string& p : parsed.positional) positional += (positional.empty() ? "" : "|") + p;
        for (const auto& [name, value] : parsed.options) options += name + "=" + value + ";";
        EXPECT_EQ(positional, c.positional);
        EXPECT_EQ(options, c.options);
    }
}

class CommandLineFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test name keep tests that run at the same time out of each
        // other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("marvelux-cli-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(folder_)) found.push_back(e.path().filename());
        // A directory is listed in no fixed order, so the names are sorted before they are
        // compared.
        std::sort(found.begin(), found.end());
        return found;
    }
    std::filesystem::path folder_;
};

TEST_F(CommandLineFiles, AnOutputReplacesTheFileWholeAndKeepsItsMode) {
    std::string error;
    // The stream may be null here because the name is not "-".
    ASSERT_TRUE(write_output(path("out.txt"), "first", nullptr, error)) << error;
    ::chmod(path("out.txt").c_str(), 0640);
    // The mode was changed to 0640 after the first write, so the second write has to take it over
    // from the file it replaces.
    ASSERT_TRUE(write_output(path("out.txt"), "second and longer", nullptr, error)) << error;
    std::string bytes;
    // The limit pairs the most bytes accepted with the words used to explain a refusal.
    ASSERT_TRUE(read_input(path("out.txt"), bytes, {1000, "test"}, error));
    EXPECT_EQ(bytes, "second and longer");
    struct stat st;
    ASSERT_EQ(::stat(path("out.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(names(), std::vector<std::string>{"out.txt"});  // no temporary left
}

TEST_F(CommandLineFiles, AnOutputThatCannotBeWrittenLeavesNothingAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(write_output(path("no-folder/out.txt"), "x", nullptr, error));
    // Position 0 means the message starts with this text. The system's own reason follows it and
    // is left open.
    EXPECT_EQ(error.find(path("no-folder/out.txt") + ": cannot be written: "), 0u) << error;
    // Mode 0500 lets the folder be listed but allows no new file in it. It is opened up again at
    // the end so that it can be removed.
    std::filesystem::create_directory(path("locked"));
    ::chmod(path("locked").c_str(), 0500);
    if (::access(path("locked").c_str(), W_OK) != 0) {  // not when the tests run as root
        EXPECT_FALSE(write_output(path("locked/out.txt"), "x", nullptr, error));
        // Empty means that neither the output nor a temporary was left.
        EXPECT_TRUE(std::filesystem::is_empty(path("locked")));
    }
    ::chmod(path("locked").c_str(), 0700);
}

TEST_F(CommandLineFiles, StandardOutputTakesTheBytesAsTheyAre) {
    FILE* out = std::tmpfile();
    std::string error;
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    ASSERT_TRUE(write_output("-", std::string("a\0b", 3), out, error));
    // The second write follows the first in the same stream, so write_output must leave the stream
    // open and must not rewind it.
    ASSERT_TRUE(write_output("-", "c", out, error));
    std::rewind(out);
    std::string got;
    for (int ch = std::fgetc(out); ch != EOF; ch = std::fgetc(out)) got += static_cast<char>(ch);
    std::fclose(out);
    EXPECT_EQ(got, std::string("a\0bc", 4));
}

TEST_F(CommandLineFiles, InputsThatCannotBeReadSayWhichAndWhy) {
    std::string bytes, error;
    EXPECT_FALSE(read_input(path("missing.cht"), bytes, {1000, "test"}, error));
    EXPECT_EQ(error, path("missing.cht") + ": cannot be opened: No such file or directory");
    EXPECT_FALSE(read_input(folder_.string(), bytes, {1000, "test"}, error));
    EXPECT_EQ(error, folder_.string() + ": is a folder, not a file");
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is read.
    std::ofstream(path("big.txt"), std::ios::binary) << std::string(200000, 'x');
    ASSERT_TRUE(read_input(path("big.txt"), bytes, {200000, "test"}, error));
    EXPECT_EQ(bytes.size(), 200000u);
}

TEST_F(CommandLineFiles, AnInputIsReadUpToItsLimitAndRefusedPastIt) {
    const input_limit most = {1000, "as much as the test takes"};
    // The sizes sit on both sides of the limit: 1000 is still read and 1001 is refused. An empty
    // file is a successful read of 0 bytes.
    for (size_t size : {size_t{0}, size_t{999}, size_t{1000}, size_t{1001}, size_t{300000}}) {
        std::ofstream(path("in.txt"), std::ios::binary) << std::string(size, 'x');
        std::string bytes, error;
        const bool read = read_input(path("in.txt"), bytes, most, error);
        EXPECT_EQ(read, size <= 1000) << size;
        if (read) {
            EXPECT_EQ(bytes.size(), size);
        } else {
            EXPECT_EQ(error, path("in.txt") + ": too large: more than 1,000 bytes (as much as the test takes)");
            // A refused input hands back nothing, not even the part within the limit.
            EXPECT_TRUE(bytes.empty());
        }
    }
    const struct {
        size_t bytes;
        const char* text;
    } counts[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {134322, "134,322"}, {4194304, "4,194,304"}};
    for (const auto& c : counts) EXPECT_EQ(byte_count(c.bytes), c.text);
}

}  // namespace
