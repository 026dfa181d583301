// The DOT writer and the reader of dot's plain output that the tree layout
// is measured with beside dot: what a forest becomes, and what is read
// from plain output, or refused.
#include "support/dot_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

tree_forest two_boxes() {
    tree_forest f;
    f.boxes.push_back({{"Ann", "Chief"}, 0, 0, {1}});
    f.boxes.push_back({{"Bob \"B\"", "C:\\\x81"}, 0, 0, {}});
    f.roots = {0};
    return f;
}

TEST(DotLayout, AForestIsWrittenWithOurBoxSizesAndGaps) {
    tree_settings s;
    s.margin = 2;
    s.box_gap = 4;
    s.line_length = 2;
    const std::string dot = forest_as_dot(two_boxes(), s);
    // Cells of 1/8 x 1/4 inch: "Chief" and two margins and borders are 11
    // columns, two lines and borders 4 rows; "Bob "B"" 7 + 6 = 13 columns.
    EXPECT_NE(dot.find("n0 [label=\"Ann\\nChief\", width=1.3750, height=1.0000];"), std::string::npos) << dot;
    EXPECT_NE(dot.find("n1 [label=\"Bob \\\"B\\\"\\nC:\\\\\xC3\xBC\", width=1.6250, height=1.0000];"), std::string::npos)
        << dot;
    EXPECT_NE(dot.find("n0 -> n1;"), std::string::npos);
    EXPECT_NE(dot.find("nodesep=0.5000, ranksep=1.2500"), std::string::npos) << dot;
    EXPECT_NE(dot.find("ordering=out"), std::string::npos);
    EXPECT_NE(dot.find("fixedsize=true"), std::string::npos);
}

TEST(DotLayout, ChildrenAreWrittenInTheirOrder) {
    tree_forest f;
    f.boxes = {{{"P"}, 0, 0, {2, 1}}, {{"B"}, 0, 0, {}}, {{"A"}, 0, 0, {}}};
    f.roots = {0};
    const std::string dot = forest_as_dot(f, tree_settings{});
    const size_t first = dot.find("n0 -> n2;"), second = dot.find("n0 -> n1;");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
}

TEST(DotLayout, PlainOutputIsRead) {
    const std::string plain =
        "graph 1 2.1111 2.2083\n"
        "node n0 1.0486 1.8056 1.1944 0.80556 \"Ann Lee\\nChief\" solid box black lightgrey\n"
        "node n1 0.45139 0.40278 0.90278 0.80556 \"say \\\"hi\\\"\" solid box black lightgrey\n"
        "node n2 1.6597 0.40278 0.90278 0.80556 Cy solid box black lightgrey\n"
        "edge n0 n1 4 0.87907 1.4013 0.81666 1.2576 0.74493 1.0925 0.67827 0.93902 solid black\n"
        "stop\n";
    dot_drawing d;
    std::string error;
    ASSERT_TRUE(read_dot_plain(plain, d, error)) << error;
    EXPECT_EQ(d.scale, 1.0);
    EXPECT_DOUBLE_EQ(d.width, 2.1111);
    EXPECT_DOUBLE_EQ(d.height, 2.2083);
    ASSERT_EQ(d.nodes.size(), 3u);
    EXPECT_EQ(d.nodes[0].name, "n0");
    EXPECT_EQ(d.nodes[0].label, "Ann Lee\\nChief");
    EXPECT_DOUBLE_EQ(d.nodes[0].x, 1.0486);
    EXPECT_DOUBLE_EQ(d.nodes[0].y, 1.8056);
    EXPECT_DOUBLE_EQ(d.nodes[0].width, 1.1944);
    EXPECT_DOUBLE_EQ(d.nodes[0].height, 0.80556);
    EXPECT_EQ(d.nodes[1].label, "say \\\"hi\\\"");
    EXPECT_DOUBLE_EQ(d.nodes[1].width, 0.90278);
    EXPECT_EQ(d.nodes[2].label, "Cy");
    EXPECT_DOUBLE_EQ(d.nodes[2].x, 1.6597);
}

TEST(DotLayout, TextThatIsNoPlainOutputIsRefused) {
    const char* const wrong[] = {
        "",                                                         // nothing, so no stop
        "graph 1 2 3\n",                                            // no stop
        "node n0 1 2 3 4 A solid box black lightgrey\nstop\n",      // a node before the graph
        "graph 1 2 3\nnode n0 1 2 3 4 \"A solid box\nstop\n",       // a quote not closed
        "graph 1 2 3\nnode n0 1 x 3 4 A solid box black\nstop\n",   // a word for a number
        "graph 1 2\nstop\n",                                        // a graph without its height
        "graph 1 2 3\ngraph 1 2 3\nstop\n",                         // two graphs
        "graph 1 2 3\nnodes n0 1 2 3 4 A\nstop\n",                  // a line of no kind
        "graph 1 2 3\nstop\nnode n0 1 2 3 4 A solid box black\n",   // a node after stop
    };
    for (const char* text : wrong) {
        dot_drawing d;
        std::string error;
        EXPECT_FALSE(read_dot_plain(text, d, error)) << text;
        EXPECT_NE(error, "") << text;
    }
}

TEST(DotLayout, AProgramIsFoundOnPathAndAMissingOneIsNot) {
    EXPECT_EQ(program_on_path("sh").empty(), false);
    EXPECT_EQ(program_on_path("no-such-program-of-marvelux"), "");
}

}  // namespace
