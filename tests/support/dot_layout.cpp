// Forests for dot and its drawings back: see dot_layout.h.
#include "support/dot_layout.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/cp437.h"
#include "support/run_program.h"

// Turns a forest into DOT text, finds and runs a program on it, and parses the plain output into a
// drawing. The writing half measures boxes in character cells and converts cells to inches only as
// it prints them, so box sizes and gaps share one scale. The reading half goes line by line: each
// line is split into words, the first word picks its kind, and two flags keep the order of graph
// line first and stop last. Reading and running both report failure by returning false with a
// message in error.
extern char** environ;

int box_columns(const tree_box& box, const tree_settings& settings) {
    size_t widest = 0;
    // A text holds one CP437 byte for each column, so its size is its width; a box without text is
    // two margins and two borders wide.
    for (const std::string& line : box.text) widest = std::max(widest, line.size());
    return static_cast<int>(widest) + 2 * settings.margin + 2;
}

int box_rows(const tree_box& box) { return static_cast<int>(box.text.size()) + 2; }

std::string dot_label(const tree_box& box) {
    std::string label;
    for (size_t i = 0; i < box.text.size(); ++i) {
        // This adds a backslash and the letter n, which dot reads as a line break, not a newline
        // character.
        if (i > 0) label += "\\n";
        for (char code : box.text[i]) {
            char glyph[8];
            const int n = cp437_to_utf8(static_cast<uint8_t>(code), glyph);
            // The escape is decided on the converted glyph: a quote or backslash is one byte in
            // UTF-8, and the bytes of a longer sequence are never either of them.
            if (n == 1 && (glyph[0] == '"' || glyph[0] == '\\')) label += '\\';
            label.append(glyph, static_cast<size_t>(n));
        }
    }
    return label;
}

namespace {

// Inches with enough digits for a whole number of points.
std::string inches(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

}  // namespace

std::string forest_as_dot(const tree_forest& forest, const tree_settings& settings) {
    std::string dot = "digraph org {\n";
    // With box_gap 3 and line_length 1 this writes nodesep=0.3750 (3 x 0.125) and ranksep=0.7500
    // (3 rows x 0.25).
    dot += "  graph [rankdir=TB, ordering=out, nodesep=" + inches(settings.box_gap * DOT_CELL_WIDTH) +
           ", ranksep=" + inches((2 * settings.line_length + 1) * DOT_CELL_HEIGHT) + "];\n";
    dot += "  node [shape=box, fixedsize=true, fontname=\"Courier\", fontsize=15];\n";
    for (size_t b = 0; b < forest.boxes.size(); ++b) {
        const tree_box& box = forest.boxes[b];
        dot += "  n" + std::to_string(b) + " [label=\"" + dot_label(box) +
               "\", width=" + inches(box_columns(box, settings) * DOT_CELL_WIDTH) +
               ", height=" + inches(box_rows(box) * DOT_CELL_HEIGHT) + "];\n";
    }
    // The edges come in a second pass, so dot meets the nodes in index order and not in the order
    // in which edges mention them.
    for (size_t b = 0; b < forest.boxes.size(); ++b)
        for (int child : forest.boxes[b].children)
            dot += "  n" + std::to_string(b) + " -> n" + std::to_string(child) + ";\n";
    return dot + "}\n";
}

namespace {

// The words of a line of plain output: a quoted one without its quotes,
// its escapes left as they are.
bool split_words(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                // A backslash takes the next character along with it, so an escaped quote does not
                // end the word: "a\"b" in quotes gives the word a\"b.
                if (line[i] == '\\' && i + 1 < line.size()) word += line[i++];
                word += line[i];
            }
            if (i >= line.size()) return false;  // no closing quote
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ') word += line[i++];
        }
        // An empty pair of quotes still gives a word, an empty one, so the fields after it keep
        // their places.
        words.push_back(word);
    }
    return true;
}

bool number(const std::string& word, double& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    // The whole word must be used up: 1.5 passes, while 1.5x stops at the x and x stops before its
    // first character.
    return *end == '\0';
}

}  // namespace

bool read_dot_plain(const std::string& text, dot_drawing& drawing, std::string& error) {
    // The drawing is emptied first and filled as lines are read, so after a failure it can hold
    // the part read up to the bad line.
    drawing = {};
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> w;
    bool graph = false, stop = false;
    auto fail = [&](const std::string& what) {
        error = what;
        return false;
    };
    for (int at = 1; std::getline(lines, line); ++at) {
        const std::string where = "line " + std::to_string(at) + ": ";
        // Once stop is seen, only empty lines may follow; even a line of spaces is refused.
        if (stop) {
            if (!line.empty()) return fail(where + "after stop");
            continue;
        }
        if (!split_words(line, w)) return fail(where + "a quote not closed");
        if (w.empty()) return fail(where + "blank");
        if (w[0] == "graph") {
            if (graph || w.size() != 4 || !number(w[1], drawing.scale) || !number(w[2], drawing.width) ||
                !number(w[3], drawing.height))
                return fail(where + "not one graph line of scale, width and height");
            graph = true;
        } else if (w[0] == "node") {
            dot_node n;
            // The words are node, name, x, y, width, height and label, seven in all; the style and
            // colours after them are not looked at.
            if (!graph || w.size() < 7 || !number(w[2], n.x) || !number(w[3], n.y) || !number(w[4], n.width) ||
                !number(w[5], n.height))
                return fail(where + "not a node of name, centre, size and label after the graph");
            n.name = w[1];
            n.label = w[6];
            drawing.nodes.push_back(n);
        } else if (w[0] == "edge") {
            // The rest of an edge line is not checked, though its quotes had to close for the
            // split to succeed.
            if (!graph) return fail(where + "an edge before the graph");
        } else if (w[0] == "stop" && w.size() == 1) {
            stop = true;
        } else {
            return fail(where + "neither graph, node, edge nor stop");
        }
    }
    if (!stop) return fail("no stop at the end");
    return true;
}

std::string program_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    size_t start = 0;
    // The test is <= so that an empty last entry is tried too: "/bin:" gives /bin and then the
    // current folder. An unset PATH is treated as one empty entry.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string file = folder + "/" + name;
        std::error_code ignored;
        // The check for a regular file is needed because a folder with search permission passes
        // X_OK as well. Errors such as a missing folder only move the search on.
        if (std::filesystem::is_regular_file(file, ignored) && access(file.c_str(), X_OK) == 0) return file;
        start = end + 1;
    }
    return "";
}

bool run_dot_plain(const std::string& dot, const std::string& file, std::string& plain, std::string& error) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    const run_result r = run_program({dot, "-Tplain", file}, "/", env);
    // The output is handed over before the exit code is looked at, so the caller has it after a
    // failure too.
    plain = r.out;
    if (r.code == 0) return true;
    error = dot + " -Tplain " + file + " ended " +
            (r.code < 0 ? std::string("by a signal") : "with status " + std::to_string(r.code)) + ": " + r.err;
    return false;
}
