// A chart's structure for other tools: see tree_formats.h.
#include "files/tree_formats.h"

#include "files/chart_tree_text.h"

namespace {

// A box without words still holds its place.
const char* const BLANK_BOX = "(blank)";

// Boxes in the order they are written: each tree depth first, a box before
// its children; numbered from 1 in that order.
template <class Visit>
void each_box(const text_tree& t, Visit visit) {
    int number = 0;
    struct frame {
        int box, parent_number, depth;
    };
    std::vector<frame> stack;
    for (auto root = t.roots.rbegin(); root != t.roots.rend(); ++root) stack.push_back({*root, 0, 0});
    // Roots in order: the stack takes them last first.
    while (!stack.empty()) {
        const frame f = stack.back();
        stack.pop_back();
        const int mine = ++number;
        visit(t.boxes[static_cast<size_t>(f.box)], mine, f.parent_number, f.depth);
        const std::vector<int>& kids = t.boxes[static_cast<size_t>(f.box)].kids;
        for (auto kid = kids.rbegin(); kid != kids.rend(); ++kid) stack.push_back({*kid, mine, f.depth + 1});
    }
}

std::vector<std::string> lines_of(const text_tree_box& b) {
    return b.text.empty() ? std::vector<std::string>{BLANK_BOX} : b.text;
}

// A CSV field, quoted when it holds a separator, a quote or a line break.
std::string csv_field(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char ch : s) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return out + "\"";
}

std::string dot_text(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out;
}

// Mermaid takes quoted labels with entity codes for what would end or mark
// them up.
std::string mermaid_text(const std::string& s) {
    std::string out;
    for (char ch : s) {
        switch (ch) {
            case '"': out += "#quot;"; break;
            case '#': out += "#35;"; break;
            case '<': out += "#lt;"; break;
            case '>': out += "#gt;"; break;
            case '&': out += "#amp;"; break;
            default: out += ch;
        }
    }
    return out;
}

// A PlantUML node's lines end at a ";" that ends a line, so such a line
// gets a space after it.
std::string plantuml_line(const std::string& s) { return !s.empty() && s.back() == ';' ? s + ' ' : s; }

}  // namespace

const tree_format* tree_format_named(std::string_view name) {
    for (const tree_format& f : tree_formats)
        if (name == f.name) return &f;
    return nullptr;
}

std::string tree_format_names() {
    std::string names;
    for (const tree_format& f : tree_formats) names += (names.empty() ? "" : ", ") + std::string(f.name);
    return names;
}

std::string chart_to_csv(const chart& c) {
    std::string out = "id,name,title,manager\n";
    each_box(read_text_tree(c), [&](const text_tree_box& b, int number, int parent, int) {
        const std::vector<std::string> lines = lines_of(b);
        std::string title;
        for (size_t i = 1; i < lines.size(); ++i) title += (i > 1 ? "\n" : "") + lines[i];
        out += std::to_string(number) + "," + csv_field(lines[0]) + "," + csv_field(title) + "," +
               (parent ? std::to_string(parent) : "") + "\n";
    });
    return out;
}

std::string chart_to_dot(const chart& c) {
    std::string nodes, edges;
    each_box(read_text_tree(c), [&](const text_tree_box& b, int number, int parent, int) {
        std::string label;
        for (const std::string& line : lines_of(b)) label += (label.empty() ? "" : "\\n") + dot_text(line);
        nodes += "  n" + std::to_string(number) + " [label=\"" + label + "\"];\n";
        if (parent) edges += "  n" + std::to_string(parent) + " -> n" + std::to_string(number) + ";\n";
    });
    return "digraph org {\n  ordering=out;\n  node [shape=box];\n" + nodes + edges + "}\n";
}

std::string chart_to_mermaid(const chart& c) {
    std::string nodes, edges;
    each_box(read_text_tree(c), [&](const text_tree_box& b, int number, int parent, int) {
        std::string label;
        for (const std::string& line : lines_of(b)) label += (label.empty() ? "" : "<br/>") + mermaid_text(line);
        nodes += "  n" + std::to_string(number) + "[\"" + label + "\"]\n";
        if (parent) edges += "  n" + std::to_string(parent) + " --> n" + std::to_string(number) + "\n";
    });
    return "flowchart TD\n" + nodes + edges;
}

std::string chart_to_plantuml(const chart& c) {
    std::string out;
    each_box(read_text_tree(c), [&](const text_tree_box& b, int, int parent, int depth) {
        // Each tree is a diagram of its own: a breakdown has one root.
        if (!parent) out += (out.empty() ? "" : "@endwbs\n") + std::string("@startwbs\n");
        const std::vector<std::string> lines = lines_of(b);
        out += std::string(static_cast<size_t>(depth + 1), '*');
        if (lines.size() == 1) {
            out += " " + lines[0] + "\n";
            return;
        }
        out += ":";
        for (size_t i = 0; i < lines.size(); ++i) out += plantuml_line(lines[i]) + (i + 1 < lines.size() ? "\n" : ";\n");
    });
    return out.empty() ? out : out + "@endwbs\n";
}
