// The commands that use a work area (printing, print to disk, Make Pretty,
// Move entire chart, Get partial chart) through the whole program: however
// they end, the chart is left cell for cell, zero codes and spaces told
// apart, with the row spans and the area settings that clearing the grid and
// reading the chart's file back leave, and no temporary file stays.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/grid.h"
#include "chart/settings.h"
#include "chart/titles.h"
#include "files/chart_file.h"
#include "files/file_names.h"
#include "platform/key_codes.h"
#include "platform/printer_device.h"
#include "print/print_settings.h"
#include "support/print_support.h"
#include "support/harness.h"

namespace {

const int F7 = -SC_F7, F9 = -SC_F9, END = -SC_END, SHIFT_F5 = function_key(5, 1), CTRL_F10 = function_key(10, 2);

// A box at row 10, column 20 and a mark two rows under it: the blank rows
// between are stored as one zero code each.
const char box_and_mark[] = "┌──┐\n│Hi│\n└──┘\n\n\n  x";

// Where the chart's file is read back to.
enum placement { AT_ROW_3, WHERE_IT_WAS, AT_HOME };

struct work_area_case {
    const char* name;
    int printer;  // 0 a printer, 1 a text file
    std::vector<int> keys;
    placement back;
    const char* output;  // the file the command writes, if any
};

class WorkAreaTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_shipped("M!HELP.TXT");
        write_file("MARVELUX.PTR",
                   definition_file({make_def("Printer", 'A', 10, 6), make_def("Text file", 'Z', 10, 6)}));
    }
    void TearDown() override {
        printer_close();
        ProgramTest::TearDown();
    }
    // The chart as clearing the grid and reading its own file back leaves it.
    chart read_back(placement back) {
        chart twin = doc();
        file_ref ref{};
        set_file_ref(&ref, 'C', "TWIN");
        measure_chart(twin);
        EXPECT_EQ(write_chart_file(twin, &ref, EXT_CHART), FILE_DONE);
        clear_rect(twin, 1, 1, twin.rows, twin.cols);
        const int row = back == AT_ROW_3 ? 1 : back == AT_HOME ? 2 : 10;
        const int col = back == AT_ROW_3 ? 1 : back == AT_HOME ? 2 : 20;
        EXPECT_EQ(read_chart_file(twin, row, col, &ref, EXT_CHART, back == AT_ROW_3, 0, 0), FILE_DONE);
        delete_file_named("TWIN.CHT");
        return twin;
    }
    void delete_file_named(const std::string& name) const { std::filesystem::remove(file_path(name)); }
    int exists(const std::string& name) const { return std::filesystem::exists(file_path(name)); }
};

// The first chart cell where the charts differ (the layout keeps its own
// marks in the scratch row and column).
std::string first_difference(const chart& a, const chart& b) {
    for (int r = 1; r <= a.rows; ++r)
        for (int c = 1; c <= a.cols; ++c)
            if (*a.cell(r, c) != *b.cell(r, c))
                return "row " + std::to_string(r) + ", column " + std::to_string(c) + ": " +
                       std::to_string(*a.cell(r, c)) + " and " + std::to_string(*b.cell(r, c));
    return "";
}

std::string marked(const chart& c) {
    std::string s;
    for (int r = 1; r <= c.rows; ++r)
        if (c.spans[r].first || c.spans[r].last)
            s += std::to_string(r) + ":" + std::to_string(c.spans[r].first) + "-" + std::to_string(c.spans[r].last) +
                 " ";
    return s;
}

std::string area(const chart& c) {
    return std::to_string(c.settings[SET_AREA_TOP].value) + "," + std::to_string(c.settings[SET_AREA_LEFT].value) +
           " to " + std::to_string(c.settings[SET_AREA_BOTTOM].value) + "," +
           std::to_string(c.settings[SET_AREA_RIGHT].value);
}

TEST_F(WorkAreaTest, EveryWayOutLeavesTheChartAsItsFileReadBack) {
    const work_area_case cases[] = {
        {"printed", 0, {F9, END, END, KEY_ENTER, F9}, AT_ROW_3, "PRN"},
        {"Esc at the preview", 0, {F9, END, END, KEY_ESC}, AT_ROW_3, nullptr},
        {"Esc at the last question", 0, {F9, END, END, KEY_ENTER, KEY_ESC}, AT_ROW_3, nullptr},
        {"printed to a text file", 1, {F9, END, END, 'o', 'u', 't', KEY_ENTER}, AT_ROW_3, "OUT.PRN"},
        {"Make Pretty cancelled", 0, {F7, END, KEY_ESC}, WHERE_IT_WAS, nullptr},
        {"Move entire chart cancelled", 0, {SHIFT_F5, KEY_ESC}, WHERE_IT_WAS, nullptr},
        {"Move entire chart to the home cell", 0, {SHIFT_F5, KEY_ENTER}, AT_HOME, nullptr},
        {"Get partial chart cancelled", 0, {CTRL_F10, 'G', KEY_ESC}, AT_ROW_3, nullptr},
    };
    for (const work_area_case& c : cases) {
        restart();
        ASSERT_TRUE(start());
        novice_mode(doc()) = 0;
        doc().settings[SET_PRINTER].value = static_cast<int16_t>(c.printer);
        put_picture(10, 20, box_and_mark);
        const chart expected = read_back(c.back);
        for (int key : c.keys) keys({key});
        loop();
        EXPECT_EQ(first_difference(doc(), expected), "") << c.name;
        EXPECT_EQ(marked(doc()), marked(expected)) << c.name;
        EXPECT_EQ(area(doc()), area(expected)) << c.name;
        EXPECT_EQ(area(doc()), "10,20 to 15,23") << c.name;
        if (c.output) {
            EXPECT_TRUE(exists(c.output)) << c.name;
        }
        EXPECT_FALSE(exists("M!TEMP1.$$$")) << c.name;
        EXPECT_FALSE(exists("M!TEMP2.$$$")) << c.name;
        EXPECT_EQ(error_tones(), 0) << c.name;
    }
}

TEST_F(WorkAreaTest, ATitleLineCutToThePageStaysCutInTheChart) {
    ASSERT_TRUE(start());
    novice_mode(doc()) = 0;
    // Margins of 30 leave 25 columns between the frame lines of a page 85 wide.
    doc().settings[SET_MARGIN_LEFT].value = 30;
    doc().settings[SET_MARGIN_RIGHT].value = 30;
    std::snprintf(doc().titles[0], sizeof doc().titles[0], "%s", "Regional sales offices and their managers");
    doc().settings[SET_TITLE_POS].value = TITLE_TOP_LEFT;
    put_picture(10, 20, box_and_mark);
    keys({F9, END, END, KEY_ESC});  // the preview, back to the title lines, which the script's end leaves
    loop();
    EXPECT_STREQ(doc().titles[0], "Regional sales offices an");
}

}  // namespace
