// Where the command line's outputs go: a device or a FIFO gets the bytes in
// place, a link's target is replaced and the link kept, a chart replaced
// with -i keeps its owner, and names that are no file get a clear message.
// The kill loop stops every command at random moments of its run: the
// output is then the old one or the new one, whole, and the next run leaves
// no temporary behind. MARVELUX_KILL_RUNS sets the kills per command.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/cli_runner.h"
#include "support/fixture_charts.h"

namespace {

namespace fs = std::filesystem;

using result = cli_result;

// Runs whole commands through run_cli and examines what they leave on disk: bytes, kind of file,
// owner, mode and stray names. Each test starts from a scratch folder with a picture and the chart
// imported from it. Expected bytes usually come from running the same export to standard output.
// The last test kills commands part-way and runs them again. bytes_of gives empty text for a file
// that cannot be opened, so a missing output and an empty one look alike to it.
std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The tidy test needs a chart that tidying really changes, since it expects different bytes
// afterwards.
const char* const untidy = boss_off_centre;

class CommandLineOutputs : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so tests can rely on ORG.CHT being
    // there.
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be an array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/marvelux-outputs-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        std::ofstream(path("org.txt"), std::ios::binary) << untidy;
        ASSERT_EQ(run_cli({"import", path("org.txt"), "-o", path("ORG.CHT")}).code, 0);
    }
    void TearDown() override {
        // With an error code passed in, remove_all reports failure through it instead of throwing
        // during clean-up.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(folder_)) found.push_back(e.path().filename());
        // Sorted because a directory is listed in no fixed order.
        std::sort(found.begin(), found.end());
        return found;
    }
    std::string folder_;
};

TEST_F(CommandLineOutputs, AFifoWithAReaderGetsTheOutput) {
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    // Both ends opened first, a writer's end of the test's own held until
    // the command is done: the reader waits for no writer, and ends only
    // once the command has closed its end too.
    const int held = ::open(path("pipe").c_str(), O_RDWR | O_CLOEXEC);
    // Opening a FIFO for reading normally waits for a writer; the end already held lets this
    // return at once.
    const int reading = ::open(path("pipe").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_GE(reading, 0);
    std::string got;
    // The reader runs beside the command because a FIFO holds only a limited amount, and a writer
    // that fills it waits until someone reads.
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t n; (n = ::read(reading, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
    });
    const result r = run_cli({"export", path("ORG.CHT"), "-o", path("pipe")});
    ::close(held);
    // The join must come after the held end is closed, or read would never return 0 and the thread
    // would not finish. Only after the join may `got` be read here.
    reader.join();
    ::close(reading);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(got, run_cli({"export", path("ORG.CHT")}).out);
    // Writing a new file and renaming it over this name would have left a regular file in its
    // place.
    EXPECT_TRUE(fs::is_fifo(path("pipe")));
}

TEST_F(CommandLineOutputs, ADeviceIsWrittenInPlaceAndAFullOneIsAnError) {
    if (::geteuid() != 0) GTEST_SKIP() << "device nodes can only be made by root";
    // On Linux, character device 1,3 is the null device, which swallows everything. Device 1,7 is
    // the full device, where each write fails for lack of space.
    ASSERT_EQ(::mknod(path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(::mknod(path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    const result to_null = run_cli({"tidy", path("ORG.CHT"), "-o", path("null")});
    EXPECT_EQ(to_null.code, 0) << to_null.err;
    const result to_full = run_cli({"tidy", path("ORG.CHT"), "-o", path("full")});
    EXPECT_EQ(to_full.code, 1);
    EXPECT_EQ(to_full.err, "marvelux tidy: " + path("full") + ": cannot be written: No space left on device\n");
    EXPECT_TRUE(fs::is_character_file(path("null")));
    EXPECT_TRUE(fs::is_character_file(path("full")));
}

TEST_F(CommandLineOutputs, StandardOutputByNameIsTheStreamItself) {
    int ends[2];
    // pipe() makes descriptors that a started program inherits, so the write end can be named by
    // its number.
    ASSERT_EQ(::pipe(ends), 0);
    // Nothing reads until the command is done, so the whole export has to fit in the pipe's
    // buffer.
    const result r = run_cli({"export", path("ORG.CHT"), "-o", "/dev/fd/" + std::to_string(ends[1])});
    ::close(ends[1]);
    EXPECT_EQ(r.code, 0) << r.err;
    std::string got;
    char buffer[4096];
    // With the write end closed, read returns 0 after the last byte and the loop ends.
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    EXPECT_EQ(got, run_cli({"export", path("ORG.CHT")}).out);
}

TEST_F(CommandLineOutputs, TidyInPlaceThroughALinkTidiesTheChartAndKeepsTheLink) {
    const std::string before = bytes_of(path("ORG.CHT"));
    // A relative target is looked up from the link's own folder, so the bare name is enough.
    ASSERT_EQ(::symlink("ORG.CHT", path("LINK.CHT").c_str()), 0);
    const result r = run_cli({"tidy", "-i", path("LINK.CHT")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(path("LINK.CHT")));
    EXPECT_NE(bytes_of(path("ORG.CHT")), before);
    // Tidying a tidy chart changes nothing, so its output equals a plain export.
    EXPECT_EQ(run_cli({"tidy", path("ORG.CHT")}).out, run_cli({"export", path("ORG.CHT")}).out);  // tidy now
    // -o onto a link writes its target too.
    ASSERT_EQ(::symlink("picture.txt", path("out.txt").c_str()), 0);
    // picture.txt does not exist yet. The link points at nothing, and the command has to create
    // the target and not replace the link.
    ASSERT_EQ(run_cli({"export", path("ORG.CHT"), "-o", path("out.txt")}).code, 0);
    EXPECT_TRUE(fs::is_symlink(path("out.txt")));
    EXPECT_EQ(bytes_of(path("picture.txt")), run_cli({"export", path("ORG.CHT")}).out);
    EXPECT_EQ(names(), (std::vector<std::string>{"LINK.CHT", "ORG.CHT", "org.txt", "out.txt", "picture.txt"}));
}

TEST_F(CommandLineOutputs, TidyInPlaceKeepsTheChartsOwnerAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a chart to another user";
    // The test runs as root, so a replacement file would belong to root unless the owner is
    // carried over. 1234 only has to differ from root's number.
    ASSERT_EQ(::chown(path("ORG.CHT").c_str(), 1234, 1234), 0);
    ASSERT_EQ(::chmod(path("ORG.CHT").c_str(), 0600), 0);
    ASSERT_EQ(run_cli({"tidy", "-i", path("ORG.CHT")}).code, 0);
    struct stat st;
    ASSERT_EQ(::stat(path("ORG.CHT").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 1234u);
    // This mask takes in the set-id and sticky bits as well as the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(CommandLineOutputs, NamesThatAreNoFileSaySo) {
    fs::create_directory(path("out"));
    // Two names now share one file. Putting a new file under one of them would leave the other
    // with the old contents, which is why the command refuses.
    ASSERT_EQ(::link(path("ORG.CHT").c_str(), path("SAME.CHT").c_str()), 0);
    const std::string before = bytes_of(path("ORG.CHT"));
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"export", path("ORG.CHT"), "-o", path("out/")}, path("out/") + ": is a folder, not a file"},
        {{"export", path("ORG.CHT"), "-o", path("out")}, path("out") + ": is a folder, not a file"},
        {{"export", path("ORG.CHT"), "-o", "."}, ".: is a folder, not a file"},
        {{"export", path("ORG.CHT"), "-o", ""}, "-o '' names no file (- is standard output)"},
        {{"tidy", "-i", path("SAME.CHT")},
         path("SAME.CHT") + ": has 2 hard links, and replacing it would part it from the others: write to another name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const result r = run_cli(c.args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        // The whole error output is compared, so exactly one line is allowed, starting with the
        // program and the command.
        EXPECT_EQ(r.err, "marvelux " + c.args[0] + ": " + c.error + "\n");
    }
    // After all the refusals the chart is unchanged and the folder holds no new name.
    EXPECT_EQ(bytes_of(path("ORG.CHT")), before);
    EXPECT_EQ(names(), (std::vector<std::string>{"ORG.CHT", "SAME.CHT", "org.txt", "out"}));
}

TEST_F(CommandLineOutputs, TheLongestNameTheFolderAllowsIsWritten) {
    const long longest = ::pathconf(folder_.c_str(), _PC_NAME_MAX);
    // The four characters of ".txt" bring the name exactly to the limit: 251 x's where it is 255.
    // A temporary made by adding to this name would be too long to create.
    const std::string name = path(std::string(static_cast<size_t>(longest) - 4, 'x') + ".txt");
    const result r = run_cli({"export", path("ORG.CHT"), "-o", name});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(bytes_of(name), run_cli({"export", path("ORG.CHT")}).out);
}

// The same output: byte for byte, but for the time a PDF is stamped with.
bool same_output(const std::string& a, const std::string& b) {
    // Anything that is not a PDF, or differs in length, is compared as it stands.
    if (a.compare(0, 5, "%PDF-") != 0 || a.size() != b.size()) return a == b;
    const size_t stamp = a.find("/CreationDate (D:");
    // The marker is 17 characters long and the 14 digits of date and time follow it, so 31 skips
    // both.
    const size_t after = stamp == std::string::npos ? 0 : stamp + 31;
    // The parts before and after the stamp must match. A PDF in which no stamp is found counts as
    // different.
    return stamp != std::string::npos && a.compare(0, stamp, b, 0, stamp) == 0 &&
           a.compare(after, std::string::npos, b, after, std::string::npos) == 0;
}

// Each command with an output, as a user runs it; the output it writes.
struct output_command {
    std::vector<std::string> args;  // "@" stands for the scratch folder
    // The name within the scratch folder, without the "@/".
    std::string output;
};

TEST_F(CommandLineOutputs, AKilledRunLeavesTheOldOutputOrTheNewWholeAndTheNextRunNoTemporary) {
    std::ofstream(path("team.txt"), std::ios::binary) << "Ann | Director\n  Bob\n  Cy\n";
    const std::vector<output_command> commands = {
        {{"export", "@/ORG.CHT", "-o", "@/out.svg"}, "out.svg"},
        {{"export", "@/ORG.CHT", "-o", "@/out.png"}, "out.png"},
        {{"export", "@/ORG.CHT", "-o", "@/out.pdf"}, "out.pdf"},
        {{"import", "@/org.txt", "-o", "@/IMPORTED.CHT"}, "IMPORTED.CHT"},
        {{"tidy", "@/ORG.CHT", "-o", "@/TIDY.CHT"}, "TIDY.CHT"},
        {{"tidy", "-i", "@/COPY.CHT"}, "COPY.CHT"},
        {{"outline", "@/team.txt", "-o", "@/TEAM.CHT"}, "TEAM.CHT"},
        {{"tree", "@/ORG.CHT", "-o", "@/tree.txt"}, "tree.txt"},
        {{"print", "@/ORG.CHT", "-o", "@/job.prn"}, "job.prn"},
    };
    const char* runs_text = std::getenv("MARVELUX_KILL_RUNS");
    // Text that is not a number gives 0, and then no run is killed.
    const int runs = runs_text ? std::atoi(runs_text) : 8;
    // The fixed seed gives the same series of delays each time, though where a delay catches the
    // command still varies.
    std::mt19937 random(7);
    for (const output_command& command : commands) {
        std::vector<std::string> args = command.args;
        for (std::string& a : args)
            if (a[0] == '@') a = folder_ + a.substr(1);
        const std::string output = path(command.output);
        SCOPED_TRACE(args[0] + " " + command.output);
        // What a whole run writes; then the old output every kill starts from.
        fs::copy_file(path("ORG.CHT"), path("COPY.CHT"), fs::copy_options::overwrite_existing);
        const std::string old = "an old output";
        // This run also creates the output, so the list of names taken below includes it.
        ASSERT_EQ(run_cli(args).code, 0);
        const std::string whole = bytes_of(output);
        const std::vector<std::string> after_a_whole_run = names();
        for (int run = 0; run < runs; ++run) {
            // Tidying in place reads its own output file, so that one has to start as a real
            // chart. The others can start from any text that is easy to recognise.
            const std::string start = command.output == "COPY.CHT" ? bytes_of(path("ORG.CHT")) : old;
            std::ofstream(output, std::ios::binary | std::ios::trunc) << start;
            // fork copies unwritten stream buffers, and text waiting in them could come out twice.
            std::fflush(nullptr);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                run_cli(args);
                // Leaves at once. Returning from the test body would run TearDown in the child and
                // delete the folder the parent is still using.
                _exit(0);
            }
            // Waits from 0 to 19,999 microseconds, so the kill can come before the output is
            // touched, in the middle or after the end. A child that has already finished stays
            // until waitpid collects it, so its number is still valid for the kill.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            const std::string left = bytes_of(output);
            // Either the old bytes or the complete new ones are accepted; an empty, missing or
            // shortened output fails. The comparison allows for the PDF's time stamp, as `whole`
            // was made earlier.
            EXPECT_TRUE(left == start || same_output(left, whole)) << "run " << run << ": " << left.size() << " bytes";
            // The next run finishes, and nothing of the killed one stays.
            ASSERT_EQ(run_cli(args).code, 0);
            EXPECT_TRUE(same_output(bytes_of(output), whole)) << "run " << run;
            // The list must match the one from the undisturbed run, so a temporary from the killed
            // run would show up here as an extra name.
            EXPECT_EQ(names(), after_a_whole_run);
        }
    }
}

}  // namespace
