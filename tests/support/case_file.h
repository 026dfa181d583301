// Case files: tests written as text, a heading a line and under each its
// body, for the parameterised tests that read them (the layout's cases in
// tests/layout/cases/). The form:
//
//   why:
//       The fault or the rule the case shows, in words.
//   stage: even box gaps
//   before:
//       ┌───┐ ┌───┐
//       │ A │ │ B │
//       └───┘ └───┘
//
// A heading starts in the first column and ends at its first colon; what
// follows the colon on its line is its value. Its body is the lines after
// it that are indented by four spaces, or empty, up to the next heading;
// the indent is taken off, and empty lines at the end of a body are
// dropped. Lines that start with '#' are comments. Headings are told
// without regard to case.
#pragma once
#include <ostream>
#include <string>
#include <vector>

struct case_section {
    std::string heading;  // "before", "also at row 12, column 429"
    std::string value;    // what follows the colon on the heading's line, trimmed
    std::vector<std::string> body;
    int line = 0;  // of the heading, from 1
};

struct case_file {
    std::string path;
    std::string name;  // the case's test name: its folder under the root and its file's stem, joined by '_'
    std::vector<case_section> sections;
    std::string error;  // what is wrong with the file's form, "" when nothing

    // The section of that heading, or null.
    const case_section* find(const std::string& heading) const;
};

// The file read and cut into sections; name as under `root`.
case_file read_case_file(const std::string& path, const std::string& root);
// Every file with that extension under the folder and its subfolders,
// read, in the order of their paths.
std::vector<case_file> read_case_folder(const std::string& root, const std::string& extension);
// The body lines as one text, lines joined by '\n'.
std::string body_text(const case_section& section);
// A failing case names its file instead of dumping its bytes.
void PrintTo(const case_file& c, std::ostream* os);
