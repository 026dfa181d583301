// A set of charts as `outline --split` and `tidy --afresh --split` write it:
// a top chart, and for each box with the line "continued in NAME.CHT" the
// chart NAME.CHT beside it, where that box's department goes on, and so on
// down. Reading a set follows those lines from the top chart, in the order
// the export of a set shows the charts: the top first, then depth first,
// each chart's boxes in the order of its trees (roots left to right, each
// box before its people, left to right).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "chart/chart.h"

// The line that says where a box's department goes on: "continued in " and
// the chart's file name ("BOBLEE.CHT").
std::string continued_line(const std::string& file_name);
// The file name a line names as a chart of the set: the whole line is
// "continued in NAME.CHT" (.CHT in any case), NAME a plain name (no folder,
// no blank); "" for any other line.
std::string continued_in(const std::string& line);

// A box of a chart of the set that names another: the box by its index in
// read_text_tree(chart).boxes, its line by its index in that box's text.
struct set_pointer {
    int box = -1;
    int line = -1;
    int chart = -1;  // the chart of the set it names
};

struct set_chart {
    std::string name;  // its file's name, without the folder ("BOBLEE.CHT")
    chart c;
    int parent = -1;   // the chart whose box names it, -1 for the top
    std::vector<set_pointer> pointers;  // in the order of its trees
};

struct chart_set {
    std::vector<set_chart> charts;  // the top first, then depth first
};

// The charts' files are read by the caller's reader (the command line reads
// a chart file or a text picture): false with a message naming the file.
using chart_reader = std::function<bool(const std::string& path, chart& c, std::string& error)>;

// The set whose top chart is at path, each chart named by a pointer read
// from the top chart's folder (its name as written, else the one file there
// of that name in other capitals). false with a message, and the set
// unfinished, when a named chart is missing or cannot be read (the message
// names the file and the box that names it), when pointers lead round to a
// chart above them (a circle), or when two boxes name one chart.
bool read_chart_set(const std::string& path, const chart_reader& read, chart_set& set, std::string& error);

// The top chart of a set given as its folder: the file TOP.CHT in it, in any
// capitals; "" when there is none.
std::string top_chart_in(const std::string& folder);
