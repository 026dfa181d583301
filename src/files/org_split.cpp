// Splitting an org into charts that fit: see org_split.h. Each part is
// tried by drawing it into a copy of the blank chart, so that what fits is
// exactly what `outline` itself would draw; the trees are walked without
// recursion so that a long chain of managers cannot overflow the stack.
#include "files/org_split.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <deque>

#include "files/chart_set.h"
#include "layout/tree/afresh.h"
#include "platform/cp437.h"

namespace {

bool fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

size_t at(int i) { return static_cast<size_t>(i); }

// The part made of the trees of roots, each person of cut (but not a root)
// kept as a box whose label says where it goes on, without the people under
// it. cut_part: per person of the whole org, the part it heads, or -1.
org_part build_part(const org& o, const std::vector<int>& roots, const std::vector<int>& cut_part,
                    const std::vector<std::string>& names, const std::string& extension) {
    org_part part;
    std::vector<std::pair<int, int>> todo;  // (person of o, its manager in the part or -1), reversed
    for (size_t i = roots.size(); i-- > 0;) todo.push_back({roots[i], -1});
    while (!todo.empty()) {
        const auto [who, above] = todo.back();
        todo.pop_back();
        const int id = static_cast<int>(part.people.people.size());
        org_person p = o.people[at(who)];
        const bool pointer = cut_part[at(who)] >= 0 && !std::count(roots.begin(), roots.end(), who);
        p.reports.clear();
        if (pointer) {
            p.label.push_back(continued_line(names[at(cut_part[at(who)])] + extension));
            p.blank = false;
        } else {
            const std::vector<int>& kids = o.people[at(who)].reports;
            for (size_t k = kids.size(); k-- > 0;) todo.push_back({kids[k], id});
        }
        part.people.people.push_back(std::move(p));
        part.from.push_back(who);
        part.goes_on.push_back(pointer ? cut_part[at(who)] : -1);
        if (above < 0)
            part.people.roots.push_back(id);
        else
            part.people.people[at(above)].reports.push_back(id);
    }
    return part;
}

// The department of the part with the most people in the part under its
// head, counting each head of a cut department as one; -1 when no one but
// the roots manages anyone.
int largest_department(const org_part& part) {
    const std::vector<org_person>& people = part.people.people;
    std::vector<int> size(people.size(), 1);
    // Preorder puts managers before their people, so backwards adds up.
    for (size_t i = people.size(); i-- > 0;)
        for (int kid : people[i].reports) size[i] += size[at(kid)];
    std::vector<bool> root(people.size(), false);
    for (int r : part.people.roots) root[at(r)] = true;
    int best = -1;
    for (size_t i = 0; i < people.size(); ++i)
        if (!root[i] && !people[i].reports.empty() && (best < 0 || size[i] > size[at(best)]))
            best = static_cast<int>(i);
    return best;
}

// Every person once in one tree of o, so that the walks end.
bool is_forest(const org& o) {
    std::vector<bool> seen(o.people.size(), false);
    std::vector<int> todo(o.roots.begin(), o.roots.end());
    size_t count = 0;
    while (!todo.empty()) {
        const int who = todo.back();
        todo.pop_back();
        if (who < 0 || at(who) >= o.people.size() || seen[at(who)]) return false;
        seen[at(who)] = true;
        ++count;
        for (int kid : o.people[at(who)].reports) todo.push_back(kid);
    }
    return count == o.people.size();
}

}  // namespace

std::string split_name(const org_person& head, std::vector<std::string>& taken) {
    std::string base;
    const std::string first = head.label.empty() ? std::string() : head.label.front();
    for (unsigned char ch : first) {
        if (base.size() == 8) break;
        if (ch < 0x80 && (std::isalnum(ch) || ch == '-' || ch == '_')) base += static_cast<char>(std::toupper(ch));
    }
    if (base.empty()) base = "PART";
    std::string name = base;
    for (int n = 2; std::count(taken.begin(), taken.end(), name); ++n) {
        const std::string end = "~" + std::to_string(n);
        name = base.substr(0, 8 - end.size()) + end;
    }
    taken.push_back(name);
    return name;
}

bool split_org(const org& o, const chart& blank, const std::string& extension, std::vector<org_part>& parts,
               std::string& error) {
    parts.clear();
    if (!is_forest(o)) return fail(error, "the people are not a forest: someone is twice in it or in no tree");
    std::vector<int> cut_part(o.people.size(), -1);
    std::vector<std::string> names = {"TOP"};
    std::vector<std::vector<int>> roots = {o.roots};
    // Parts are made in the order they are cut off, each cut adding one.
    for (size_t p = 0; p < roots.size(); ++p) {
        for (;;) {
            org_part part = build_part(o, roots[p], cut_part, names, extension);
            chart tried = blank;
            std::string fault;
            if (draw_org(part.people, tried, fault)) {
                part.name = names[p];
                parts.push_back(std::move(part));
                break;
            }
            const int cut = largest_department(part);
            if (cut < 0) return fail(error, (p == 0 ? std::string() : "the chart of " + names[p] + ": ") + fault);
            const int head = part.from[at(cut)];
            cut_part[at(head)] = static_cast<int>(roots.size());
            split_name(o.people[at(head)], names);  // names[part] is the part's name
            roots.push_back({head});
        }
    }
    return true;
}

org org_of_chart(const chart& c) {
    std::vector<shape_box> places;
    const tree_forest forest = afresh_forest(c, &places);
    org o;
    o.roots = forest.roots;
    for (size_t i = 0; i < forest.boxes.size(); ++i) {
        const tree_box& box = forest.boxes[i];
        org_person p;
        for (const std::string& line : box.text) {
            std::string text;
            for (unsigned char code : line) {
                char glyph[8];
                text.append(glyph, static_cast<size_t>(cp437_to_utf8(code, glyph)));
            }
            if (text.find_first_not_of(' ') != std::string::npos) p.label.push_back(std::move(text));
        }
        p.blank = p.label.empty();
        p.border = box.border;
        p.lines = box.lines;
        p.reports = box.children;
        p.where = "the box at row " + std::to_string(places[i].top) + ", column " + std::to_string(places[i].left);
        o.people.push_back(std::move(p));
    }
    return o;
}
