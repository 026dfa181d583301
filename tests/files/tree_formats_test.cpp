// A chart's structure for other tools: each format of `tree` on a small
// chart of two trees written out by hand, with the characters each format
// must escape; CSV read back by outline's CSV reader into the same chart;
// the DOT read by dot itself into the same tree.
#include "files/tree_formats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/org_input.h"
#include "files/outline.h"
#include "support/dot_layout.h"

namespace {

// Two trees; labels with the characters the formats must escape.
const char* const org_outline_text =
    "Ann | Director\n"
    "  Bob \"B\" | Sales; EU\n"
    "  Cy #1 <x> & co\n"
    "    Di, Jr\n"
    "Eve\n";

// Feeds the whole text at once and draws only if that went well. Callers pass a path whose ending
// suits the text: org.txt for an outline, org.csv for CSV, org.json for JSON.
chart drawn(const std::string& text, const std::string& path = "org.txt") {
    chart c = chart::blank();
    org_input reader(c, path, csv_columns{});
    std::string error;
    EXPECT_TRUE(reader.feed(text, error) && reader.draw(c, error)) << error;
    return c;
}

// Boxes are numbered parent first, then its children in order, so Di is 4 with manager 3, and Ann
// and Eve, the two roots, have no manager.
TEST(TreeFormats, EachFormatWritesTheTreesWithTheirLines) {
    const chart c = drawn(org_outline_text);
    // The same five boxes show each escape: CSV doubles a quote and quotes a field with a comma,
    // DOT puts a backslash before a quote, Mermaid writes entities such as #35; for a hash.
    // PlantUML gives each root its own diagram and puts a label of two lines in a block from colon
    // to semicolon.
    const std::map<std::string, std::string> expected = {
        {"csv",
         "id,name,title,manager\n"
         "1,Ann,Director,\n"
         "2,\"Bob \"\"B\"\"\",Sales; EU,1\n"
         "3,Cy #1 <x> & co,,1\n"
         "4,\"Di, Jr\",,3\n"
         "5,Eve,,\n"},
        {"dot",
         "digraph org {\n"
         "  ordering=out;\n"
         "  node [shape=box];\n"
         "  n1 [label=\"Ann\\nDirector\"];\n"
         "  n2 [label=\"Bob \\\"B\\\"\\nSales; EU\"];\n"
         "  n3 [label=\"Cy #1 <x> & co\"];\n"
         "  n4 [label=\"Di, Jr\"];\n"
         "  n5 [label=\"Eve\"];\n"
         "  n1 -> n2;\n"
         "  n1 -> n3;\n"
         "  n3 -> n4;\n"
         "}\n"},
        {"mermaid",
         "flowchart TD\n"
         "  n1[\"Ann<br/>Director\"]\n"
         "  n2[\"Bob #quot;B#quot;<br/>Sales; EU\"]\n"
         "  n3[\"Cy #35;1 #lt;x#gt; #amp; co\"]\n"
         "  n4[\"Di, Jr\"]\n"
         "  n5[\"Eve\"]\n"
         "  n1 --> n2\n"
         "  n1 --> n3\n"
         "  n3 --> n4\n"},
        {"plantuml",
         "@startwbs\n"
         "*:Ann\n"
         "Director;\n"
         "**:Bob \"B\"\n"
         "Sales; EU;\n"
         "** Cy #1 <x> & co\n"
         "*** Di, Jr\n"
         "@endwbs\n"
         "@startwbs\n"
         "* Eve\n"
         "@endwbs\n"},
        {"outline", "Ann | Director\n  Bob \"B\" | Sales; EU\n  Cy #1 <x> & co\n    Di, Jr\nEve\n"},
    };
    for (const auto& [name, text] : expected) {
        SCOPED_TRACE(name);
        const tree_format* format = tree_format_named(name);
        // Stops the test here on a name not found, before the pointer is used.
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->write(c), text);
    }
    // An unknown name gives null. The list of names is compared as one string, so their order
    // counts too.
    EXPECT_EQ(tree_format_named("xml"), nullptr);
    EXPECT_EQ(tree_format_names(), "outline, json, csv, dot, mermaid, plantuml");
}

// Without boxes CSV and Mermaid still write their first line, while PlantUML, which has one
// diagram for each root, writes nothing.
TEST(TreeFormats, EmptyChartsAndBlankBoxes) {
    const chart empty = chart::blank();
    EXPECT_EQ(chart_to_csv(empty), "id,name,title,manager\n");
    EXPECT_EQ(chart_to_mermaid(empty), "flowchart TD\n");
    EXPECT_EQ(chart_to_plantuml(empty), "");
    // A box without words is named as the outline names it.
    chart c = drawn("[{\"text\":[\"Boss\"],\"children\":[{\"text\":[]}]}]", "org.json");
    // The wordless box keeps its number and its manager; only its name is filled in.
    EXPECT_EQ(chart_to_csv(c), "id,name,title,manager\n1,Boss,,\n2,(blank),,1\n");
}

TEST(TreeFormats, CsvComesBackAsTheSameChart) {
    const chart first = drawn(org_outline_text);
    const std::string csv = chart_to_csv(first);
    const chart again = drawn(csv, "org.csv");
    EXPECT_EQ(chart_to_outline(again), chart_to_outline(first));
    // Stricter than the outline above: the chart drawn from CSV must match in every cell, not only
    // in who hangs from whom.
    EXPECT_EQ(again.cells, first.cells);
    EXPECT_EQ(chart_to_csv(again), csv);
}

// The edges of dot's plain output, as "tail head" in its order.
std::vector<std::string> plain_edges(const std::string& plain) {
    std::vector<std::string> edges;
    std::istringstream lines(plain);
    std::string word, tail, head;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        // A line "edge n1 n2 ..." gives "n1 n2"; the curve's points after the names are left
        // unread, and lines of other kinds are passed over.
        if (words >> word && word == "edge" && words >> tail >> head) edges.push_back(tail + " " + head);
    }
    return edges;
}

TEST(TreeFormats, DotReadsTheSameTree) {
    // A missing dot fails the test and does not skip it.
    ASSERT_FALSE(program_on_path("dot").empty()) << "Graphviz dot is missing: tools/setup-deps test installs it";
    const std::string path = ::testing::TempDir() + "tree_formats.dot";
    // The stream is a temporary, gone at the end of this statement, so the file is written out and
    // closed before dot opens it.
    std::ofstream(path) << chart_to_dot(drawn(org_outline_text));
    std::string plain, error;
    ASSERT_TRUE(run_dot_plain(program_on_path("dot"), path, plain, error)) << error;
    dot_drawing drawing;
    ASSERT_TRUE(read_dot_plain(plain, drawing, error)) << error;
    std::map<std::string, std::string> labels;
    for (const dot_node& n : drawing.nodes) labels[n.name] = n.label;
    // Labels are compared with their escapes still in them: a backslash and an n where the line
    // breaks, a backslash before each quote.
    EXPECT_EQ(labels, (std::map<std::string, std::string>{{"n1", "Ann\\nDirector"},
                                                          {"n2", "Bob \\\"B\\\"\\nSales; EU"},
                                                          {"n3", "Cy #1 <x> & co"},
                                                          {"n4", "Di, Jr"},
                                                          {"n5", "Eve"}}));
    EXPECT_EQ(plain_edges(plain), (std::vector<std::string>{"n1 n2", "n1 n3", "n3 n4"}));
}

}  // namespace

namespace {

// The constructs the Mermaid and PlantUML writers use, as their grammars
// have them: Mermaid node lines `id["label"]` whose label holds no quote and
// no markup but <br/>, edge lines `id --> id` between nodes already given;
// PlantUML diagrams of `*` lines, one root each, each level at most one
// deeper than the line before, every `:` block closed by a line ending in `;`.
std::string mermaid_fault(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != "flowchart TD") return "no flowchart TD first";
    std::set<std::string> nodes;
    while (std::getline(lines, line)) {
        const size_t open = line.find("[\"");
        if (open != std::string::npos) {
            // For a line such as n5["Eve"] after two spaces, open is 4 and the size 11: the id is
            // the 2 characters from 2, the label the 11 - 4 - 4 = 3 characters from 6.
            const std::string id = line.substr(2, open - 2), label = line.substr(open + 2, line.size() - open - 4);
            if (line.compare(0, 3, "  n") || line.compare(line.size() - 2, 2, "\"]")) return "a node line: " + line;
            std::string bare = label;
            // The line breaks are taken out first, so that any angle bracket or quote still there
            // is one the writer should have escaped.
            for (size_t at = bare.find("<br/>"); at != std::string::npos; at = bare.find("<br/>")) bare.erase(at, 5);
            if (bare.find_first_of("\"<>") != std::string::npos) return "a label to escape: " + label;
            if (!nodes.insert(id).second) return "a node given twice: " + id;
            continue;
        }
        std::istringstream words(line);
        std::string from, arrow, to;
        // Ids are looked up among the nodes read so far, so an edge placed before one of its nodes
        // is a fault.
        if (!(words >> from >> arrow >> to) || arrow != "-->" || !nodes.count(from) || !nodes.count(to))
            return "an edge line: " + line;
    }
    return "";
}

// Follows the text with three values: whether a diagram is open, whether a block is open, and the
// level of the last node. Gives the first fault, or "" when there is none.
std::string plantuml_fault(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    bool in_diagram = false, in_block = false;
    size_t depth = 0;
    while (std::getline(lines, line)) {
        if (in_block) {
            // Only the end of a line closes a block: "Sales; EU;" does, by its last semicolon. The
            // test for an empty line keeps back() from being called on one.
            in_block = line.empty() || line.back() != ';';
            continue;
        }
        if (line == "@startwbs" || line == "@endwbs") {
            // True for a start inside an open diagram and for an end without one.
            if (in_diagram == (line == "@startwbs")) return "an unpaired " + line;
            in_diagram = line == "@startwbs";
            // Back to 0, so the first node of the next diagram can only have one star.
            depth = 0;
            continue;
        }
        // The index of the first other character is also the number of stars. An empty line or one
        // of stars alone gives npos and is refused here, so line[stars] below exists.
        const size_t stars = line.find_first_not_of('*');
        if (!in_diagram || stars == 0 || stars == std::string::npos) return "a line outside a node: " + line;
        // After one star, three are refused for skipping a level, and one for being a second root;
        // going back from four to two is allowed.
        if (stars > depth + 1 || (stars == 1 && depth > 0)) return "a level out of order: " + line;
        depth = stars;
        if (line[stars] == ':')
            in_block = line.back() != ';';
        else if (line[stars] != ' ')
            return "a node line: " + line;
    }
    // Text that ends inside a block or before @endwbs is a fault too.
    return in_diagram || in_block ? "a diagram left open" : "";
}

TEST(TreeFormats, MermaidAndPlantUmlKeepTheirGrammars) {
    // Chosen for the hard cases: words ending in a semicolon, which could close a PlantUML block
    // too early, markup in a label, and several roots.
    const std::vector<std::string> outlines = {
        org_outline_text,
        "Root\n  A;\n  B | two; | three;\n    C\n      D\n  E <b>bold</b>\n",
        "One\nTwo\n  Kid\nThree\n",
    };
    for (const std::string& text : outlines) {
        SCOPED_TRACE(text);
        const chart c = drawn(text);
        EXPECT_EQ(mermaid_fault(chart_to_mermaid(c)), "");
        EXPECT_EQ(plantuml_fault(chart_to_plantuml(c)), "");
    }
}

}  // namespace
