// Keys typed ahead: a field takes every key that arrived, however fast they
// came; a question whose yes replaces or erases something takes its answer
// only from a key pressed once it was asked, so that a key meant for what
// came before cannot answer it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "support/chart_bytes.h"
#include "files/file_names.h"
#include "platform/key_codes.h"
#include "shell/program.h"
#include "support/harness.h"
#include "ui/editor.h"

namespace {

const int F10 = -SC_F10;
const int SHIFT_F10 = function_key(10, 1);
const int CTRL_F10 = function_key(10, 2);

class TypeAheadTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_file("M!HELP.TXT", numbered_topics_file());
    }
    static void ahead(const char* typed) {
        for (; *typed; ++typed) headless_push_ahead(static_cast<unsigned char>(*typed));
    }
};

TEST_F(TypeAheadTest, TheSaveDialogTakesANameAndEnterThatCameInOneGo) {
    ASSERT_TRUE(start());
    put_picture(5, 5, "chart");
    keys({F10});
    ahead("ORGCHART\r");
    loop();
    EXPECT_NE(read_file("ORGCHART.CHT").find("chart"), std::string::npos);
    EXPECT_STREQ(ed.disk.chart_ref.name, "ORGCHART");
}

struct question_case {
    const char* what;
    std::vector<int> keys;  // from the key that leads to the question to the one that answers it Y
    const char* asked;      // on the screen while the question waits
    bool (*answered_yes)(const std::string& folder);
};

bool exists(const std::string& folder, const char* name) { return std::filesystem::exists(folder + "/" + name); }

std::vector<int> typed(int first, const char* rest) {
    std::vector<int> keys = {first};
    for (; *rest; ++rest) keys.push_back(static_cast<unsigned char>(*rest));
    return keys;
}

// Each question asked with its Y already in the keyboard buffer (typed
// ahead with the keys before it) leaves everything as it was; the same keys
// pressed one by one, the Y after the question came up, answer it.
TEST_F(TypeAheadTest, AQuestionThatReplacesOrErasesTakesOnlyAKeyPressedAfterItWasAsked) {
    const question_case cases[] = {
        {"replace a file with Save chart", typed(F10, "org\ry"), "File exists. Replace (Y/N)?",
         [](const std::string& folder) { return std::filesystem::file_size(folder + "/ORG.CHT") > 10; }},
        {"erase a chart", typed(CTRL_F10, "eold\ry"), "Really erase this (Y/N)?",
         [](const std::string& folder) { return !exists(folder, "OLD.CHT"); }},
        {"quit", typed(KEY_ESC, "y"), "Topic 40", [](const std::string&) { return ed.exit_code == 0; }},
        {"clear the chart", typed(-SC_CTRL_HOME, "Y"), "Topic 39",
         [](const std::string&) { return grid_picture(5, 5, 5, 8).empty(); }},
        {"load what a damaged file holds", typed(SHIFT_F10, "cut\rY"), "DAMAGED CHART FILE",
         [](const std::string&) { return grid_picture(3, 3, 3, 7) == "first"; }},
    };
    for (const question_case& c : cases) {
        for (const bool typed_ahead : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (typed_ahead ? ", typed ahead" : ", pressed"));
            TearDown();
            SetUp();
            write_file("ORG.CHT", "old");
            write_file("OLD.CHT", "old");
            write_file("CUT.CHT", chart_header(5, 5, 6, 9) + row_record(5, 9, "first") + "5\r\n9\r\nsec");
            ASSERT_TRUE(start());
            put_picture(5, 5, "mine");
            for (size_t i = 0; i < c.keys.size(); ++i) {
                if (typed_ahead && i > 0)
                    headless_push_ahead(c.keys[i]);
                else
                    headless_push_key(c.keys[i]);
            }
            loop();
            EXPECT_EQ(c.answered_yes(folder()), !typed_ahead);
            if (typed_ahead) {
                // The question waited for its answer until input ended.
                const std::string screen = screen_dump(screen_at_end());
                EXPECT_NE(screen.find(c.asked), std::string::npos) << screen;
            }
        }
    }
}

}  // namespace
