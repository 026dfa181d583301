// Chart files to and from chart values, without the editor: a chart file
// read into a value, tidied and written back gives the very file the editor
// gives for Get chart, Make Pretty kept with Enter, and Save chart; and a
// value round trip keeps a chart as Get chart and Save chart keep it.
#include "files/chart_value.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "chart/grid.h"
#include "layout/engine/make_pretty.h"
#include "platform/key_codes.h"
#include "print/printer_defs.h"
#include "support/harness.h"
#include "support/org_chart_generator.h"

namespace {

const int F7 = -SC_F7, F10 = -SC_F10, SHIFT_F10 = -SC_SHIFT_F10, END = -SC_END;

// The generated chart as a chart file, written from a value of its own.
std::string chart_file_of(const generated_chart& g) {
    chart c = chart::blank();
    for (int r = 1; r <= g.rows; ++r)
        for (int col = 1; col <= g.cols; ++col) *c.cell(r, col) = chart_cell(g, r, col);
    FILE* out = std::tmpfile();
    EXPECT_EQ(write_chart_value(out, c), 0);
    std::string bytes;
    std::rewind(out);
    for (int ch = std::fgetc(out); ch != EOF; ch = std::fgetc(out)) bytes += static_cast<char>(ch);
    std::fclose(out);
    return bytes;
}

// Bytes read into a chart value and, if tidy, tidied; then written again.
std::string through_a_value(const std::string& bytes, int tidy, int* read_code) {
    FILE* in = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), in);
    std::rewind(in);
    chart c;
    *read_code = read_chart_value(in, c, printers.choices.count);
    std::fclose(in);
    if (tidy) {
        EXPECT_EQ(make_pretty_chart(c).ran_to_end, 1);
    }
    FILE* out = std::tmpfile();
    EXPECT_EQ(write_chart_value(out, c), 0);
    std::string written;
    std::rewind(out);
    for (int ch = std::fgetc(out); ch != EOF; ch = std::fgetc(out)) written += static_cast<char>(ch);
    std::fclose(out);
    return written;
}

class ChartValueTest : public ProgramTest {
protected:
    // Get chart IN, optionally Make Pretty kept with Enter, Save chart as a
    // new file OUT.
    std::string through_the_editor(const std::string& bytes, int tidy) {
        std::filesystem::remove(file_path("OUT.CHT"));
        write_file("IN.CHT", bytes);
        use_shipped("M!HELP.TXT");
        keys({SHIFT_F10});
        text("in\r");
        // A new chart is in novice mode: a message before and after the work.
        if (tidy) keys({F7, ' ', END, ' ', KEY_ENTER});
        keys({F10});
        text("out\r");
        EXPECT_TRUE(run());
        return read_file("OUT.CHT");
    }
};

TEST_F(ChartValueTest, TidyingAValueGivesTheFileTheEditorSaves) {
    for (unsigned seed : {3u, 17u, 40u}) {
        SCOPED_TRACE(seed);
        generator_options small;
        small.max_boxes = 30;
        const std::string file = chart_file_of(generate_org_chart(seed, small));
        int code = -1;
        const std::string tidied = through_a_value(file, 1, &code);
        EXPECT_EQ(code, 0);
        EXPECT_NE(tidied, file);  // there was something to tidy
        EXPECT_EQ(tidied, through_the_editor(file, 1));
        restart();
    }
}

TEST_F(ChartValueTest, AValueRoundTripKeepsTheChartAsGetAndSaveKeepIt) {
    const std::string file = chart_file_of(generate_org_chart(5));
    int code = -1;
    const std::string again = through_a_value(file, 0, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(again, through_the_editor(file, 0));
}

TEST(ChartValue, ADamagedFileGivesItsCodeAndThePartBeforeTheFault) {
    FILE* in = std::tmpfile();
    const std::string bytes = "not a chart file\r\n";
    std::fwrite(bytes.data(), 1, bytes.size(), in);
    std::rewind(in);
    chart c;
    EXPECT_NE(read_chart_value(in, c, printers.choices.count), 0);
    std::fclose(in);
    ASSERT_TRUE(c.has_cells());
    EXPECT_EQ(measure_chart(c), 0);  // nothing was placed
}

#ifdef MARVELUX_TIDY_CHART
// The tool in tools/: a chart file tidied without a terminal or the editor.
TEST_F(ChartValueTest, TheTidyChartToolWritesTheTidiedChart) {
    generator_options small;
    small.max_boxes = 30;
    const std::string file = chart_file_of(generate_org_chart(3, small));
    write_file("IN.CHT", file);
    const std::string tool = MARVELUX_TIDY_CHART;
    auto run_tool = [&](const std::string& args) {
        return std::system((tool + " " + args + " >/dev/null 2>&1").c_str());
    };
    ASSERT_EQ(run_tool(file_path("IN.CHT") + " " + file_path("OUT.CHT")), 0);
    int code = -1;
    std::string tidied = read_file("OUT.CHT");
    // Only the date line may differ: the tool dates the chart today.
    std::string expected = through_a_value(file, 1, &code);
    const size_t date = expected.find("March 7, 1988");
    ASSERT_NE(date, std::string::npos);
    const size_t end = tidied.find("\r\n", date);
    ASSERT_NE(end, std::string::npos);
    tidied.replace(date, end - date, "March 7, 1988");
    EXPECT_EQ(tidied, expected);
    EXPECT_EQ(WEXITSTATUS(run_tool(file_path("NONE.CHT") + " " + file_path("X.CHT"))), 1);
    EXPECT_FALSE(std::filesystem::exists(file_path("X.CHT")));
    EXPECT_EQ(WEXITSTATUS(run_tool("")), 2);
}
#endif

}  // namespace
