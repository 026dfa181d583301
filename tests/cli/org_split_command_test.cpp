// `marvelux outline --split` as a user runs it: a 2,000-person outline
// written as a folder of charts that `marvelux tree` reads back as the same
// org, an org that fits written as one chart like plain `outline` writes,
// and the uses refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "files/org.h"
#include "support/cli_runner.h"
#include "support/harness.h"
#include "support/random_org.h"
#include "support/split_outlines.h"

namespace {

// o as an indented outline, "Name | Title" a line.
std::string outline_of(const org& o) {
    std::string text;
    std::vector<std::pair<int, int>> todo;  // (person, level), reversed
    for (size_t i = o.roots.size(); i-- > 0;) todo.push_back({o.roots[i], 0});
    while (!todo.empty()) {
        const auto [who, level] = todo.back();
        todo.pop_back();
        const org_person& p = o.people[static_cast<size_t>(who)];
        text += std::string(static_cast<size_t>(2 * level), ' ') + p.label[0] + " | " + p.label[1] + "\n";
        for (size_t k = p.reports.size(); k-- > 0;) todo.push_back({p.reports[k], level + 1});
    }
    return text;
}

// The files of folder, by name without extension, as `marvelux tree` reads them.
std::map<std::string, std::string> outlines_in(const std::string& folder, const std::string& ext) {
    std::map<std::string, std::string> outlines;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(entry.path().extension().string(), ext) << name;
        const cli_result tree = run_cli({"tree", entry.path().string()});
        EXPECT_EQ(tree.code, 0) << name << ": " << tree.err;
        outlines[entry.path().stem().string()] = tree.out;
    }
    return outlines;
}

using OrgSplitCommand = ProgramTest;

TEST_F(OrgSplitCommand, ABigOrgIsWrittenAsAFolderOfChartsThatReadBackAsIt) {
    const org o = random_org(11, 2000, 12);
    write_file("big.txt", outline_of(o));
    const cli_result whole = run_cli({"outline", file_path("big.txt"), "-o", file_path("BIG.CHT")});
    EXPECT_NE(whole.code, 0) << "the org should be too big for one chart";
    const cli_result made = run_cli({"outline", file_path("big.txt"), "--split", "-o", file_path("set") + "/"});
    ASSERT_EQ(made.code, 0) << made.err;
    const std::map<std::string, std::string> outlines = outlines_in(file_path("set"), ".CHT");
    ASSERT_GT(outlines.size(), 1u);
    ASSERT_TRUE(outlines.count("TOP"));
    // Every file written is told on stderr, and no other.
    for (const auto& [name, text] : outlines)
        EXPECT_NE(made.err.find("wrote " + file_path("set") + "/" + name + ".CHT ("), std::string::npos) << name;
    EXPECT_EQ(static_cast<size_t>(std::count(made.err.begin(), made.err.end(), '\n')), outlines.size());
    EXPECT_EQ(managers_from_outlines(outlines, ".CHT"), managers_of(o));
}

TEST_F(OrgSplitCommand, AnOrgThatFitsIsOneChartAsWithoutSplit) {
    write_file("team.txt", "Ann | Chief\n  Bob\n    Cy\n  Dee\n");
    ASSERT_EQ(run_cli({"outline", file_path("team.txt"), "-o", file_path("TEAM.CHT")}).code, 0);
    const cli_result made = run_cli({"outline", file_path("team.txt"), "--split", "-o", file_path("set")});
    ASSERT_EQ(made.code, 0) << made.err;
    EXPECT_EQ(read_file("set/TOP.CHT"), read_file("TEAM.CHT"));
    EXPECT_EQ(outlines_in(file_path("set"), ".CHT").size(), 1u);
    // Another format by -f, its extension in upper case.
    ASSERT_EQ(run_cli({"outline", file_path("team.txt"), "--split", "-f", "svg", "-o", file_path("pics")}).code, 0);
    EXPECT_TRUE(std::filesystem::exists(file_path("pics/TOP.SVG")));
}

TEST_F(OrgSplitCommand, UsesThatCannotWriteASetAreRefused) {
    write_file("team.txt", "Ann\n  Bob\n");
    write_file("taken", "a file");
    const struct {
        std::vector<std::string> args;
        int code;
        const char* message;
    } cases[] = {
        {{"-o", "-"}, 2, "--split writes a set of files: -o FOLDER names where, not standard output"},
        {{}, 2, "--split writes a set of files: -o FOLDER names where"},
        {{"-o", file_path("taken")}, 1, "taken: not a folder"},
        {{"-o", file_path("no/such/folder")}, 1, "cannot make the folder"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"outline", file_path("team.txt"), "--split"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const cli_result r = run_cli(args);
        EXPECT_EQ(r.code, c.code) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_EQ(read_file("taken"), "a file");
}

}  // namespace
