// The shipped sample charts: what the program makes of their pictures today,
// and what a user gets when loading them.
#include "sample_charts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "layout/engine/layout_work.h"
#include "layout/engine/structure.h"
#include "platform/key_codes.h"
#include "support/harness.h"
#include "ui/editor.h"

namespace {

// A missing file reads as an empty string, so a shipped chart that isn't there shows up as a
// difference.
std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string shipped(const sample_chart& chart) {
    return std::string(MARVELUX_SOURCE_DIR) + "/data/" + chart.name + ".CHT";
}

class SampleCharts : public ProgramTest {};

// Builds each chart anew in the test folder and compares it byte for byte with the shipped one. A
// chart that can't be built ends the test, while a mere difference lets the remaining charts be
// checked.
TEST_F(SampleCharts, ShippedFilesAreWhatTheProgramMakesOfThePictures) {
    for (int i = 0; i < sample_chart_count; ++i) {
        const sample_chart& chart = sample_charts[i];
        ASSERT_EQ(make_sample_chart(folder(), chart), 1) << chart.name;
        std::string made = file_bytes(file_path(std::string(chart.name) + ".CHT"));
        EXPECT_EQ(made, file_bytes(shipped(chart)))
            << chart.name << ".CHT differs from its picture: rebuild with the samples target";
    }
}

// The picture as the grid shows it from its first non-blank column: the
// common indentation, trailing blanks and the last newline off.
std::string expected_picture(const sample_chart& chart) {
    std::vector<std::string> lines;
    std::string line;
    for (const char* p = chart.picture; *p; ++p) {
        if (*p != '\n') {
            line += *p;
            continue;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // A line is stored only when its newline is reached, so a picture's last row must end in
        // one to count.
        lines.push_back(line);
        line.clear();
    }
    // Starting from npos lets the first non-blank line set the indent. If every line is blank it
    // stays npos, and all lines come out empty below.
    size_t indent = std::string::npos;
    for (const std::string& l : lines)
        if (!l.empty()) indent = std::min(indent, l.find_first_not_of(' '));
    std::string out;
    // The size test keeps substr from throwing on blank lines shorter than the indent. With an
    // indent of 4, a line of 6 characters keeps its last 2.
    for (const std::string& l : lines) out += (l.size() > indent ? l.substr(indent) : "") + "\n";
    if (!out.empty()) out.pop_back();
    return out;
}

TEST_F(SampleCharts, EachLoadsAtRowThreeColumnThreeWithItsBoxes) {
    for (int i = 0; i < sample_chart_count; ++i) {
        const sample_chart& chart = sample_charts[i];
        restart();
        use_shipped(std::string(chart.name) + ".CHT");
        // Shift-F10, the name and Enter load the chart as a user would.
        keys({function_key(10, 1)});
        text(chart.name);
        script("Enter");
        run();
        EXPECT_EQ(error_tones(), 0) << chart.name;
        std::string want = expected_picture(chart);
        // Newlines only separate the rows here: 9 of them mean 10 rows, at grid rows 3 to 12.
        int rows = static_cast<int>(std::count(want.begin(), want.end(), '\n')) + 1;
        std::string got = grid_picture(3, 3, 3 + rows - 1, 3 + 100);
        EXPECT_EQ(got, want) << chart.name;
        int bottom = 0, right = 0;
        layout_work work(ed.doc);
        ASSERT_EQ(scan_boxes(work, ed.doc.rows, ed.doc.cols, &bottom, &right, 1), 1);
        int boxes = 0;
        // Slots count from 1, and a top row above 0 marks one in use.
        for (int s = 1; s <= BOX_TABLE_SLOTS; ++s) boxes += work.boxes[s].top > 0;
        EXPECT_GE(boxes, 3) << chart.name;
        EXPECT_EQ(bottom, 3 + rows - 1) << chart.name;
    }
}

}  // namespace
