// The sample charts shipped in data/: text pictures that the program itself
// imports (Import ASCII chart) and saves (Save chart), so the files are
// exactly what a user of the program would get.
#pragma once
#include <string>

struct sample_chart {
    const char* name;     // DOS name, without extension
    const char* picture;  // UTF-8, box characters as Unicode
};

extern const sample_chart sample_charts[];
extern const int sample_chart_count;

// The picture as code-page-437 text with CR LF lines.
std::string sample_text(const sample_chart& chart);
// Runs the program headless with `folder` as drive C: imports NAME.PRN and
// saves NAME.CHT there. 1 done, 0 when the chart file was not written.
int make_sample_chart(const std::string& folder, const sample_chart& chart);
