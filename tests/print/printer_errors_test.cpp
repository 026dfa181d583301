// A printer that fails during a job: PRN leading to a device that takes
// nothing (/dev/full), a disk that fills up, a pipe whose reader leaves
// during a page or between pages. The job stops there with the printer
// error message and the chart is put back; and the sheet just printed is
// out of the program before the user is asked to put in the next one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "chart/settings.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "platform/printer_device.h"
#include "platform/text_screen.h"
#include "print/print_settings.h"
#include "support/print_support.h"
#include "print/printer_defs.h"
#include "support/harness.h"

namespace {

const int F9 = -SC_F9, END = -SC_END;
const char box[] = "┌──┐\n│Hi│\n└──┘";
const std::string box_at_3_3 = "\n\n  ┌──┐\n  │Hi│\n  └──┘";
const char not_ready[] = "THE PRINTER IS NOT READY";

// The scripted keyboard with a look at the program each time it asks for a
// key or polls for one while printing.
struct watching_keyboard : keyboard_device {
    keyboard_device* inner = nullptr;
    std::function<void()> on_read, on_poll;
    int read_key() override {
        if (on_read) on_read();
        return inner->read_key();
    }
    int key_waiting() override {
        if (on_poll) on_poll();
        return inner->key_waiting();
    }
    void flush() override { inner->flush(); }
    int closed() override { return inner->closed(); }
};

int screen_holds(const char* text) { return screen_dump(platform.screen).find(text) != std::string::npos; }

// Everything a FIFO reader can take now, without waiting.
std::string drain(int fd) {
    std::string got;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    return got;
}


class PrinterErrorsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_shipped("M!HELP.TXT");
    }
    void TearDown() override {
        alarm(0);
        platform.keyboard = &platform.headless.keys;
        printer_close();
        ProgramTest::TearDown();
    }
    // After start-up: the program's keys go through the watching keyboard,
    // which notes each question the print command asks.
    void watch() {
        watcher.inner = &platform.headless.keys;
        watcher.on_read = [this] { note_question(); };
        platform.keyboard = &watcher;
    }
    void note_question() {
        for (const char* q : {"READY TO PRINT", "NEXT PAGE", not_ready})
            if (screen_holds(q)) {
                asked.push_back(q);
                return;
            }
    }
    void start_with_box() {
        ASSERT_TRUE(start());
        novice_mode(doc()) = 0;
        put_picture(10, 20, box);
        watch();
    }
    // Three narrow pages, with the pause between them.
    void start_with_three_pages() {
        write_file("MARVELUX.PTR", definition_file({make_def("Tiny page", 'A', 2, 1)}));
        ASSERT_TRUE(start());
        novice_mode(doc()) = 0;
        doc().settings[SET_MULTI_PAGE].value = 1;
        doc().settings[SET_PAGE_PAUSE].value = 1;
        put_picture(5, 10, std::string(30, 'x'));
        watch();
    }
    int file_exists(const std::string& name) const {
        struct stat st;
        return stat(file_path(name).c_str(), &st) == 0;
    }
    std::string end_screen() const { return screen_dump(screen_at_end()); }

    watching_keyboard watcher;
    std::vector<std::string> asked;
};

TEST_F(PrinterErrorsTest, APrinterThatTakesNothingStopsTheJobWithThePrinterError) {
    ASSERT_EQ(symlink("/dev/full", file_path("PRN").c_str()), 0);
    start_with_box();
    clear_tones();
    keys({F9, END, END, KEY_ENTER, F9});
    loop();
    EXPECT_NE(end_screen().find(not_ready), std::string::npos) << end_screen();
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(asked, (std::vector<std::string>{"READY TO PRINT", not_ready}));
    EXPECT_EQ(grid_picture(1, 1, 5, 10), box_at_3_3);
    EXPECT_FALSE(file_exists("M!TEMP1.$$$"));
}

TEST_F(PrinterErrorsTest, AJobOfSeveralPagesStopsAtTheFirstPageThatFails) {
    ASSERT_EQ(symlink("/dev/full", file_path("PRN").c_str()), 0);
    start_with_three_pages();
    clear_tones();
    keys({F9, END, END, KEY_ENTER, F9});
    loop();
    // No pause for a next sheet: the first page already failed.
    EXPECT_EQ(asked, (std::vector<std::string>{"READY TO PRINT", not_ready}));
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(grid_picture(3, 3, 3, 32), std::string(30, 'x'));
    EXPECT_FALSE(file_exists("M!TEMP1.$$$"));
}

// The disk fills up at 4,096 bytes into the page (a file size limit set
// in a child process, just before the job starts). What did fit is the
// page's beginning, and the user is told.
TEST_F(PrinterErrorsTest, AFullDiskStopsTheJobWithThePrinterErrorAndKeepsWhatFitted) {
    const size_t room = 4096;
    int report_pipe[2];
    ASSERT_EQ(pipe(report_pipe), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report_pipe[0]);
        const struct rlimit no_core = {0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        if (start()) {
            novice_mode(doc()) = 0;
            put_picture(10, 20, box);
        }
        watch();
        int limited = 0;
        watcher.on_read = [&] {
            if (limited || !screen_holds("READY TO PRINT")) return;
            struct rlimit size;
            getrlimit(RLIMIT_FSIZE, &size);
            size.rlim_cur = room;
            limited = setrlimit(RLIMIT_FSIZE, &size) == 0;
        };
        clear_tones();
        keys({F9, END, END, KEY_ENTER, F9});
        loop();
        const std::string printed = read_file("PRN");
        char report[160];
        std::snprintf(report, sizeof report, "limited=%d told=%d tones=%d size=%zu start=%d chart=%d temp=%d", limited,
                      screen_dump(screen_at_end()).find(not_ready) != std::string::npos, error_tones(),
                      printed.size(), built_in_page().compare(0, printed.size(), printed) == 0,
                      grid_picture(1, 1, 5, 10) == box_at_3_3, file_exists("M!TEMP1.$$$"));
        ssize_t ignored = write(report_pipe[1], report, std::char_traits<char>::length(report));
        (void)ignored;
        _exit(0);
    }
    close(report_pipe[1]);
    std::string report;
    char buf[256];
    ssize_t n;
    while ((n = read(report_pipe[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) report.append(buf, static_cast<size_t>(n));
    close(report_pipe[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the program was ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(report, "limited=1 told=1 tones=1 size=4096 start=1 chart=1 temp=0");
}

// The reader of the pipe leaves while the page prints and another one comes
// along at once: the rest of the page must not go to it as if nothing had
// happened; the job stops where the write failed.
TEST_F(PrinterErrorsTest, AReaderThatLeavesDuringAPageStopsTheJobThere) {
    ASSERT_EQ(mkfifo(file_path("PRN").c_str(), 0600), 0);
    alarm(30);  // a hang ends the run instead of waiting for ever
    int reader = open(file_path("PRN").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    int next_reader = -1, polls = 0;
    start_with_box();
    auto reader_comes_back = [&] {
        if (reader < 0 && next_reader < 0) next_reader = open(file_path("PRN").c_str(), O_RDONLY | O_NONBLOCK);
    };
    std::string before_leaving;
    watcher.on_poll = [&] {
        reader_comes_back();
        if (reader >= 0 && screen_holds("P R I N T I N G") && ++polls == 10) {
            before_leaving = drain(reader);
            close(reader);
            reader = -1;
        }
    };
    watcher.on_read = [&] {
        reader_comes_back();
        note_question();
    };
    clear_tones();
    keys({F9, END, END, KEY_ENTER, F9});
    loop();
    ASSERT_EQ(polls, 10);
    EXPECT_EQ(shown_bytes(before_leaving), shown_bytes(built_in_page().substr(0, 9 * 82)));
    ASSERT_GE(next_reader, 0);
    EXPECT_EQ(shown_bytes(drain(next_reader)), "");
    close(next_reader);
    EXPECT_EQ(asked, (std::vector<std::string>{"READY TO PRINT", not_ready}));
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(grid_picture(1, 1, 5, 10), box_at_3_3);
    EXPECT_FALSE(file_exists("M!TEMP1.$$$"));
}

// The reader leaves while the user puts in the next sheet: the next page
// fails, the user is told once, and there is no pause for a third page.
TEST_F(PrinterErrorsTest, AReaderThatLeavesBetweenPagesStopsTheJobAtTheNextPage) {
    ASSERT_EQ(mkfifo(file_path("PRN").c_str(), 0600), 0);
    alarm(30);
    int reader = open(file_path("PRN").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    start_with_three_pages();
    std::string first_page;
    watcher.on_read = [&] {
        note_question();
        if (reader >= 0 && screen_holds("NEXT PAGE")) {
            first_page = drain(reader);
            close(reader);
            reader = -1;
        }
    };
    clear_tones();
    keys({F9, END, END, KEY_ENTER, F9, ' '});
    loop();
    EXPECT_EQ(asked, (std::vector<std::string>{"READY TO PRINT", "NEXT PAGE", not_ready}));
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(std::count(first_page.begin(), first_page.end(), '\x0C'), 1) << shown_bytes(first_page);
    EXPECT_EQ(grid_picture(3, 3, 3, 32), std::string(30, 'x'));
    EXPECT_FALSE(file_exists("M!TEMP1.$$$"));
    if (reader >= 0) close(reader);
}

// At the pause the page just printed, form feed and all, is in PRN: the
// sheet is out when the user is asked for the next one.
TEST_F(PrinterErrorsTest, ThePageIsOutWithItsFormFeedWhenThePauseAsksForTheNextSheet) {
    start_with_three_pages();
    std::vector<std::string> at_pause;
    watcher.on_read = [&] {
        note_question();
        if (screen_holds("NEXT PAGE")) at_pause.push_back(read_file("PRN"));
    };
    keys({F9, END, END, KEY_ENTER, F9, ' ', ' '});
    loop();
    ASSERT_EQ(at_pause.size(), 2u);
    EXPECT_EQ(std::count(at_pause[0].begin(), at_pause[0].end(), '\x0C'), 1) << shown_bytes(at_pause[0]);
    EXPECT_EQ(at_pause[0].back(), '\x0C') << shown_bytes(at_pause[0]);
    EXPECT_EQ(std::count(at_pause[1].begin(), at_pause[1].end(), '\x0C'), 2) << shown_bytes(at_pause[1]);
    EXPECT_EQ(at_pause[1].back(), '\x0C') << shown_bytes(at_pause[1]);
    const std::string printed = read_file("PRN");
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\x0C'), 3);
    EXPECT_EQ(asked, (std::vector<std::string>{"READY TO PRINT", "NEXT PAGE", "NEXT PAGE"}));
}

}  // namespace
