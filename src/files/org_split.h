// An org too big for one chart, split into a set of charts that each fit:
// the top of the tree in one, and each department (a manager's subtree)
// that does not fit there in a chart of its own, with the department head
// as its root. In the parent's chart the head stays as a box with its own
// label lines and one more, "continued in NAME.EXT", naming the chart the
// department goes on in; the people under it are only in that chart.
#pragma once
#include <string>
#include <vector>

#include "chart/chart.h"
#include "files/org.h"

struct org_part {
    std::string name;       // the chart's file name without extension: TOP, or made from the head (split_name)
    org people;             // the part as an org, drawn as any org is (draw_org)
    std::vector<int> from;  // per person of the part: its index in the whole org
    std::vector<int> goes_on;  // per person of the part: the part it continues in, -1 for a person of this part
};

// The file name of a department's chart, from the first line of its head's
// label: its ASCII letters and digits upper-cased, '-' and '_' kept, all
// else (spaces, punctuation, letters outside ASCII) left out, cut to 8
// characters; "PART" when nothing is left. A name already taken (compared
// whole; TOP is the top part's) gets "~2", "~3", ... in place of its end so
// that it still has 8 characters at most. taken gets the new name.
std::string split_name(const org_person& head, std::vector<std::string>& taken);

// Splits o into parts that each draw in a chart like blank (chart::blank(),
// or one of the size to fit): the first part is the top, holding o's roots.
// While a part does not fit, the department in it with the most people
// (stopping at departments already cut off) that is not the part's root is
// cut off and becomes a part of its own, split the same way in turn.
// extension (".CHT") ends the name in each continuation line. false with
// the drawing's message when a part cannot be made to fit (a manager with
// more people directly under them than a chart holds, a label at fault).
bool split_org(const org& o, const chart& blank, const std::string& extension, std::vector<org_part>& parts,
               std::string& error);

// The trees of a chart that laying it out afresh draws again
// (layout/tree/afresh.h), as an org to split: a person per box, its lines (UTF-8)
// its label, its box type and the type of the lines to its people kept; a
// box without words a blank person. Each one's where is "the box at row R,
// column C" (its top-left corner).
org org_of_chart(const chart& c);
