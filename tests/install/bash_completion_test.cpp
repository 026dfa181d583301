// The bash completion that `make install` puts in place, as the build made
// it from the command line's tables: the commands, each command's options
// (the same as the command line knows) and the values those options take,
// and file names elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "print/export.h"
#include "cli/cli_subcommand.h"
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
        const std::string script = "source '" MARVELUX_BINARY_DIR "/bash-completion/marvelux'\n"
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
        {"marvelux tree -f ", {"csv", "dot", "json", "mermaid", "outline", "plantuml"}},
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
    for (const subcommand* c : subcommand_list()) {
        words known = {"--help"};
        for (const option_spec& o : c->options)
            if (o.name) known.push_back(o.name);
        std::sort(known.begin(), known.end());
        EXPECT_EQ(offered(std::string("marvelux ") + c->name + " -"), known) << c->name;
    }
}

// After each option that takes a value: the words its row lists (export's
// formats among them), file names for a file, nothing for a number or name.
TEST_F(BashCompletion, OffersWhatEachOptionTakes) {
    std::ofstream(folder_ / "ORG.CHT") << "";
    for (const subcommand* c : subcommand_list())
        for (const option_spec& o : c->options) {
            if (!o.name || o.takes == option_value::none) continue;
            words expected;
            for (int i = 0; o.words && o.words[i]; ++i) expected.push_back(o.words[i]);
            if (!o.words && o.takes == option_value::file) expected = {"ORG.CHT"};
            std::sort(expected.begin(), expected.end());
            const std::string line = std::string("marvelux ") + c->name + " " + o.name + " ";
            EXPECT_EQ(offered(line), expected) << line;
        }
    words formats;
    for (const export_format& f : export_formats) formats.push_back(f.name);
    std::sort(formats.begin(), formats.end());
    EXPECT_EQ(offered("marvelux export -f "), formats);
}

}  // namespace
