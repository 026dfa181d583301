// Reading a split org back from its parts' outlines: see split_outlines.h.
#include "support/split_outlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// Parses each part's outline into levels and label lines, then joins the parts into one map from
// person to manager. A pointer box supplies the manager of the person who heads the part it names,
// so that head is not recorded again there. The same map made straight from an org value is what
// the result can be compared with.
const std::string CONTINUED = "continued in ";

// One box of an outline chart_to_outline wrote: its level and label lines.
struct read_box {
    int level;
    std::vector<std::string> lines;
};

// Two blanks make a level and " | " parts the label lines: "    Ann | Chief" is level 2 with lines
// "Ann" and "Chief". Each line needs a character other than a blank, or substr throws.
std::vector<read_box> read_outline(const std::string& text) {
    std::vector<read_box> boxes;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t indent = line.find_first_not_of(' ');
        read_box box{static_cast<int>(indent / 2), {}};
        std::string rest = line.substr(indent);
        for (size_t bar; (bar = rest.find(" | ")) != std::string::npos; rest = rest.substr(bar + 3))
            box.lines.push_back(rest.substr(0, bar));
        box.lines.push_back(rest);
        boxes.push_back(box);
    }
    return boxes;
}

}  // namespace

std::map<std::string, std::string> managers_from_outlines(const std::map<std::string, std::string>& outlines,
                                                         const std::string& ext) {
    std::map<std::string, std::vector<read_box>> charts;
    for (const auto& [name, text] : outlines) charts[name] = read_outline(text);
    std::map<std::string, std::string> manager;
    std::map<std::string, int> pointed;
    for (const auto& [name, boxes] : charts) {
        std::vector<std::string> open;
        for (const read_box& box : boxes) {
            // Cuts the path back to the box's ancestors, so open.back() is its manager: a level 2
            // box keeps the entries of levels 0 and 1.
            open.resize(static_cast<size_t>(box.level));
            const std::string& who = box.lines.front();
            const std::string& last = box.lines.back();
            if (box.level == 0 && name != "TOP") {
                EXPECT_EQ(boxes.front().level, 0);
                // The head still goes on the path, since the boxes at level 1 take their manager
                // from it.
                open.push_back(who);
                continue;  // its manager is where its pointer box is
            }
            EXPECT_FALSE(manager.count(who)) << who << " is a person in two parts";
            manager[who] = open.empty() ? "" : open.back();
            open.push_back(who);
            if (last.rfind(CONTINUED, 0) == 0) {
                const std::string file = last.substr(CONTINUED.size());
                EXPECT_EQ(file.substr(file.size() - ext.size()), ext);
                // With ext ".txt", "BOBLEE.txt" names the part "BOBLEE".
                const std::string target = file.substr(0, file.size() - ext.size());
                EXPECT_TRUE(charts.count(target)) << who << " points to " << file << ", no part";
                if (!charts.count(target)) continue;
                const std::vector<read_box>& there = charts[target];
                EXPECT_EQ(there.front().lines.front(), who) << target << " has another head";
                // A second box at level 0 would be skipped above as another head, and its manager
                // would be lost.
                EXPECT_EQ(std::count_if(there.begin(), there.end(), [](const read_box& b) { return b.level == 0; }), 1);
                ++pointed[target];
            }
        }
    }
    for (const auto& [name, boxes] : charts) {
        if (name == "TOP") continue;
        // A part no box points to gets a count of 0 from operator[] and fails here too.
        EXPECT_EQ(pointed[name], 1) << name << " is pointed to " << pointed[name] << " times";
    }
    return manager;
}

// Roots get "" and everyone else is entered by the person they report to. The first label lines
// are the keys, so they must be unique.
std::map<std::string, std::string> managers_of(const org& o) {
    std::map<std::string, std::string> manager;
    for (int root : o.roots) manager[o.people[static_cast<size_t>(root)].label.front()] = "";
    for (const org_person& p : o.people)
        for (int kid : p.reports) manager[o.people[static_cast<size_t>(kid)].label.front()] = p.label.front();
    return manager;
}

