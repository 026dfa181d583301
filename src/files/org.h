// An org as the readers of org data give it (outlines, CSV and TSV, the
// JSON that `tree -f json` writes, Markdown lists): people with the lines
// of their labels and the people under them, and the one drawing of it
// into a chart that every kind of input shares.
#pragma once
#include <string>
#include <vector>

#include "chart/chart.h"
#include "layout/tree/tree_layout.h"

struct org_person {
    std::vector<std::string> label;  // its lines, top first, UTF-8; blanks around a line and empty lines are left out
    std::vector<int> reports;        // the people under it, indexes into org::people, left to right
    std::string where;               // where it was read ("line 4", "row 7"), to start its messages
    bool blank = false;              // a box without words on purpose (JSON "text": []), drawn empty
    int border = 0;                  // its box type, as the tree layout has it (0 single, 1 double, 2 dashed)
    int lines = 0;                   // the type of the lines from it to its people, the same way
};

struct org {
    std::vector<org_person> people;  // in the order they were read
    std::vector<int> roots;          // the trees, left to right
};

// The org drawn into c (blank, made chart::blank() first) as an outline is:
// each person a box under the one above, joined by lines the way an org
// chart is drawn, several roots side by side (in rows of trees when the
// chart is too narrow), from row 2, column 2, by the tree layout
// (layout/tree/tree_layout.h). The people are checked in the order they were
// read, and the first fault is told after its where: a label with a
// character that has no code page 437 form, a line wider than the widest
// box, an empty label; a level, or a box, more than the chart has room for;
// then a chart that does not fit. false, with nothing drawn, on a fault.
bool draw_org(const org& o, chart& c, std::string& error);

// The org as the forest draw_org lays out in c (its labels checked and
// turned into code page 437 as draw_org does), without drawing it: for a
// drawing of it elsewhere (laying a chart out afresh with it). false with
// the first fault.
bool org_forest(const org& o, const chart& c, tree_forest& trees, std::string& error);
