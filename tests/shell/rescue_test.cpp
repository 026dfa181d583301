// A chart with unsaved changes survives a hang-up, SIGTERM or a closed
// terminal in a rescue file, and the next start says so. The script running
// out is the closed terminal; real signals go to the program run in a child
// process.
#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "support/chart_bytes.h"
#include "files/chart_file.h"
#include "files/file_names.h"
#include "files/rescue.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "platform/terminal.h"
#include "shell/program.h"
#include "support/harness.h"
#include "ui/editor.h"

namespace {

const int F10 = -SC_F10;
const int SHIFT_F10 = function_key(10, 1);
const char no_changes_message[] = "MARVELUX was stopped; the chart had no unsaved changes.\n\n";
const char blank_chart_message[] = "MARVELUX was stopped; its chart was blank, so there was nothing to keep.\n\n";

// HELLO over WORLD, typed at the start position (row 9, column 39), as Save
// chart writes it.
std::string hello_world_file() {
    return with_end_mark(chart_header(9, 39, 10, 43) + row_record(39, 43, "HELLO") + row_record(39, 43, "WORLD"));
}

// ---- the child process stopped by a signal ---------------------------------

int ready_fd = -1;  // the child writes a byte here once it waits for a key
int go_fd = -1;     // the child reads a byte here once the signals are sent

void tell_the_test_we_wait() {
    char byte = 'w';
    ssize_t ignored = write(ready_fd, &byte, 1);
    (void)ignored;
}

// Past the script's end: the program waits for a key, as at a terminal,
// until a signal comes.
void wait_for_a_signal() {
    tell_the_test_we_wait();
    terminal_wait_for_quit();
}

// The same, but the quit signals are held back until the test has sent
// every one, so that they arrive one right after the other, as a hang-up
// passed on by the shell or a session's SIGTERM with SIGHUP do.
void take_the_signals_together() {
    sigset_t quit, old;
    sigemptyset(&quit);
    sigaddset(&quit, SIGHUP);
    sigaddset(&quit, SIGTERM);
    sigaddset(&quit, SIGINT);
    sigprocmask(SIG_BLOCK, &quit, &old);
    tell_the_test_we_wait();
    char byte;
    ssize_t ignored = read(go_fd, &byte, 1);
    (void)ignored;
    sigprocmask(SIG_SETMASK, &old, nullptr);
    terminal_wait_for_quit();
}

class RescueTest : public ProgramTest {
protected:
    // A fresh program on the same folder, with M!RESCUE.CHT read in at the
    // place the chart had (row 9, column 39).
    bool start_and_load_rescue() {
        restart();
        if (!start()) return false;
        file_ref ref;
        set_file_ref(&ref, 'C', "M!RESCUE");
        return read_chart_file(doc(), 9, 39, &ref, EXT_CHART, 0, 1, 0) == FILE_DONE;
    }
    // Rescue files in the folder, whatever their case, sorted.
    std::vector<std::string> rescue_files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder())) {
            std::string n = e.path().filename().string();
            std::string upper = n;
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (upper.rfind("M!RESC", 0) == 0) names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::vector<std::string> only(const std::string& name) { return {name}; }

    // The scripted keys, then the program waits for a key in a child process
    // until the test sends the signals. The child's exit code, or -1 when it
    // did not exit by itself, -2 when it never got to wait.
    int run_stopped_by(std::initializer_list<int> signals, void (*at_end)() = wait_for_a_signal) {
        int ready[2], go[2];
        if (pipe(ready) != 0) return -3;
        if (pipe(go) != 0) return -3;
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            close(go[1]);
            ready_fd = ready[1];
            go_fd = go[0];
            terminal_catch_signals();
            platform.headless.keys.at_end = at_end;
            int code = 1;
            if (start()) {
                main_loop();
                code = program_exit();
            }
            _exit(code);
        }
        close(ready[1]);
        close(go[0]);
        char byte = 0;
        const bool waiting = child > 0 && read(ready[0], &byte, 1) == 1;
        if (waiting)
            for (int sig : signals) kill(child, sig);
        // The child may have ended at the signals already: a write to its
        // closed pipe must not end the test with SIGPIPE.
        void (*was)(int) = std::signal(SIGPIPE, SIG_IGN);
        ssize_t ignored = write(go[1], "g", 1);
        (void)ignored;
        std::signal(SIGPIPE, was);
        close(ready[0]);
        close(go[1]);
        int status = 0;
        if (child > 0) waitpid(child, &status, 0);
        if (!waiting) return -2;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// ---- input ends (the terminal closed) --------------------------------------

TEST_F(RescueTest, ClosedInputWithChangesLeavesTheChartInARescueFile) {
    text("HELLO\rWORLD");
    ASSERT_TRUE(run());
    EXPECT_EQ(rescue_files(), only("M!RESCUE.CHT"));
    EXPECT_EQ(read_file("M!RESCUE.CHT"), hello_world_file());
    EXPECT_EQ(program_exit(), 1);
    EXPECT_NE(std::string(ed.exit_message).find("M!RESCUE.CHT"), std::string::npos) << ed.exit_message;

    // Read back by the program's own reader, the cells are the chart's.
    ASSERT_TRUE(start_and_load_rescue());
    EXPECT_EQ(grid_picture(9, 39, 10, 43), "HELLO\nWORLD");
}

TEST_F(RescueTest, ALineDrawnIsRescuedThoughOnlyTheScreenHoldsItYet) {
    script("Ins Right*4 Enter");
    ASSERT_TRUE(run());
    ASSERT_EQ(rescue_files(), only("M!RESCUE.CHT"));
    ASSERT_TRUE(start_and_load_rescue());
    EXPECT_EQ(grid_picture(9, 39, 9, 45), "────");
}

TEST_F(RescueTest, ClosedInputInsideADialogStillRescuesTheChart) {
    text("HELLO\rWORLD");
    keys({F10});
    text("ORG");  // the name is typed, Enter never comes
    ASSERT_TRUE(run());
    EXPECT_FALSE(std::filesystem::exists(file_path("ORG.CHT")));
    EXPECT_EQ(rescue_files(), only("M!RESCUE.CHT"));
    EXPECT_EQ(read_file("M!RESCUE.CHT"), hello_world_file());
}

struct unchanged_case {
    const char* name;
    std::vector<int> keys;
    const char* message;
};

TEST_F(RescueTest, AChartWithoutChangesIsNotRescuedButOneLetterMoreIs) {
    const unchanged_case cases[] = {
        {"no key", {}, no_changes_message},
        {"moving about", {-SC_DOWN, KEY_TAB, -SC_PGDN, -SC_CTRL_RIGHT, -SC_LEFT, -SC_HOME}, no_changes_message},
        {"typed and rubbed out", {'A', 'B', KEY_BACKSPACE_PC, KEY_BACKSPACE_PC}, no_changes_message},
        {"cleared to nothing", {'A', 'B', -SC_CTRL_HOME, 'Y'}, no_changes_message},
        {"a chart got, then cleared", {SHIFT_F10, 'o', 'r', 'g', KEY_ENTER, -SC_CTRL_HOME, 'Y'}, blank_chart_message},
        {"quit answered no", {KEY_ESC, 'n'}, no_changes_message},
    };
    for (const unchanged_case& c : cases) {
        TearDown();
        SetUp();
        write_file("ORG.CHT", hello_world_file());
        for (int key : c.keys) keys({key});
        ASSERT_TRUE(run()) << c.name;
        EXPECT_TRUE(rescue_files().empty()) << c.name;
        EXPECT_EQ(ed.exit_code, 1) << c.name;
        EXPECT_STREQ(ed.exit_message, c.message) << c.name;

        text("X");
        loop();
        EXPECT_EQ(rescue_files(), only("M!RESCUE.CHT")) << c.name;
    }
}

TEST_F(RescueTest, ASavedChartIsNotRescuedUntilItChangesAgain) {
    text("HELLO\rWORLD");
    keys({F10});
    text("org\r");
    ASSERT_TRUE(run());
    ASSERT_EQ(read_file("ORG.CHT"), hello_world_file());
    EXPECT_TRUE(rescue_files().empty());

    script("Up");  // from the end of WORLD to the end of HELLO
    text("!");
    loop();
    EXPECT_EQ(rescue_files(), only("M!RESCUE.CHT"));
    EXPECT_EQ(read_file("M!RESCUE.CHT"),
              with_end_mark(chart_header(9, 39, 10, 44) + row_record(39, 44, "HELLO!") + row_record(39, 43, "WORLD")));
    EXPECT_EQ(read_file("ORG.CHT"), hello_world_file());
}

TEST_F(RescueTest, ASaveThatFailedLeavesTheChangesToRescue) {
    long long (*probe)(int) = platform.free_space;
    platform.free_space = [](int) -> long long { return 0; };  // the disk is full
    text("HELLO\rWORLD");
    keys({F10});
    text("org\r");
    script("Esc");  // the disk error message
    const int started = run();
    platform.free_space = probe;
    ASSERT_TRUE(started);
    EXPECT_FALSE(std::filesystem::exists(file_path("ORG.CHT")));
    EXPECT_EQ(rescue_files(), only("M!RESCUE.CHT"));
    EXPECT_EQ(read_file("M!RESCUE.CHT"), hello_world_file());
}

TEST_F(RescueTest, AChartJustGotIsNotRescuedButACancelledGetKeepsTheChanges) {
    write_file("ORG.CHT", hello_world_file());
    keys({SHIFT_F10});
    text("org\r");
    ASSERT_TRUE(run());
    ASSERT_EQ(grid_picture(3, 3, 4, 7), "HELLO\nWORLD");  // Get chart puts it at row 3, column 3
    EXPECT_TRUE(rescue_files().empty());

    // A change, then a Get chart left with Esc: the change is still unsaved.
    text("X");
    keys({SHIFT_F10, KEY_ESC});
    loop();
    EXPECT_EQ(rescue_files(), only("M!RESCUE.CHT"));
    EXPECT_EQ(read_file("M!RESCUE.CHT"),
              with_end_mark(chart_header(2, 2, 4, 7) + row_record(2, 2, "X") + row_record(3, 7, "HELLO") +
                            row_record(3, 7, "WORLD")));
}

struct unreadable_case {
    const char* what;
    const char* typed;
    void (*plant)(const std::string& path);  // makes PLANTED.CHT; null: no file at all
};

// A Get chart that reads no chart changes nothing: the unsaved chart stays on
// the screen under its own name, and a hang-up after it still rescues it.
TEST_F(RescueTest, AGetChartThatReadsNoChartKeepsTheUnsavedChartForTheRescue) {
    const unreadable_case cases[] = {
        {"a name with no file", "nosuch", nullptr},
        {"a FIFO", "planted", [](const std::string& path) { mkfifo(path.c_str(), 0600); }},
        {"a folder", "planted", [](const std::string& path) { mkdir(path.c_str(), 0700); }},
        {"a file that is no chart", "planted",
         [](const std::string& path) {
             std::FILE* f = std::fopen(path.c_str(), "wb");
             if (!f) return;
             std::fputs("Dear Ann,\r\nthe chart is attached.\r\n", f);
             std::fclose(f);
         }},
        {"a chart taller than the chart area", "planted",
         [](const std::string& path) {
             std::string rows;
             for (int r = 1; r <= 200; ++r) rows += row_record(1, 1, "x");
             std::FILE* f = std::fopen(path.c_str(), "wb");
             if (!f) return;
             const std::string bytes = with_end_mark(chart_header(1, 1, 200, 1) + rows);
             std::fwrite(bytes.data(), 1, bytes.size(), f);
             std::fclose(f);
         }},
    };
    for (const unreadable_case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.plant) c.plant(file_path("PLANTED.CHT"));
        text("HELLO\rWORLD");
        keys({F10});
        text("org\r");
        script("Up");
        text("!");  // HELLO! is in no file
        keys({SHIFT_F10});
        text(c.typed);
        script("Enter Esc");  // Esc closes the file error message
        ASSERT_TRUE(run());
        EXPECT_EQ(tones_at(1000), 1);  // the file error was shown
        EXPECT_EQ(grid_picture(9, 39, 10, 44), "HELLO!\nWORLD");
        EXPECT_STREQ(ed.disk.chart_ref.name, "ORG");
        EXPECT_EQ(rescue_files(), only("M!RESCUE.CHT"));
        EXPECT_EQ(read_file("M!RESCUE.CHT"), with_end_mark(chart_header(9, 39, 10, 44) + row_record(39, 44, "HELLO!") +
                                                           row_record(39, 43, "WORLD")));
    }
}

struct stop_case {
    const char* what;
    std::vector<int> keys;
    bool all_rescue_names_taken;
    const char* message;  // "" for a rescue: the message then names the file
};

// Stopped without a quit, the editor says what became of the chart: rescued
// (naming the file), not rescued though it had to be, or that nothing needed
// rescuing. The bell rings only when something is wrong.
TEST_F(RescueTest, TheStopMessageSaysWhatBecameOfTheChart) {
    const std::vector<int> hello = {'H', 'I'};
    const std::vector<int> saved = {'H', 'I', F10, 'o', 'r', 'g', KEY_ENTER};
    const stop_case cases[] = {
        {"right after the start", {}, false, no_changes_message},
        {"after a save that finished", saved, false, no_changes_message},
        {"after a save and a move of the cursor", {'H', 'I', F10, 'o', 'r', 'g', KEY_ENTER, -SC_DOWN}, false,
         no_changes_message},
        {"a change taken back", {'H', KEY_BACKSPACE_PC}, false, no_changes_message},
        {"a chart got, then cleared", {SHIFT_F10, 'g', 'o', 't', KEY_ENTER, -SC_CTRL_HOME, 'Y'}, false,
         blank_chart_message},
        {"unsaved changes", hello, false, ""},
        {"unsaved changes and every rescue name taken", hello, true,
         "\aMARVELUX was stopped before its chart was saved.\n"
         "The chart could not be kept in a rescue file either.\n\n"},
    };
    for (const stop_case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        write_file("GOT.CHT", hello_world_file());
        char name[16];
        for (int n = 0; c.all_rescue_names_taken && rescue_name(n, name); ++n)
            write_file(std::string(name) + ".CHT", "taken");
        for (int key : c.keys) keys({key});
        ASSERT_TRUE(run());
        EXPECT_EQ(ed.exit_code, 1);
        if (*c.message) {
            EXPECT_STREQ(ed.exit_message, c.message);
        } else {
            EXPECT_STREQ(ed.exit_message,
                         "\aMARVELUX was stopped before its chart was saved.\n"
                         "The chart is kept as M!RESCUE.CHT; Get chart (Shift-F10) reads it.\n\n");
            EXPECT_EQ(rescue_files(), only("M!RESCUE.CHT"));
        }
    }
}

// ---- names ------------------------------------------------------------------

TEST_F(RescueTest, TakenNamesAreLeftAsTheyWereAndTheNextNameIsUsed) {
    write_file("M!RESCUE.CHT", "an earlier rescue");
    write_file("m!rescu1.cht", "another, in lower case");
    text("HELLO\rWORLD");
    ASSERT_TRUE(run());
    EXPECT_EQ(rescue_files(), (std::vector<std::string>{"M!RESCU2.CHT", "M!RESCUE.CHT", "m!rescu1.cht"}));
    EXPECT_EQ(read_file("M!RESCUE.CHT"), "an earlier rescue");
    EXPECT_EQ(read_file("m!rescu1.cht"), "another, in lower case");
    EXPECT_EQ(read_file("M!RESCU2.CHT"), hello_world_file());
    EXPECT_NE(std::string(ed.exit_message).find("M!RESCU2.CHT"), std::string::npos) << ed.exit_message;
}

TEST_F(RescueTest, ALinkWithARescueNameIsNotFollowed) {
    char pattern[] = "/tmp/marvelux-elsewhere-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string elsewhere = pattern;
    {
        FILE* f = std::fopen((elsewhere + "/precious").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("precious", f);
        std::fclose(f);
    }
    // One link to a file that is there, one to a file that is not.
    ASSERT_EQ(symlink((elsewhere + "/precious").c_str(), file_path("M!RESCUE.CHT").c_str()), 0);
    ASSERT_EQ(symlink((elsewhere + "/made").c_str(), file_path("M!RESCU1.CHT").c_str()), 0);
    text("HELLO\rWORLD");
    ASSERT_TRUE(run());

    std::error_code ec;
    EXPECT_TRUE(std::filesystem::is_symlink(file_path("M!RESCUE.CHT")));
    EXPECT_TRUE(std::filesystem::is_symlink(file_path("M!RESCU1.CHT")));
    std::FILE* f = std::fopen((elsewhere + "/precious").c_str(), "rb");
    char bytes[32] = {};
    if (f) {
        size_t n = std::fread(bytes, 1, sizeof bytes - 1, f);
        bytes[n] = 0;
        std::fclose(f);
    }
    EXPECT_STREQ(bytes, "precious");
    EXPECT_FALSE(std::filesystem::exists(elsewhere + "/made"));
    EXPECT_EQ(read_file("M!RESCU2.CHT"), hello_world_file());
    std::filesystem::remove_all(elsewhere, ec);
}

// ---- real signals -----------------------------------------------------------

TEST_F(RescueTest, HangUpWhileWaitingForAKeyRescuesTheChart) {
    text("HELLO\rWORLD");
    EXPECT_EQ(run_stopped_by({SIGHUP}), 1);
    EXPECT_EQ(rescue_files(), only("M!RESCUE.CHT"));
    EXPECT_EQ(read_file("M!RESCUE.CHT"), hello_world_file());
}

TEST_F(RescueTest, TerminateSignalRescuesTheChart) {
    text("HELLO\rWORLD");
    EXPECT_EQ(run_stopped_by({SIGTERM}), 1);
    EXPECT_EQ(rescue_files(), only("M!RESCUE.CHT"));
    EXPECT_EQ(read_file("M!RESCUE.CHT"), hello_world_file());
}

TEST_F(RescueTest, AHangUpThatComesTwiceOrWithSigtermStillRescuesTheChart) {
    text("HELLO\rWORLD");
    EXPECT_EQ(run_stopped_by({SIGHUP, SIGTERM}, take_the_signals_together), 1);
    EXPECT_EQ(rescue_files(), only("M!RESCUE.CHT"));
    EXPECT_EQ(read_file("M!RESCUE.CHT"), hello_world_file());
}

TEST_F(RescueTest, HangUpWithoutChangesWritesNothing) {
    script("Down Right");
    EXPECT_EQ(run_stopped_by({SIGHUP}), 1);
    EXPECT_TRUE(rescue_files().empty());
    // The same program with a change does write one.
    text("HELLO\rWORLD");
    EXPECT_EQ(run_stopped_by({SIGHUP}), 1);
    EXPECT_EQ(rescue_files(), only("M!RESCUE.CHT"));
}

// ---- the next start ---------------------------------------------------------

TEST_F(RescueTest, TheNextStartSaysARescuedChartIsThereAndGetChartReadsIt) {
    // No rescue file: no note over the welcome page.
    ASSERT_TRUE(program_start(1, nullptr, nullptr));
    EXPECT_EQ(screen_dump(screen_at_end()).find("RESCUED"), std::string::npos);

    restart();
    text("HELLO\rWORLD");
    ASSERT_TRUE(run());
    ASSERT_EQ(rescue_files(), only("M!RESCUE.CHT"));

    // The start waits for its key with the note shown.
    restart();
    ASSERT_TRUE(program_start(1, nullptr, nullptr));
    const std::string screen = screen_dump(screen_at_end());
    EXPECT_NE(screen.find("A CHART WAS RESCUED"), std::string::npos) << screen;
    EXPECT_NE(screen.find("kept the chart as M!RESCUE.CHT"), std::string::npos) << screen;
    EXPECT_NE(screen.find("press Shift-F10 (Get chart)"), std::string::npos) << screen;
    EXPECT_NE(screen.find("M!RESCUE and press Enter"), std::string::npos) << screen;

    // One key leaves welcome page and note; Get chart with the name given reads the chart.
    restart();
    keys({SHIFT_F10});
    text("M!RESCUE\r");
    ASSERT_TRUE(run());
    EXPECT_EQ(grid_picture(3, 3, 4, 7), "HELLO\nWORLD");
    EXPECT_EQ(screen_dump(screen_at_end()).find("RESCUED"), std::string::npos);
}

TEST_F(RescueTest, TheNoteNamesEveryRescuedChart) {
    write_file("M!RESCUE.CHT", hello_world_file());
    write_file("M!RESCU1.CHT", hello_world_file());
    ASSERT_TRUE(program_start(1, nullptr, nullptr));
    std::string screen = screen_dump(screen_at_end());
    EXPECT_NE(screen.find("CHARTS WERE RESCUED"), std::string::npos) << screen;
    EXPECT_NE(screen.find("M!RESCUE.CHT  M!RESCU1.CHT."), std::string::npos) << screen;

    restart();
    write_file("M!RESCU2.CHT", hello_world_file());
    write_file("M!RESCU3.CHT", hello_world_file());
    ASSERT_TRUE(program_start(1, nullptr, nullptr));
    screen = screen_dump(screen_at_end());
    EXPECT_NE(screen.find("M!RESCUE.CHT  M!RESCU1.CHT and 2 more."), std::string::npos) << screen;
}

}  // namespace
