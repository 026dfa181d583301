// The bash completion that `make install` puts in place: the commands, each
// command's options (the same as the command line knows) and the values
// those options take, and file names elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "shell/cli_common.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

class BashCompletion : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/marvelux-completion-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // The words bash offers for the command line typed so far (the last
    // word is the one being completed), sorted.
    std::vector<std::string> offered(const std::string& line) const {
        const std::string script = "source '" MARVELUX_SOURCE_DIR "/packaging/bash-completion/marvelux'\n"
                                   "COMP_LINE='" + line + "'\n"
                                   "read -r -a COMP_WORDS <<< \"$COMP_LINE\"\n"
                                   "[[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')\n"
                                   "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                                   "_marvelux\n"
                                   "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
        const run_result r = run_program({"/bin/bash", "-c", script}, folder_, {"PATH=/usr/bin:/bin"});
        EXPECT_EQ(r.code, 0) << r.err;
        std::vector<std::string> words;
        std::istringstream in(r.out);
        for (std::string w; std::getline(in, w);)
            if (!w.empty()) words.push_back(w);
        std::sort(words.begin(), words.end());
        return words;
    }
    fs::path folder_;
};

using words = std::vector<std::string>;

TEST_F(BashCompletion, OffersTheCommandsTheirOptionsAndTheValuesTheyTake) {
    std::ofstream(folder_ / "ORG.CHT") << "";
    std::ofstream(folder_ / "OTHER.txt") << "";
    const struct {
        std::string line;
        words expected;
    } cases[] = {
        {"marvelux ex", {"export"}},
        {"marvelux t", {"tidy", "tree"}},
        {"marvelux --v", {"--version"}},
        {"marvelux tidy --ce", {"--centre-boxes", "--centre-lines"}},
        {"marvelux import -", {"--help", "-o"}},
        {"marvelux export -f p", {"pdf", "png"}},
        {"marvelux tree -f ", {"json", "outline"}},
        {"marvelux tidy --justification c", {"centre"}},
        {"marvelux tidy --even-spacing ", {"no", "yes"}},
        {"marvelux print --paper-size 14", {"14x11", "14x8.5"}},
        {"marvelux print --left-margin ", {}},
        {"marvelux export O", {"ORG.CHT", "OTHER.txt"}},
        {"marvelux tidy ORG.CHT -o OR", {"ORG.CHT"}},
    };
    for (const auto& c : cases) EXPECT_EQ(offered(c.line), c.expected) << c.line;
}

// Every option a command takes is offered, and no other.
TEST_F(BashCompletion, OffersEachCommandsOwnOptions) {
    const struct {
        const char* command;
        std::span<const option_spec> options;
    } commands[] = {
        {"export", export_options_known}, {"import", import_options_known}, {"tidy", tidy_options_known},
        {"outline", outline_options_known}, {"tree", tree_options_known},   {"print", print_options_known},
    };
    for (const auto& c : commands) {
        words known = {"--help"};
        for (const option_spec& o : c.options) known.push_back(o.name);
        std::sort(known.begin(), known.end());
        EXPECT_EQ(offered(std::string("marvelux ") + c.command + " -"), known) << c.command;
    }
}

}  // namespace
