// `marvelux tidy --afresh --split` as a user runs it: a chart whose trees
// fit the grid as drawn but not when laid out afresh with longer lines is
// written as a set of charts, as outline --split writes an org, which
// `marvelux tree` and `marvelux export --set` read back as the chart's org;
// each chart of it is as laying out afresh draws it, box types kept, and
// what is no tree stays in the top chart. A chart that fits is the one
// file TOP.CHT, as tidy --afresh writes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "layout/tree/tree_layout.h"
#include "print/export.h"
#include "support/set_page_reader.h"
#include "support/cli_runner.h"
#include "support/harness.h"
#include "support/split_outlines.h"

namespace {

namespace fs = std::filesystem;

// Ann over two chains of eight leads, A and B, each lead with an aide
// beside the next lead; the leads of odd numbers in double boxes.
tree_forest two_chains() {
    tree_forest f;
    f.boxes.push_back({{"Ann", "Chief"}, 0, 0, {}});
    f.roots = {0};
    for (const char* chain : {"A", "B"}) {
        int above = 0;
        for (int n = 1; n <= 8; ++n) {
            const int lead = static_cast<int>(f.boxes.size());
            const std::string name = std::string("Lead ") + chain + std::to_string(n);
            f.boxes.push_back({{name, std::string("Region ") + chain + std::to_string(n)}, n % 2, 0, {}});
            f.boxes[static_cast<size_t>(above)].children.push_back(lead);
            if (n > 1) {
                f.boxes.push_back({{std::string("Aide ") + chain + std::to_string(n)}, 0, 0, {}});
                f.boxes[static_cast<size_t>(above)].children.push_back(lead + 1);
            }
            above = lead;
        }
    }
    return f;
}

const char* const kNote = "Draft for review";

// The forest drawn as a chart file, with a note of free text far to its right.
std::string chart_file_of(const tree_forest& f) {
    chart c = chart::blank();
    EXPECT_TRUE(lay_out_forest(f, c, 2, 2).ok);
    for (size_t i = 0; kNote[i]; ++i) *c.cell(3, 400 + static_cast<int>(i)) = static_cast<uint8_t>(kNote[i]);
    std::string bytes, error;
    EXPECT_TRUE(write_chart_file(c, export_options{}, bytes, error)) << error;
    return bytes;
}

// The kind of border of the box holding text in a UTF-8 picture, from the
// first character left of the text that is not a blank: "double" (║, or ╢
// where a line comes in), "single" (│, ┤), "" when the picture does not
// hold the text, "?" for anything else.
std::string border_left_of(const std::string& picture, const std::string& text) {
    std::istringstream lines(picture);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(text + " ");
        if (at == std::string::npos) continue;
        size_t end = at;
        while (end > 0 && line[end - 1] == ' ') --end;
        const std::string left = end >= 3 ? line.substr(end - 3, 3) : "";
        if (left == "║" || left == "╢") return "double";
        if (left == "│" || left == "┤") return "single";
        return "?";
    }
    return "";
}

using TidySplit = ProgramTest;

TEST_F(TidySplit, TreesThatDoNotFitAfreshAreASetThatReadsBackAsTheChart) {
    const tree_forest f = two_chains();
    write_file("ORG.CHT", chart_file_of(f));
    // As drawn it fits; with lines of ten cells it does not.
    const cli_result whole = run_cli({"tidy", file_path("ORG.CHT"), "--afresh", "--line-cells", "10", "-o", file_path("X.CHT")});
    ASSERT_EQ(whole.code, 1);
    ASSERT_NE(whole.err.find("does not fit"), std::string::npos) << whole.err;

    const cli_result made =
        run_cli({"tidy", file_path("ORG.CHT"), "--afresh", "--split", "--line-cells", "10", "-o", file_path("set")});
    ASSERT_EQ(made.code, 0) << made.err;
    std::map<std::string, std::string> outlines, pictures;
    for (const auto& entry : fs::directory_iterator(file_path("set"))) {
        const std::string path = entry.path().string(), name = entry.path().stem().string();
        SCOPED_TRACE(name);
        EXPECT_EQ(entry.path().extension(), ".CHT");
        EXPECT_NE(made.err.find("marvelux tidy: wrote " + path + " ("), std::string::npos) << made.err;
        const cli_result tree = run_cli({"tree", path});
        EXPECT_EQ(tree.code, 0) << tree.err;
        outlines[name] = tree.out;
        pictures[name] = run_cli({"export", path}).out;
        // Each chart is as laying it out afresh draws it, with the settings
        // it was split with: the same boxes at the same places, the same picture.
        const cli_result again = run_cli({"tidy", path, "--afresh", "-o", file_path("again.CHT")});
        EXPECT_EQ(again.code, 0) << again.err;
        EXPECT_EQ(run_cli({"tree", file_path("again.CHT"), "-f", "json"}).out, run_cli({"tree", path, "-f", "json"}).out);
        EXPECT_TRUE(run_cli({"export", file_path("again.CHT")}).out == pictures[name]) << "laid out afresh again, " << name << " changes";
    }
    ASSERT_GT(outlines.size(), 2u);
    EXPECT_EQ(static_cast<size_t>(std::count(made.err.begin(), made.err.end(), '\n')), outlines.size());
    const std::map<std::string, std::string> org = managers_from_outlines({{"TOP", run_cli({"tree", file_path("ORG.CHT")}).out}}, ".CHT");
    EXPECT_EQ(org.size(), f.boxes.size());
    EXPECT_EQ(managers_from_outlines(outlines, ".CHT"), org);

    // The free text stays in the top chart alone; every box keeps its type
    // in every chart that shows it.
    for (const auto& [name, picture] : pictures)
        EXPECT_EQ(picture.find(kNote) != std::string::npos, name == "TOP") << name;
    for (const tree_box& box : f.boxes) {
        int shown = 0;
        for (const auto& [name, picture] : pictures) {
            const std::string border = border_left_of(picture, box.text[0]);
            if (border.empty()) continue;
            ++shown;
            EXPECT_EQ(border, box.border == 1 ? "double" : "single") << box.text[0] << " in " << name;
        }
        EXPECT_GE(shown, 1) << box.text[0];
    }

    // The set as one page: its list is the chart's org.
    ASSERT_EQ(run_cli({"export", file_path("set"), "--set", "-o", file_path("org.html")}).code, 0);
    const set_page page = read_set_page(read_file("org.html"));
    ASSERT_EQ(page.error, "");
    EXPECT_EQ(page.sections.size(), outlines.size());
    EXPECT_EQ(listed_managers(page), org);
}

TEST_F(TidySplit, AChartThatFitsIsTopChtAsTidyAfreshWritesIt) {
    write_file("team.txt", "Ann | Chief\n  Bob\n    Cy\n  Dee\n");
    ASSERT_EQ(run_cli({"outline", file_path("team.txt"), "-o", file_path("TEAM.CHT")}).code, 0);
    ASSERT_EQ(run_cli({"tidy", file_path("TEAM.CHT"), "--afresh", "--line-cells", "3", "-o", file_path("ONE.CHT")}).code, 0);
    const cli_result made =
        run_cli({"tidy", file_path("TEAM.CHT"), "--afresh", "--split", "--line-cells", "3", "-o", file_path("set/")});
    ASSERT_EQ(made.code, 0) << made.err;
    EXPECT_EQ(made.err, "marvelux tidy: wrote " + file_path("set") + "/TOP.CHT (4 people)\n");
    EXPECT_EQ(read_file("set/TOP.CHT"), read_file("ONE.CHT"));
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(file_path("set"))) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
}

TEST_F(TidySplit, UsesThatCannotWriteASetAreRefused) {
    write_file("team.txt", "Ann\n  Bob\n");
    ASSERT_EQ(run_cli({"outline", file_path("team.txt"), "-o", file_path("TEAM.CHT")}).code, 0);
    write_file("taken", "a file");
    const struct {
        std::vector<std::string> args;
        int code;
        const char* message;
    } cases[] = {
        {{"--split", "-o", file_path("set")}, 2, "--split goes with --afresh"},
        {{"--afresh", "--split", "-i"}, 2, "--split writes a set into the folder -o names; it takes no -i"},
        {{"--afresh", "--split", "-o", "-"}, 2, "--split writes a set of files: -o FOLDER names where"},
        {{"--afresh", "--split"}, 2, "--split writes a set of files: -o FOLDER names where"},
        {{"--afresh", "--split", "-o", file_path("taken")}, 1, "taken: not a folder"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"tidy", file_path("TEAM.CHT")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const cli_result r = run_cli(args);
        EXPECT_EQ(r.code, c.code) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(fs::exists(file_path("set")));
    EXPECT_EQ(read_file("taken"), "a file");
}

}  // namespace
