// The HTML page in a real browser: the program writes the page of a chart
// (export -o page.html), headless Chromium opens it at an address that asks
// for a search (#find=...), and the report the page's script leaves in the
// document says what it marked and where the boxes' rects lie. Checked
// against an independent reading of the chart's picture: exactly the boxes
// whose words hold the name, in any case, are found; those and only those
// are marked, in the picture and in the list alike; and each box's rect is
// on its cells, 9.6 x 19.2 CSS pixels each (7.2 x 14.4 pt) inside a 9.6 px
// margin. Where no Chromium is installed, or it cannot start, the test is
// skipped and says why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "print/headless_browser.h"
#include "print/html_support.h"
#include "support/flat_json.h"
#include "support/run_program.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kCellWidth = 9.6, kCellHeight = 19.2, kMargin = 9.6;  // CSS pixels
constexpr double kNear = 0.05;  // a browser's layout in fractions of a pixel

class HtmlPageInABrowser : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/marvelux-html-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        fs::create_directory(folder_ / "profile");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The page of the test chart, written by the program from its picture.
    std::string write_page() const {
        std::ofstream(folder_ / "org.txt", std::ios::binary) << html_test_picture();
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.push_back(*e);
        const run_result r = run_program({MARVELUX_PROGRAM, "export", "org.txt", "-o", "page.html"}, folder_, env);
        EXPECT_EQ(r.code, 0) << r.err;
        return (folder_ / "page.html").string();
    }

    fs::path folder_;
};

struct reported_box {
    std::string label;
    bool box = false, item = false;  // marked in the picture, in the list
    double x = 0, y = 0, width = 0, height = 0;
    std::string chart;  // the section of its chart on the page of a set
};

struct report {
    std::string query, status;
    int found = -1;
    std::vector<std::string> highlighted;
    std::vector<reported_box> boxes;
};

bool read_report(const std::string& dom, report& out, std::string& error) {
    std::string text;
    if (!element_text(dom, "report", text)) {
        error = "no element \"report\" in the document";
        return false;
    }
    std::map<std::string, std::string> v;
    if (!read_flat_json(text, v, error)) {
        error = "the report is not JSON (" + error + "): " + text;
        return false;
    }
    out.query = v["query"];
    out.status = v["status"];
    out.found = v.count("found") ? std::atoi(v["found"].c_str()) : -1;
    for (int i = 0; v.count("highlighted." + std::to_string(i)); ++i)
        out.highlighted.push_back(v["highlighted." + std::to_string(i)]);
    for (int i = 0; v.count("boxes." + std::to_string(i) + ".label"); ++i) {
        const std::string at = "boxes." + std::to_string(i) + ".";
        out.boxes.push_back({v[at + "label"], v[at + "box"] == "true", v[at + "item"] == "true",
                             std::atof(v[at + "x"].c_str()), std::atof(v[at + "y"].c_str()),
                             std::atof(v[at + "width"].c_str()), std::atof(v[at + "height"].c_str()),
                             v[at + "chart"]});
    }
    return true;
}

bool near(double got, double want) { return std::fabs(got - want) < kNear; }

// The expected box whose cells the rect covers, or -1.
int box_under(const std::vector<expected_box>& boxes, const reported_box& r) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        const expected_box& b = boxes[i];
        if (near(r.x, kMargin + b.col * kCellWidth) && near(r.y, kMargin + b.row * kCellHeight) &&
            near(r.width, b.cols * kCellWidth) && near(r.height, b.rows * kCellHeight))
            return static_cast<int>(i);
    }
    return -1;
}

TEST_F(HtmlPageInABrowser, AnAddressFindsTheBoxesHoldingANameAndMarksThemWhereTheirCellsAre) {
    const std::string browser = headless_browser();
    if (browser.empty())
        GTEST_SKIP() << "no chromium on PATH (tools/setup-deps test installs it): the page is not tried in a browser";
    const std::string page = write_page();
    const std::vector<expected_box> expected = expected_boxes(html_test_picture(), 0);
    ASSERT_EQ(expected.size(), 7u);
    // A name in three cases, one with characters an address escapes, one
    // that no box holds.
    const struct {
        const char* fragment;
        std::string query;
        int found;
    } searches[] = {
        {"find=Bob", "Bob", 3},
        {"find=%3Cscript%3Ealert", "<script>alert", 1},
        {"find=nobody", "nobody", 0},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.fragment);
        const browser_run run = open_in_browser(browser, page, s.fragment, (folder_ / "profile").string());
        ASSERT_FALSE(run.timed_out) << run.why;
        if (!run.started) GTEST_SKIP() << "chromium could not open the page: " << run.why;
        report r;
        std::string error;
        ASSERT_TRUE(read_report(run.dom, r, error)) << error;
        EXPECT_EQ(r.query, s.query);
        std::vector<std::string> want_found;
        for (const expected_box& b : expected)
            if (holds_in_any_case(b, s.query)) want_found.push_back(b.label);
        ASSERT_EQ(static_cast<int>(want_found.size()), s.found);  // the test's own reading agrees
        EXPECT_EQ(r.found, s.found);
        EXPECT_EQ(r.highlighted, want_found);
        EXPECT_NE(r.status.find(s.found == 0 ? "No box found" : std::to_string(s.found) + " box"), std::string::npos)
            << r.status;
        ASSERT_EQ(r.boxes.size(), expected.size());
        std::vector<bool> seen(expected.size(), false);
        for (const reported_box& got : r.boxes) {
            SCOPED_TRACE(got.label);
            const int at = box_under(expected, got);
            ASSERT_GE(at, 0) << "a rect on no box: " << got.x << ", " << got.y << ", " << got.width << " x "
                             << got.height;
            EXPECT_FALSE(seen[at]) << "two rects on one box";
            seen[at] = true;
            EXPECT_EQ(got.label, expected[at].label);
            const bool hit = holds_in_any_case(expected[at], s.query);
            EXPECT_EQ(got.box, hit);
            EXPECT_EQ(got.item, hit);
        }
    }
}

// The page of a set of three charts (export --set): a search finds the
// boxes of every chart, the head of a department in both charts that show
// it, and marks them in their own pictures and in the one list.
TEST_F(HtmlPageInABrowser, TheSearchOfASetFindsBoxesInEveryChart) {
    const std::string browser = headless_browser();
    if (browser.empty())
        GTEST_SKIP() << "no chromium on PATH (tools/setup-deps test installs it): the page is not tried in a browser";
    const std::pair<const char*, const char*> charts[] = {
        {"TOP.CHT", "Ann | Chief\n  Bob Lee | Sales | continued in BOBLEE.CHT\n  Cy\n"},
        {"BOBLEE.CHT", "Bob Lee | Sales\n  Dee\n  Eve | Exports | continued in EVE.CHT\n"},
        {"EVE.CHT", "Eve | Exports\n  Flo\n  Gus\n"},
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    for (const auto& [name, outline] : charts) {
        std::ofstream(folder_ / "org.txt", std::ios::binary) << outline;
        const run_result r = run_program({MARVELUX_PROGRAM, "outline", "org.txt", "-o", name}, folder_, env);
        ASSERT_EQ(r.code, 0) << r.err;
    }
    const run_result r = run_program({MARVELUX_PROGRAM, "export", "TOP.CHT", "--set", "-o", "set.html"}, folder_, env);
    ASSERT_EQ(r.code, 0) << r.err;
    const struct {
        const char* fragment;
        std::vector<std::string> found;   // the labels of the boxes found, in the page's order
        std::vector<std::string> charts;  // the section of each
    } searches[] = {
        {"find=flo", {"Flo"}, {"chart-2"}},
        {"find=Eve", {"Eve/Exports", "Eve/Exports"}, {"chart-1", "chart-2"}},
        {"find=Chief", {"Ann/Chief"}, {"chart-0"}},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.fragment);
        const browser_run run = open_in_browser(browser, (folder_ / "set.html").string(), s.fragment,
                                                (folder_ / "profile").string());
        ASSERT_FALSE(run.timed_out) << run.why;
        if (!run.started) GTEST_SKIP() << "chromium could not open the page: " << run.why;
        report got;
        std::string error;
        ASSERT_TRUE(read_report(run.dom, got, error)) << error;
        EXPECT_EQ(got.found, static_cast<int>(s.found.size()));
        EXPECT_EQ(got.highlighted, s.found);
        // Ann, Bob Lee, Cy; Bob Lee, Dee, Eve; Eve, Flo, Gus.
        ASSERT_EQ(got.boxes.size(), 9u);
        std::vector<std::string> found_in;
        for (const reported_box& b : got.boxes) {
            EXPECT_EQ(b.box, b.item) << b.label;
            if (b.box) found_in.push_back(b.chart);
            EXPECT_GT(b.width, 0) << b.label;
            EXPECT_GE(b.x, 0) << b.label;
        }
        EXPECT_EQ(found_in, s.charts);
    }
}

}  // namespace
