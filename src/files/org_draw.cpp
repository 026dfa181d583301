// Drawing an org as a chart: see org.h. The people's labels are checked and
// turned into code page 437 by the label rules (label_rules.h) that the
// outline reader holds each line to, and the tree layout draws the forest.
#include <cstddef>
#include <utility>

#include "files/label_rules.h"
#include "files/org.h"
#include "layout/tree/tree_layout.h"

namespace {

bool fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// Each person's level (0 for a root), found without recursion so that a
// long chain cannot overflow the stack; false when the people are not a
// forest (someone out of range, twice in it, or in no tree).
bool levels_of(const org& o, std::vector<int>& level) {
    const size_t count = o.people.size();
    level.assign(count, -1);
    std::vector<int> next;
    auto place = [&](int who, int at) {
        if (who < 0 || static_cast<size_t>(who) >= count || level[static_cast<size_t>(who)] >= 0) return false;
        level[static_cast<size_t>(who)] = at;
        next.push_back(who);
        return true;
    };
    for (int root : o.roots)
        if (!place(root, 0)) return false;
    while (!next.empty()) {
        const int who = next.back();
        next.pop_back();
        for (int kid : o.people[static_cast<size_t>(who)].reports)
            if (!place(kid, level[static_cast<size_t>(who)] + 1)) return false;
    }
    for (int at : level)
        if (at < 0) return false;
    return true;
}

// A person's label as the box's lines, in code page 437.
bool box_text(const org_person& p, const label_limits& lim, std::vector<std::string>& text, std::string& error) {
    for (const std::string& piece : p.label) {
        std::string line, what;
        if (!label_line(without_blanks(piece), lim, line, what)) return fail(error, p.where + ": " + what);
        if (!line.empty()) text.push_back(std::move(line));
    }
    if (!text.empty()) return true;
    if (!p.blank) return fail(error, p.where + ": the label is empty");
    // A blank box keeps its place by the blank of its one line.
    text.push_back(" ");
    return true;
}

}  // namespace

bool org_forest(const org& o, const chart& c, tree_forest& trees, std::string& error) {
    if (!c.has_cells()) return fail(error, "the chart has no cells");
    std::vector<int> level;
    if (!levels_of(o, level)) return fail(error, "the people are not a forest: someone is twice in it or in no tree");
    const label_limits lim = label_limits_of(c);
    trees = {};
    trees.roots = o.roots;
    trees.boxes.reserve(o.people.size());
    for (size_t i = 0; i < o.people.size(); ++i) {
        const org_person& p = o.people[i];
        if (level[i] > lim.levels) return fail(error, p.where + ": " + too_deep(lim));
        if (i >= static_cast<size_t>(lim.boxes)) return fail(error, p.where + ": " + too_many_boxes(lim.boxes));
        tree_box box;
        if (!box_text(p, lim, box.text, error)) return false;
        box.border = p.border;
        box.lines = p.lines;
        box.children = p.reports;
        trees.boxes.push_back(std::move(box));
    }
    return true;
}

bool draw_org(const org& o, chart& c, std::string& error) {
    tree_forest trees;
    if (!org_forest(o, c, trees, error)) return false;
    const tree_result drawn = lay_out_forest(trees, c, ORG_TOP, ORG_LEFT);
    if (!drawn.ok) return fail(error, drawn.error);
    return true;
}
