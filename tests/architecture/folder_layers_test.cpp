// The folders of src/ are layers: platform/ at the bottom, then chart/ and
// layout/ (a chart value and Make Pretty, with no screen, files or keys),
// files/ and print/ (chart files, pictures and pages), beside each other
// ui/ (screen, windows, dialogs, menus, help) and cli/ (the command line,
// without a terminal or the editor), and shell/ (commands, dispatch, main
// loop) on top. A file may include its own folder and the folders below
// it, never one above nor its neighbour on the same layer; chart/ and
// layout/ include nothing of platform/ either.
//
// Inside layout/ the folders are parts: rules/ holds Make Pretty's rules,
// engine/ runs them (the cycle, the step check, the box table, the shape
// model, hashes, the stop key, the run's state), tree/ is the tree layout
// and laying out afresh. A rule works on the run (layout_work.h) through the
// engine's services, so rules/ includes engine/, but never the cycle that
// calls the rules (make_pretty.h, layout_stages.h); of engine/, only the
// cycle includes rules/. tree/ and the other two include nothing of each
// other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int> layer_of = {
    {"platform", 0}, {"chart", 1}, {"layout", 2}, {"files", 3}, {"print", 4}, {"ui", 5}, {"cli", 5}, {"shell", 6},
};

bool may_include(const std::string& from, const std::string& to) {
    if (from == to) return true;
    if ((from == "chart" || from == "layout") && to == "platform") return false;
    return layer_of.at(to) < layer_of.at(from);  // ui/ and cli/ share a layer: neither includes the other
}

// The parts of layout/ as the comment at the top says; from and to are
// paths below layout/ ("rules/spacing.cpp", "engine/make_pretty.h").
bool is_cycle(const std::string& path) {
    return path.rfind("engine/make_pretty.", 0) == 0 || path.rfind("engine/layout_stages.", 0) == 0;
}
bool may_include_in_layout(const std::string& from, const std::string& to) {
    const std::string from_part = from.substr(0, from.find('/')), to_part = to.substr(0, to.find('/'));
    if (from_part == to_part) return true;
    if (from_part == "tree" || to_part == "tree") return false;
    if (from_part == "rules") return !is_cycle(to);
    return is_cycle(from);  // engine/ to rules/
}

// Every include of a project header that breaks the rule, as
// "folder/file: folder/header" lines.
std::vector<std::string> wrong_includes(const fs::path& src) {
    std::vector<std::string> wrong;
    const std::regex include_line(R"(^\s*#\s*include\s*"([a-z_]+)/[^"]+")");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), src);
        const std::string folder = relative.begin()->string();
        if (!layer_of.count(folder)) continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include_line)) continue;
            const std::string to = m[1];
            const std::string header = line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1);
            const bool within_layout = folder == "layout" && to == "layout" &&
                                       !may_include_in_layout(relative.string().substr(7), header.substr(7));
            if (!layer_of.count(to) || !may_include(folder, to) || within_layout)
                wrong.push_back(relative.string() + ": " + line.substr(line.find('"')));
        }
    }
    std::sort(wrong.begin(), wrong.end());
    return wrong;
}

TEST(FolderLayers, NoFolderIncludesAHigherOne) {
    const fs::path src = fs::path(MARVELUX_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src));
    std::string listed;
    for (const std::string& w : wrong_includes(src)) listed += w + "\n";
    EXPECT_EQ(listed, "");
}

TEST(FolderLayers, TheRuleItself) {
    EXPECT_TRUE(may_include("shell", "platform"));
    EXPECT_TRUE(may_include("print", "files"));
    EXPECT_TRUE(may_include("layout", "chart"));
    EXPECT_FALSE(may_include("chart", "layout"));
    EXPECT_FALSE(may_include("files", "ui"));
    EXPECT_FALSE(may_include("ui", "shell"));
    EXPECT_FALSE(may_include("layout", "platform"));
    EXPECT_FALSE(may_include("chart", "platform"));
    EXPECT_TRUE(may_include("cli", "print"));
    EXPECT_TRUE(may_include("shell", "cli"));
    EXPECT_FALSE(may_include("cli", "ui"));
    EXPECT_FALSE(may_include("ui", "cli"));
    EXPECT_FALSE(may_include("cli", "shell"));
    EXPECT_TRUE(may_include_in_layout("rules/even_box_gaps.cpp", "engine/step_guard.h"));
    EXPECT_TRUE(may_include_in_layout("rules/even_box_gaps.cpp", "rules/shift_sideways.h"));
    EXPECT_FALSE(may_include_in_layout("rules/even_box_gaps.cpp", "engine/make_pretty.h"));
    EXPECT_FALSE(may_include_in_layout("rules/even_box_gaps.cpp", "engine/layout_stages.h"));
    EXPECT_TRUE(may_include_in_layout("engine/layout_stages.cpp", "rules/even_box_gaps.h"));
    EXPECT_FALSE(may_include_in_layout("engine/step_guard.cpp", "rules/line_moves.h"));
    EXPECT_FALSE(may_include_in_layout("tree/afresh.cpp", "engine/make_pretty.h"));
    EXPECT_FALSE(may_include_in_layout("engine/structure.cpp", "tree/chart_trees.h"));
}

}  // namespace
