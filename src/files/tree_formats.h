// A chart's structure as text for other tools: one table of the formats
// `marvelux tree` writes, each a name, what it is, and its writer. Every
// writer gives the trees of the chart (chart_tree_text.h) with each box's
// lines of words, children in order.
//   outline   the indented outline that `outline` reads back
//   json      an array of trees with each box's rectangle (outline.h)
//   csv       columns id,name,title,manager (manager by id), which
//             `outline` reads back: the title holds a box's lines after the
//             first, one a line
//   dot       a Graphviz digraph, one node a box (its lines as the label),
//             children in order (ordering=out)
//   mermaid   a Mermaid `flowchart TD`
//   plantuml  a PlantUML work breakdown structure per tree
#pragma once
#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "chart/chart.h"
#include "files/outline.h"

std::string chart_to_csv(const chart& c);
std::string chart_to_dot(const chart& c);
std::string chart_to_mermaid(const chart& c);
std::string chart_to_plantuml(const chart& c);

struct tree_format {
    const char* name;
    const char* what;
    std::string (*write)(const chart& c);
};

// The formats, the default first.
inline constexpr tree_format tree_formats[] = {
    {"outline", "an indented outline, two spaces a level", chart_to_outline},
    {"json", "an array of trees, each box with its rectangle", chart_to_json},
    {"csv", "columns id,name,title,manager", chart_to_csv},
    {"dot", "a Graphviz digraph", chart_to_dot},
    {"mermaid", "a Mermaid flowchart", chart_to_mermaid},
    {"plantuml", "a PlantUML work breakdown structure", chart_to_plantuml},
};

// Their names, a null after the last, as the command line's value words.
inline constexpr auto tree_format_words = [] {
    std::array<const char*, std::size(tree_formats) + 1> words{};
    for (size_t i = 0; i < std::size(tree_formats); ++i) words[i] = tree_formats[i].name;
    return words;
}();

// The format of that name, or nullptr.
const tree_format* tree_format_named(std::string_view name);
// Their names for a message: "outline, json, ...".
std::string tree_format_names();
