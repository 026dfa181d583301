// Writing an org out for the tests: see org_text.h.
#include "files/org_text.h"

#include <vector>

namespace {

void write(const org& o, int who, int level, std::vector<bool>& seen, std::string& out) {
    out.append(static_cast<size_t>(2 * level), ' ');
    // The range is tested before seen is indexed. A person is marked before the reports are
    // walked, so a cycle of managers ends in a "?"; the level limit bounds the depth of the
    // recursion.
    if (who < 0 || static_cast<size_t>(who) >= o.people.size() || seen[static_cast<size_t>(who)] || level > 100) {
        out += "?\n";
        return;
    }
    seen[static_cast<size_t>(who)] = true;
    const org_person& p = o.people[static_cast<size_t>(who)];
    for (size_t i = 0; i < p.label.size(); ++i) out += (i ? " | " : "") + p.label[i];
    if (p.blank) out += "(blank)";
    out += '\n';
    for (int kid : p.reports) write(o, kid, level + 1, seen, out);
}

}  // namespace

std::string org_outline(const org& o) {
    // One seen for all roots, so a person under two trees is written out only the first time.
    std::vector<bool> seen(o.people.size(), false);
    std::string out;
    for (int root : o.roots) write(o, root, 0, seen, out);
    return out;
}

std::string org_places(const org& o) {
    std::string out;
    for (const org_person& p : o.people) out += (out.empty() ? "" : ", ") + p.where;
    return out;
}
