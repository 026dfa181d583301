// What the program finds in its folder is not always what it expects: a
// symbolic link planted where it writes a temporary file or an index, a FIFO
// or a device where it reads a chart, a text picture, a help text or a
// printer definition, and text pictures far larger than the grid. Writing
// must never go through a link the program did not make, and reading must
// end, with the command's file error, whatever the file is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "chart/grid.h"
#include "chart/settings.h"
#include "support/chart_bytes.h"
#include "files/file_names.h"
#include "files/import_ascii.h"
#include "files/safe_write.h"
#include "platform/key_codes.h"
#include "support/print_support.h"
#include "print/printer_defs.h"
#include "print/soft_font.h"
#include "shell/program.h"
#include "support/harness.h"
#include "ui/editor.h"
#include "ui/print_prompts_ui.h"

namespace {

const int F9 = -SC_F9, F10 = -SC_F10, END = -SC_END;
const int SHIFT_F10 = function_key(10, 1);
const int CTRL_F10 = function_key(10, 2);

const char NOT_FINISHED[] = "(still running after 5 seconds, or killed)";

// body in a child process with five seconds to finish; its report, or
// NOT_FINISHED. What would hang the program must not hang the tests.
std::string finished_in_time(const std::function<std::string()>& body) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return "(no pipe)";
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) return "(no fork)";
    if (child == 0) {
        close(pipe_ends[0]);
        alarm(5);
        std::string report = body();
        const char* p = report.data();
        size_t left = report.size();
        while (left > 0) {
            ssize_t n = write(pipe_ends[1], p, left);
            if (n <= 0) _exit(3);
            p += n;
            left -= static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(pipe_ends[1]);
    std::string report;
    char buffer[256];
    ssize_t n;
    while ((n = read(pipe_ends[0], buffer, sizeof buffer)) != 0) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        report.append(buffer, static_cast<size_t>(n));
    }
    close(pipe_ends[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return NOT_FINISHED;
    return report;
}

class FileSafetyTest : public ProgramTest {
protected:
    // "hello" at row 5, column 5, saved with F10 as OUT.
    void save_hello_as_out() {
        ASSERT_TRUE(start());
        put_picture(5, 5, "hello");
        keys({F10});
        text("out\r");
        clear_tones();
        loop();
    }
    static std::string hello_chart() {
        return with_end_mark(chart_header(5, 5, 5, 9) + row_record(5, 9, "hello"));
    }
    void SetUp() override {
        ProgramTest::SetUp();
        write_file("M!HELP.TXT", numbered_topics_file());
        char pattern[] = "/tmp/marvelux-elsewhere-XXXXXX";
        char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        elsewhere_ = made;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(elsewhere_, ignored);
        ProgramTest::TearDown();
    }

    // A file outside the drive folder, which the program has no business with.
    std::string elsewhere(const std::string& name) const { return elsewhere_ + "/" + name; }
    static void put_bytes(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string bytes_of(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static bool present(const std::string& path) {
        struct stat st;
        return lstat(path.c_str(), &st) == 0;
    }
    // "regular", "link", "fifo", "missing" or "other", without following a link.
    std::string kind(const std::string& name) const {
        struct stat st;
        if (lstat(file_path(name).c_str(), &st) != 0) return "missing";
        if (S_ISREG(st.st_mode)) return "regular";
        if (S_ISLNK(st.st_mode)) return "link";
        if (S_ISFIFO(st.st_mode)) return "fifo";
        return "other";
    }
    void plant_link(const std::string& name, const std::string& target) const {
        ASSERT_EQ(symlink(target.c_str(), file_path(name).c_str()), 0) << name;
    }
    void plant_fifo(const std::string& name) const {
        unlink(file_path(name).c_str());
        ASSERT_EQ(mkfifo(file_path(name).c_str(), 0600), 0) << name;
    }

private:
    std::string elsewhere_;
};

// Writing: links planted at the names the program creates.

TEST_F(FileSafetyTest, SavingOverALinkAtTheTemporaryNameLeavesItsTargetAlone) {
    put_bytes(elsewhere("victim"), "precious");
    plant_link("OUT.CHT.$W$", elsewhere("victim"));
    save_hello_as_out();
    EXPECT_EQ(bytes_of(elsewhere("victim")), "precious");
    EXPECT_EQ(kind("OUT.CHT"), "regular");
    EXPECT_EQ(read_file("OUT.CHT"), hello_chart());
    EXPECT_EQ(kind("OUT.CHT.$W$"), "missing");
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(FileSafetyTest, ATemporaryLeftByACrashIsReplacedByTheNextSave) {
    write_file("OUT.CHT.$W$", "half a chart from before the crash");
    save_hello_as_out();
    EXPECT_EQ(read_file("OUT.CHT"), hello_chart());
    EXPECT_EQ(kind("OUT.CHT.$W$"), "missing");
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(FileSafetyTest, TheTemporaryIsANewPrivateFileNeverALinksTarget) {
    put_bytes(elsewhere("victim"), "precious");
    struct link_case {
        const char* name;
        std::string target;
    };
    const link_case cases[] = {
        {"A", elsewhere("victim")},
        {"B", elsewhere("not-yet-there")},  // a dangling link must not make its target
    };
    for (const link_case& c : cases) {
        std::string temp = std::string(c.name) + ".PRN.$W$";
        plant_link(temp, c.target);
        file_ref ref;
        set_file_ref(&ref, 'C', c.name);
        replacement_file out;
        ASSERT_EQ(replacement_open(&out, &ref, EXT_PRINT), FILE_DONE) << c.name;
        struct stat st;
        ASSERT_EQ(fstat(fileno(out.file), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u) << c.name;
        EXPECT_EQ(kind(temp), "regular") << c.name;
        std::fputs("printed", out.file);
        EXPECT_EQ(replacement_commit(&out, 0), FILE_DONE) << c.name;
        EXPECT_EQ(read_file(std::string(c.name) + ".PRN"), "printed") << c.name;
    }
    EXPECT_EQ(bytes_of(elsewhere("victim")), "precious");
    EXPECT_FALSE(present(elsewhere("not-yet-there")));
}

TEST_F(FileSafetyTest, PrintToDiskAndItsTemporaryCopyDoNotWriteThroughLinks) {
    write_file("MARVELUX.PTR", definition_file({make_def("Text file", 'Z', 10, 6)}));
    put_bytes(elsewhere("print"), "precious print");
    put_bytes(elsewhere("copy"), "precious copy");
    plant_link("OUT.PRN.$W$", elsewhere("print"));
    plant_link("M!TEMP1.$$$.$W$", elsewhere("copy"));
    ASSERT_TRUE(start());
    novice_mode(doc()) = 0;
    doc().settings[SET_PRINTER].value = 0;
    put_picture(10, 20, "AB");
    keys({F9, END, END});
    text("out");
    script("Enter");
    clear_tones();
    loop();
    EXPECT_EQ(bytes_of(elsewhere("print")), "precious print");
    EXPECT_EQ(bytes_of(elsewhere("copy")), "precious copy");
    EXPECT_EQ(kind("OUT.PRN"), "regular");
    EXPECT_NE(read_file("OUT.PRN").find("AB\r\n"), std::string::npos);
    EXPECT_EQ(kind("OUT.PRN.$W$"), "missing");
    EXPECT_EQ(kind("M!TEMP1.$$$.$W$"), "missing");
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(FileSafetyTest, AnIndexThatIsALinkIsRebuiltAsAFileOfItsOwn) {
    put_bytes(elsewhere("victim"), "precious\r\n");
    plant_link("M!HELP.NDX", elsewhere("victim"));
    ASSERT_TRUE(start());
    EXPECT_EQ(bytes_of(elsewhere("victim")), "precious\r\n");
    EXPECT_EQ(kind("M!HELP.NDX"), "regular");
    std::string index = read_file("M!HELP.NDX");
    EXPECT_NE(index.find("/"), std::string::npos);  // the stamp of the text file
    EXPECT_EQ(index.back(), '\x1A');
}

TEST_F(FileSafetyTest, AMissingTextFileIsNotMadeThroughADanglingLink) {
    plant_link("M!TUTOR.TXT", elsewhere("made"));
    EXPECT_FALSE(start());
    EXPECT_STREQ(ed.exit_message, disk_message);
    EXPECT_FALSE(present(elsewhere("made")));
    EXPECT_EQ(kind("M!TUTOR.TXT"), "link");
}

TEST_F(FileSafetyTest, AChartReachedThroughALinkStillLoads) {
    put_bytes(elsewhere("shared"), with_end_mark(chart_header(5, 5, 5, 9) + row_record(5, 9, "there")));
    plant_link("SHARED.CHT", elsewhere("shared"));
    ASSERT_TRUE(start());
    novice_mode(doc()) = 0;
    keys({SHIFT_F10});
    text("shared\r");
    clear_tones();
    loop();
    EXPECT_EQ(grid_picture(3, 3, 3, 7), "there");
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(FileSafetyTest, SavingOverAFifoOrADeviceEndsWithTheFileError) {
    plant_fifo("PIPE.CHT");
    plant_link("NULL.CHT", "/dev/null");
    for (const char* name : {"pipe", "null"}) {
        std::string report = finished_in_time([&] {
            if (!start()) return std::string("not started");
            novice_mode(doc()) = 0;
            put_picture(5, 5, "keep");
            keys({F10});
            text(name);
            text("\ry");
            clear_tones();
            loop();
            return screen_row(5, 7, 14, screen_at_end()) + "|" + std::to_string(tones_at(1000));
        });
        EXPECT_EQ(report, "Topic 42|1") << name;  // code 2: it cannot be made a chart file
    }
    EXPECT_EQ(kind("PIPE.CHT"), "fifo");
    EXPECT_EQ(kind("NULL.CHT"), "link");
    EXPECT_EQ(kind("PIPE.CHT.$W$"), "missing");
}

TEST_F(FileSafetyTest, SavingOverALinkToAChartReplacesTheChartAndKeepsTheLink) {
    put_bytes(elsewhere("real.cht"), "an older chart");
    plant_link("OUT.CHT", elsewhere("real.cht"));
    ASSERT_TRUE(start());
    put_picture(5, 5, "hello");
    keys({F10});
    text("out\ry");
    clear_tones();
    loop();
    EXPECT_EQ(kind("OUT.CHT"), "link");
    EXPECT_EQ(bytes_of(elsewhere("real.cht")), hello_chart());
    EXPECT_FALSE(present(elsewhere("real.cht.$W$")));
    EXPECT_EQ(error_tones(), 0);
}

// Reading: files that are not regular files, and files too large to matter.

TEST_F(FileSafetyTest, GettingAFifoChartEndsWithTheFileError) {
    plant_fifo("X.CHT");
    std::string report = finished_in_time([&] {
        if (!start()) return std::string("not started");
        novice_mode(doc()) = 0;
        put_picture(5, 5, "keep");
        keys({SHIFT_F10});
        text("x\r");
        clear_tones();
        loop();
        // The same as for a chart that is not there: the chart stays, code 2.
        return grid_picture(5, 5, 5, 8) + "|" + screen_row(5, 7, 14, screen_at_end()) + "|" +
               std::to_string(tones_at(1000));
    });
    EXPECT_EQ(report, "keep|Topic 42|1");
}

TEST_F(FileSafetyTest, ImportingADeviceOrAFifoEndsWithTheFileError) {
    plant_link("ZERO.PRN", "/dev/zero");
    plant_fifo("PIPE.PRN");
    for (const char* name : {"zero", "pipe"}) {
        std::string report = finished_in_time([&] {
            if (!start()) return std::string("not started");
            novice_mode(doc()) = 0;
            put_picture(5, 5, "mine");
            keys({CTRL_F10, 'I'});
            text(name);
            script("Enter");
            clear_tones();
            loop();
            // The same as for a missing file: the chart stays, code 2.
            return grid_picture(5, 5, 5, 8) + "|" + screen_row(5, 7, 14, screen_at_end()) + "|" +
                   std::to_string(tones_at(1000));
        });
        EXPECT_EQ(report, "mine|Topic 42|1") << name;
    }
}

TEST_F(FileSafetyTest, AFifoForTheHelpTextEndsTheStartWithTheDiskError) {
    plant_fifo("M!HELP.TXT");
    std::string report = finished_in_time([&] {
        int started = start();
        return std::to_string(started) + "|" + ed.exit_message;
    });
    EXPECT_EQ(report, std::string("0|") + disk_message);
    EXPECT_EQ(kind("M!HELP.TXT"), "fifo");  // not the program's to replace
}

// The help text is the user's own in the chart folder, so its index is kept
// there; the tutorial is the shipped one, whose index is never the chart
// folder's business: a FIFO there is left alone.
TEST_F(FileSafetyTest, AnIndexThatIsAFifoIsRebuiltAsAFile) {
    plant_fifo("M!HELP.NDX");
    plant_fifo("M!TUTOR.NDX");
    std::string report = finished_in_time([&] { return std::to_string(start()); });
    EXPECT_EQ(report, "1");
    EXPECT_EQ(kind("M!HELP.NDX"), "regular");
    EXPECT_EQ(kind("M!TUTOR.NDX"), "fifo");
    EXPECT_TRUE(std::filesystem::is_regular_file(data_folder() + "/M!TUTOR.NDX"));
}

TEST_F(FileSafetyTest, PrinterDefinitionsThatAreNotAFileLeaveTheBuiltInPrinter) {
    plant_fifo("MARVELUX.PTR");
    std::string report = finished_in_time([&] {
        int started = start();
        return std::to_string(started) + "|" + std::to_string(printers.count);
    });
    EXPECT_EQ(report, "1|1");

    // A device reads as endless zero records, which are not printers either.
    unlink(file_path("MARVELUX.PTR").c_str());
    plant_link("MARVELUX.PTR", "/dev/zero");
    report = finished_in_time([&] {
        restart();
        int started = start();
        return std::to_string(started) + "|" + std::to_string(printers.count);
    });
    EXPECT_EQ(report, "1|1");
}

TEST_F(FileSafetyTest, ASoftFontThatIsAFifoIsNotSent) {
    plant_fifo("FONT.SFP");
    std::string report = finished_in_time([&] {
        if (!start()) return std::string("not started");
        int sent = download_font("font.sfp", 1, editor_print_prompts());
        return std::to_string(sent) + "|" + printers.downloaded_fonts[0];
    });
    EXPECT_EQ(report, "0|");
}

TEST_F(FileSafetyTest, ImportStopsReadingOnceNothingMoreCanReachTheGrid) {
    ASSERT_TRUE(start());
    // One page as wide as the import takes, then megabytes that could only
    // ever land beside it, past the last column.
    std::string picture = std::string(429, 'x') + "\r\n\x0C";
    std::string tail;
    for (int k = 0; k < 200000; ++k) tail += "more text\r\n\x0C";
    write_file("HUGE.PRN", picture + tail);
    FILE* file = std::fopen(file_path("HUGE.PRN").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    clear_rect(doc(), 1, 1, doc().rows, doc().cols);
    import_text(file, doc());
    long stopped_at = std::ftell(file);
    std::fclose(file);
    EXPECT_EQ(*grid_cell(doc(), 1, 1), 'x');
    EXPECT_EQ(*grid_cell(doc(), 1, 429), 'x');
    EXPECT_EQ(*grid_cell(doc(), 2, 1), ' ');
    EXPECT_LT(stopped_at, 64 * 1024) << "of " << picture.size() + tail.size() << " bytes";
}

}  // namespace

namespace {

// Private while written, the file takes the mode of the one it replaces, or
// that of a new file under the umask, once it has its real name.
TEST_F(FileSafetyTest, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
    const mode_t mask = umask(0022);
    put_bytes(file_path("KEPT.PRN"), "old");
    ASSERT_EQ(chmod(file_path("KEPT.PRN").c_str(), 0640), 0);
    const struct {
        const char* name;
        mode_t mode;
    } cases[] = {{"KEPT", 0640}, {"FRESH", 0644}};
    for (const auto& c : cases) {
        file_ref ref;
        set_file_ref(&ref, 'C', c.name);
        replacement_file out;
        ASSERT_EQ(replacement_open(&out, &ref, EXT_PRINT), FILE_DONE) << c.name;
        std::fputs("new", out.file);
        ASSERT_EQ(replacement_commit(&out, 0), FILE_DONE) << c.name;
        struct stat st;
        ASSERT_EQ(stat(file_path(std::string(c.name) + ".PRN").c_str(), &st), 0) << c.name;
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name;
    }
    umask(mask);
}

}  // namespace
