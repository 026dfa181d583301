// The layout's cases: every file *.case under tests/layout/cases/ is one
// test, named after its folder and file (cases/even_box_gaps/NoGapAtAll.case
// is LayoutCases.Case/even_box_gaps_NoGapAtAll), that puts its before
// picture into a blank chart, runs one stage of Make Pretty through the
// stage table, or the whole layout, and compares the chart with its after
// picture; and on every case the chart keeps what Make Pretty guarantees
// (support/chart_guarantees.h): every box with its size and words, every
// box's parents, no more loose line ends than before.
//
// A case file, as support/case_file.h reads it (headings in the first
// column, each body indented by four spaces):
//
//   why:       the fault or the rule the case shows (required, in words)
//   settings:  the settings that differ from a new chart's, one a line as
//              `tidy` names its options, without the dashes
//              ("columns-between-boxes: 0", "branch-line: left",
//              "centre-lines: no"), and "text-margin: N" for the box text
//              margin of the settings page. A choice is its word or its
//              number (branch-line: 2 is right); the value is put into the
//              chart as it is, past its range too, as a chart file may
//              hold it.
//   stage:     the stage by its name in the stage table
//              (layout/engine/layout_stages.cpp: "even box gaps", ...), run
//              once after a box scan of the whole chart, and only when the
//              setting that switches it on is on, as the cycle runs it;
//              "make pretty" for the whole layout; "make pretty twice" for
//              the whole layout and then a second Make Pretty, which must
//              change nothing; or one of the sideways moves the stages
//              share, "push the box at row R, column C right by N" or
//              "pull the box at row R, column C left by N"
//              (layout/rules/shift_sideways.h).
//   before:    the picture put in at row 1, column 1 (a '.' leaves its cell
//              blank); or "before: the chart file NAME.CHT" for a chart
//              file of tests/layout/cases/, read with its own settings
//   also at row R, column C:
//              a picture put in there too (a mark at the chart's far edge,
//              say); after the stage it must stand there as it was, and is
//              left out of the after picture
//   after:     the whole chart after the stage, from row 1, column 1, as a
//              picture (blanks as spaces, trailing blanks left off); or
//              "after: unchanged", the before picture as it was
//   expect:    what else is expected, one a line (optional):
//                steps taken back: N        (by the guarded steps, all kinds)
//                another cycle asked: yes|no  (the stage's change flag)
//                ends: settled|repeating    (the whole layout)
//                cycles: at most N          (the whole layout)
//                the move: made|refused     (a sideways move)
//
// The whole layout must always end by itself, before the time limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/grid.h"
#include "chart/settings.h"
#include "cli/cli_subcommand.h"
#include "files/chart_file.h"
#include "layout/engine/layout_stages.h"
#include "layout/engine/layout_state.h"
#include "layout/engine/make_pretty.h"
#include "layout/engine/structure.h"
#include "layout/rules/shift_sideways.h"
#include "support/case_file.h"
#include "support/chart_guarantees.h"
#include "support/picture.h"

namespace {

const std::string cases_folder = std::string(MARVELUX_SOURCE_DIR) + "/tests/layout/cases";

std::vector<case_file> layout_cases() { return read_case_folder(cases_folder, ".case"); }

// A setting by its name: the options of `tidy` without their dashes, and
// the settings page's text margin.
struct named_setting {
    int entry;
    const char* const* words;  // null: a number
};
std::map<std::string, named_setting> setting_names() {
    std::map<std::string, named_setting> names;
    for (const option_spec& option : tidy_command.options)
        if (option.name && option.setting >= 0) names[std::string(option.name).substr(2)] = {option.setting, option.words};
    names["text-margin"] = {SET_BOX_MARGIN, nullptr};
    return names;
}

// "" when set; else what is wrong with the line.
std::string apply_setting(chart& c, const std::string& line) {
    static const std::map<std::string, named_setting> names = setting_names();
    static const std::regex form(R"(^([a-z-]+):\s*(\S+)$)");
    std::smatch m;
    if (!std::regex_match(line, m, form)) return "a setting is \"name: value\": " + line;
    auto it = names.find(m[1]);
    if (it == names.end()) return "no setting is named " + m[1].str();
    const std::string value = m[2];
    int v = -1;
    if (std::regex_match(value, std::regex("-?[0-9]+"))) {
        v = std::stoi(value);  // a choice too, as the chart file holds it
    } else if (it->second.words) {
        for (int i = 0; it->second.words[i]; ++i)
            if (value == it->second.words[i] || (value == "center" && std::string(it->second.words[i]) == "centre"))
                v = i;
        if (v < 0) return m[1].str() + " takes no value " + value;
    } else {
        return m[1].str() + " is a number: " + value;
    }
    c.settings[it->second.entry].value = static_cast<int16_t>(v);
    return "";
}

// A body as a picture, each line without its trailing blanks.
std::string picture_of(const case_section& section) {
    std::string text;
    for (size_t i = 0; i < section.body.size(); ++i) {
        std::string line = section.body[i];
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += (i ? "\n" : "") + line;
    }
    return text;
}

std::string indented(const std::string& picture) {
    std::string out = "    ";
    for (char ch : picture) out += ch == '\n' ? std::string("\n    ") : std::string(1, ch);
    return out;
}

std::string whole_chart(const chart& c) {
    std::string picture = grid_picture(c, 1, 1, c.rows, c.cols);
    while (!picture.empty() && picture.back() == '\n') picture.pop_back();
    return picture;
}

// A picture put in at a place of its own, checked and cleared after the stage.
struct mark {
    int row, col;
    std::string picture;
};

// What the case asks for beyond the after picture.
struct expectations {
    int steps_undone = -1;
    int another_cycle = -1;
    int ends = -1;  // a layout_end
    int most_cycles = -1;
    int move_made = -1;
};

std::string read_expectations(const case_section& section, expectations& e) {
    static const std::regex steps(R"(^steps taken back: ([0-9]+)$)"), cycle(R"(^another cycle asked: (yes|no)$)"),
        ends(R"(^ends: (settled|repeating)$)"), cycles(R"(^cycles: at most ([0-9]+)$)"),
        move(R"(^the move: (made|refused)$)");
    for (const std::string& line : section.body) {
        std::smatch m;
        if (std::regex_match(line, m, steps))
            e.steps_undone = std::stoi(m[1]);
        else if (std::regex_match(line, m, cycle))
            e.another_cycle = m[1] == "yes";
        else if (std::regex_match(line, m, ends))
            e.ends = static_cast<int>(m[1] == "settled" ? layout_end::settled : layout_end::repeating);
        else if (std::regex_match(line, m, cycles))
            e.most_cycles = std::stoi(m[1]);
        else if (std::regex_match(line, m, move))
            e.move_made = m[1] == "made";
        else
            return "line " + std::to_string(section.line) + " and on: no such expectation: " + line;
    }
    return "";
}

class LayoutCases : public ::testing::TestWithParam<case_file> {};

TEST_P(LayoutCases, Case) {
    const case_file& c = GetParam();
    ASSERT_EQ(c.error, "") << c.path;
    SCOPED_TRACE(c.path);
    const case_section* why = c.find("why");
    ASSERT_TRUE(why && (!why->value.empty() || !why->body.empty())) << "a case says why";
    const case_section* stage_line = c.find("stage");
    ASSERT_NE(stage_line, nullptr) << "a case names its stage";
    const case_section* before = c.find("before");
    const case_section* after = c.find("after");
    ASSERT_NE(before, nullptr) << "a case has a before picture";
    ASSERT_NE(after, nullptr) << "a case has an after picture";
    for (const case_section& s : c.sections) {
        static const std::regex known(R"(^(why|settings|stage|before|after|expect|also at row [0-9]+, column [0-9]+)$)");
        ASSERT_TRUE(std::regex_match(s.heading, known)) << "line " << s.line << ": no such heading: " << s.heading;
    }

    chart value = chart::blank();
    if (before->value.empty()) {
        put_picture(value, 1, 1, body_text(*before));
    } else {
        static const std::regex chart_file(R"(^the chart file (\S+)$)");
        std::smatch m;
        ASSERT_TRUE(std::regex_match(before->value, m, chart_file)) << "before: " << before->value;
        const std::string path = cases_folder + "/" + m[1].str();
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr) << path;
        const int code = read_chart_stream(value, file, 1, 1, 0, 1, 0);
        std::fclose(file);
        ASSERT_EQ(code, 0) << path;
    }
    if (const case_section* settings = c.find("settings")) {
        for (const std::string& line : settings->body) ASSERT_EQ(apply_setting(value, line), "") << "settings";
    }
    const std::string before_picture = whole_chart(value);
    std::vector<mark> marks;
    for (const case_section& s : c.sections) {
        int row = 0, col = 0;
        if (std::sscanf(s.heading.c_str(), "also at row %d, column %d", &row, &col) != 2) continue;
        marks.push_back({row, col, body_text(s)});
        put_picture(value, row, col, marks.back().picture);
    }
    expectations expect;
    if (const case_section* e = c.find("expect")) {
        ASSERT_EQ(read_expectations(*e, expect), "");
    }

    const chart_structure structure_before = read_grid_structure(value);
    layout_work work(value);
    const std::string stage = stage_line->value;
    static const std::regex move_form(R"(^(push|pull) the box at row ([0-9]+), column ([0-9]+) (right|left) by ([0-9]+)$)");
    std::smatch move;
    if (stage == "make pretty" || stage == "make pretty twice") {
        EXPECT_EQ(layout_chart(work), 1);
        EXPECT_NE(work.last_end, layout_end::time_limit);
        if (expect.ends >= 0) {
            EXPECT_EQ(static_cast<int>(work.last_end), expect.ends) << "how the layout ended";
        }
        if (expect.most_cycles >= 0) {
            EXPECT_LE(work.cycles, expect.most_cycles);
        }
        if (stage == "make pretty twice") {
            chart again = value;
            const layout_run second = make_pretty_chart(again);
            EXPECT_EQ(second.ran_to_end, 1);
            EXPECT_EQ(whole_chart(again), whole_chart(value)) << "a second Make Pretty changed the chart";
        }
    } else if (std::regex_match(stage, move, move_form)) {
        ASSERT_TRUE((move[1] == "push") == (move[4] == "right")) << "a push goes right, a pull left";
        int bottom = 1, right = 1;
        ASSERT_EQ(scan_boxes(work, value.rows, value.cols, &bottom, &right, 1), 1);
        const int row = std::stoi(move[2]), col = std::stoi(move[3]), n = std::stoi(move[5]);
        int slot = 0;
        for (int i = 1; i <= BOX_TABLE_SLOTS && !slot; ++i) {
            const box_slot& b = work.boxes[i];
            if (b.top >= 1 && b.top <= row && row <= b.bottom && b.left <= col && col <= b.right) slot = i;
        }
        ASSERT_NE(slot, 0) << "no box at row " << row << ", column " << col;
        const int made = move[1] == "push" ? push_box_right(work, n, slot) : pull_box_left(work, n, slot);
        if (expect.move_made >= 0) {
            EXPECT_EQ(made, expect.move_made) << "the move made or refused";
        }
    } else {
        const layout_stage* found = nullptr;
        for (const layout_stage& s : layout_stages)
            if (stage == s.name) found = &s;
        ASSERT_NE(found, nullptr) << "no stage is named " << stage;
        int bottom = 1, right = 1;
        ASSERT_EQ(scan_boxes(work, value.rows, value.cols, &bottom, &right, 1), 1);
        work.changed = 0;
        if (work.settings.*found->switched_on_by) {
            ASSERT_EQ(found->rule(work, &bottom, &right), 1);
        }
    }
    if (expect.steps_undone >= 0) {
        EXPECT_EQ(work.steps_undone, expect.steps_undone) << "steps taken back";
    }
    if (expect.another_cycle >= 0) {
        EXPECT_EQ(work.changed != 0, expect.another_cycle != 0) << "another cycle asked";
    }

    EXPECT_EQ(broken_guarantees(structure_before, read_grid_structure(value)), "");
    for (const mark& m : marks) {
        const int lines = static_cast<int>(std::count(m.picture.begin(), m.picture.end(), '\n'));
        int width = 0, line = 0;
        for (size_t i = 0; i <= m.picture.size(); ++i) {
            if (i == m.picture.size() || m.picture[i] == '\n') {
                width = std::max(width, line);
                line = 0;
            } else if ((m.picture[i] & 0xC0) != 0x80) {
                ++line;
            }
        }
        std::string there = grid_picture(value, m.row, m.col, m.row + lines, m.col + width - 1);
        while (!there.empty() && there.back() == '\n') there.pop_back();
        EXPECT_EQ(there, m.picture) << "the picture at row " << m.row << ", column " << m.col;
        clear_rect(value, m.row, m.col, m.row + lines, m.col + width - 1);
    }
    if (after->value == "unchanged") {
        ASSERT_TRUE(after->body.empty()) << "after: unchanged has no picture";
        EXPECT_EQ(whole_chart(value), before_picture);
    } else {
        ASSERT_EQ(after->value, "") << "after: a picture, or unchanged";
        const std::string made = whole_chart(value);
        EXPECT_EQ(made, picture_of(*after)) << "the chart as the stage left it, indented as an after picture:\n"
                                            << indented(made);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutCases, ::testing::ValuesIn(layout_cases()),
                         [](const ::testing::TestParamInfo<case_file>& info) { return info.param.name; });

}  // namespace
