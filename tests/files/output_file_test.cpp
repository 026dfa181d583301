// The output routine on every kind of target a path can name: a file is
// replaced whole or left as it was, a link is followed and stays a link, a
// FIFO or a device is written in place, a folder or a file with other hard
// links is refused with a message, a temporary left by a killed run is
// cleared by the next write. The property test throws random targets and
// failures at it and checks the result with its own reading of the folder.
#include "files/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every name in a folder, without following anything.
std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> names;
    // A folder that does not exist gives the empty set and no exception; the property test relies
    // on it for the "real" folder that only its link kinds make.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) names.insert(entry.path().filename());
    return names;
}

struct write_result {
    bool done;
    std::string error;
};

// The whole routine, as every writer uses it.
write_result write_to(const std::string& path, const std::string& bytes,
                      output_targets targets = output_targets::any) {
    output_file out;
    write_result r{false, ""};
    if (!output_open(out, path, targets, r.error)) return r;
    // A short write is handed on to output_commit, not returned here, as the open file still has
    // to be finished with. A few bytes may also sit in the stream's buffer after a full count from
    // fwrite, so a lack of space can first show in the commit, and its result decides done.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.file) == bytes.size();
    r.done = output_commit(out, !written, r.error);
    return r;
}

bool running_as_root() { return ::geteuid() == 0; }

// Reads a FIFO on a thread of its own while the routine writes it. Both
// ends are opened before the write (the test's own writer's end kept until
// finish()), so that the reader neither waits for a writer that never comes
// nor ends before the routine has written.
class fifo_reader {
public:
    // Members are initialised in the order they are declared, so thread_ stands last: when its
    // function starts, both descriptors and got_ exist. Opening a FIFO for reading and writing
    // does not wait on Linux, and with that end open the read-only open does not wait either.
    explicit fifo_reader(const std::string& path)
        : held_(::open(path.c_str(), O_RDWR | O_CLOEXEC)),
          reading_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)),
          thread_([this] {
              char buffer[4096];
              ssize_t n;
              // read gives 0 once no writer has the FIFO open, and held_ counts as a writer, so
              // the loop goes on until finish() closes it.
              while (reading_ >= 0 && (n = ::read(reading_, buffer, sizeof buffer)) > 0)
                  got_.append(buffer, static_cast<size_t>(n));
          }) {}
    std::string finish() {
        // The order matters: closing held_ lets the thread's read end, the join waits for it, and
        // only then may reading_ be closed and got_ be read from this thread. It has to be called
        // before the reader goes away, since destroying a std::thread that was not joined ends the
        // program.
        if (held_ >= 0) ::close(held_);
        thread_.join();
        if (reading_ >= 0) ::close(reading_);
        return got_;
    }

private:
    int held_, reading_;
    std::string got_;
    std::thread thread_;
};

class OutputFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/marvelux-output-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // The mount goes first, because a folder with a file system mounted on it cannot be
        // removed.
        if (!mounted_.empty()) ::umount(mounted_.c_str());
        std::error_code ignored;
        // A test may leave a folder without write permission, which would keep remove_all from
        // emptying it. Links are passed over, as chmod would change what they lead to.
        for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored))
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) ::chmod(entry.path().c_str(), 0700);
        fs::remove_all(folder_, ignored);
    }
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    // A small file system of its own in the folder, where the test may mount one.
    bool small_file_system(const std::string& name, const char* size) {
        ::mkdir(path(name).c_str(), 0700);
        const std::string options = std::string("size=") + size;
        // Fails where the process may not mount; the caller then skips. mounted_ holds one path,
        // so a test can mount only one such file system and have it undone.
        if (::mount("tmpfs", path(name).c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
        mounted_ = path(name);
        return true;
    }
    std::string folder_;
    std::string mounted_;
};

TEST_F(OutputFile, AFileIsReplacedWholeKeepingItsOwnerGroupAndMode) {
    put_bytes(path("out.txt"), "old");
    ::chmod(path("out.txt").c_str(), 0640);
    const bool root = running_as_root();
    // Only root may give a file away, so the owner and group are checked only then. The numbers
    // need not belong to a user of the machine.
    if (root) {
        ASSERT_EQ(::chown(path("out.txt").c_str(), 1234, 5678), 0);
    }
    const write_result r = write_to(path("out.txt"), "new contents");
    ASSERT_TRUE(r.done) << r.error;
    struct stat st;
    ASSERT_EQ(::lstat(path("out.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 1234u);
        EXPECT_EQ(st.st_gid, 5678u);
    }
    EXPECT_EQ(bytes_of(path("out.txt")), "new contents");
    EXPECT_EQ(names_in(folder_), std::set<std::string>{"out.txt"});
}

TEST_F(OutputFile, ALinkIsFollowedToItsTargetAndStaysALink) {
    ::mkdir(path("real").c_str(), 0700);
    put_bytes(path("real/chart.cht"), "old");
    // A relative link text is read from the link's own folder. "two" leads to "one" and so to the
    // file, and "dangling" names a file that the write has to create.
    ASSERT_EQ(::symlink("real/chart.cht", path("one").c_str()), 0);
    ASSERT_EQ(::symlink("one", path("two").c_str()), 0);
    ASSERT_EQ(::symlink("real/new.cht", path("dangling").c_str()), 0);
    const struct {
        const char* link;
        const char* target;
    } cases[] = {{"one", "real/chart.cht"}, {"two", "real/chart.cht"}, {"dangling", "real/new.cht"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const write_result r = write_to(path(c.link), std::string("through ") + c.link);
        ASSERT_TRUE(r.done) << r.error;
        EXPECT_EQ(bytes_of(path(c.target)), std::string("through ") + c.link);
        struct stat st;
        ASSERT_EQ(::lstat(path(c.link).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
    }
    EXPECT_EQ(names_in(path("real")), (std::set<std::string>{"chart.cht", "new.cht"}));
    EXPECT_EQ(names_in(folder_), (std::set<std::string>{"dangling", "one", "real", "two"}));
}

TEST_F(OutputFile, AFifoIsWrittenInPlace) {
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    // Started before the write, because opening a FIFO for writing waits until someone has it open
    // for reading.
    fifo_reader reader(path("pipe"));
    const write_result r = write_to(path("pipe"), "to the reader");
    EXPECT_TRUE(r.done) << r.error;
    EXPECT_EQ(reader.finish(), "to the reader");
    struct stat st;
    ASSERT_EQ(::lstat(path("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(names_in(folder_), std::set<std::string>{"pipe"});
}

TEST_F(OutputFile, DevicesAreWrittenInPlaceAndTheirFailuresReported) {
    if (!running_as_root()) GTEST_SKIP() << "device nodes can only be made by root";
    // The null and full devices' numbers, made in the test's own folder.
    ASSERT_EQ(::mknod(path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(::mknod(path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    const write_result to_null = write_to(path("null"), "gone");
    EXPECT_TRUE(to_null.done) << to_null.error;
    // The full device takes no bytes and answers that there is no space. Seven bytes fit the
    // stream's buffer, so the error comes at the latest when the commit empties it.
    const write_result to_full = write_to(path("full"), "no room");
    EXPECT_FALSE(to_full.done);
    EXPECT_EQ(to_full.error, "cannot be written: No space left on device");
    for (const char* name : {"null", "full"}) {
        struct stat st;
        ASSERT_EQ(::lstat(path(name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << name;
    }
    EXPECT_EQ(names_in(folder_), (std::set<std::string>{"full", "null"}));
}

TEST_F(OutputFile, AStreamNameIsTheProgramsOwnDescriptor) {
    // The text is far smaller than a pipe's buffer, so the write ends with nobody reading. The
    // test closes its writing end before it reads; had nothing arrived, read would give 0 and not
    // wait.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const write_result r = write_to("/dev/fd/" + std::to_string(ends[1]), "down the pipe");
    ::close(ends[1]);
    ASSERT_TRUE(r.done) << r.error;
    char buffer[64];
    const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
    ::close(ends[0]);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(n > 0 ? n : 0)), "down the pipe");
}

TEST_F(OutputFile, WhatIsNoFileToReplaceIsRefusedWithAMessage) {
    ::mkdir(path("folder").c_str(), 0700);
    put_bytes(path("linked"), "old");
    ASSERT_EQ(::link(path("linked").c_str(), path("second name").c_str()), 0);
    put_bytes(path("plain"), "x");
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {path("folder"), "is a folder, not a file"},
        {path("folder/"), "is a folder, not a file"},
        {path("."), "is a folder, not a file"},
        {path("nothing/"), "ends in /, so it names a folder, not a file"},
        {path("missing/out.txt"), "cannot be written: its folder " + path("missing") + " does not exist"},
        {path("plain/out.txt"), "cannot be written: " + path("plain") + " is not a folder"},
        {path("linked"), "has 2 hard links, and replacing it would part it from the others: write to another name"},
        {"", "an empty name is no file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const write_result r = write_to(c.path, "new");
        EXPECT_FALSE(r.done);
        EXPECT_EQ(r.error, c.error);
    }
    EXPECT_EQ(bytes_of(path("second name")), "old");
    EXPECT_EQ(names_in(folder_), (std::set<std::string>{"folder", "linked", "plain", "second name"}));
    EXPECT_TRUE(names_in(path("folder")).empty());
}

TEST_F(OutputFile, WhereOnlyAFileWillDoDevicesFifosAndStreamsAreRefused) {
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("pipe", path("link to pipe").c_str()), 0);
    const struct {
        std::string path;
        const char* error;
    } cases[] = {
        {path("pipe"), "is a FIFO, not a file"},
        {path("link to pipe"), "is a FIFO, not a file"},
        {"/dev/null", "is a device, not a file"},
        {"/dev/stdout", "is a stream of the program, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const write_result r = write_to(c.path, "new", output_targets::regular_only);
        EXPECT_FALSE(r.done);
        EXPECT_EQ(r.error, c.error);
    }
    struct stat st;
    ASSERT_EQ(::lstat(path("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(OutputFile, ALinkPlantedInASharedFolderByAnotherUserIsNotFollowed) {
    if (!running_as_root()) GTEST_SKIP() << "only root can make a link of another user's";
    ::mkdir(path("shared").c_str(), 0777);
    ::chmod(path("shared").c_str(), 01777);
    put_bytes(path("mine"), "precious");
    ASSERT_EQ(::symlink(path("mine").c_str(), path("shared/out.txt").c_str()), 0);
    // lchown changes the owner of the link itself; chown would follow it and change the file.
    ASSERT_EQ(::lchown(path("shared/out.txt").c_str(), 1234, 1234), 0);
    const write_result planted = write_to(path("shared/out.txt"), "new");
    EXPECT_FALSE(planted.done);
    EXPECT_EQ(planted.error, "is a link made by another user in a shared folder, and is not followed");
    EXPECT_EQ(bytes_of(path("mine")), "precious");
    // The writer's own link there is followed.
    ASSERT_EQ(::lchown(path("shared/out.txt").c_str(), 0, 0), 0);
    EXPECT_TRUE(write_to(path("shared/out.txt"), "new").done);
    EXPECT_EQ(bytes_of(path("mine")), "new");
}

TEST_F(OutputFile, AnyNameTheFolderAllowsCanBeWritten) {
    const long longest = ::pathconf(folder_.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 when there is no limit or it fails, and the subtractions below would then
    // wrap round as unsigned numbers.
    ASSERT_GT(longest, 20);
    // The temporary's suffix, .$W$, has 4 characters. With a limit of 255 a name of 251 still
    // leaves room for it, one of 252 is the first that does not, and one of 255 leaves none at
    // all.
    for (size_t length : {static_cast<size_t>(longest) - 4, static_cast<size_t>(longest) - 3,
                          static_cast<size_t>(longest)}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        put_bytes(path(name), "old");
        const write_result r = write_to(path(name), "new");
        ASSERT_TRUE(r.done) << r.error;
        EXPECT_EQ(bytes_of(path(name)), "new");
        EXPECT_EQ(names_in(folder_), std::set<std::string>{name});
        ::unlink(path(name).c_str());
    }
    // Two long names that begin alike have temporaries of their own.
    const std::string a = std::string(static_cast<size_t>(longest) - 1, 'x') + "a";
    const std::string b = std::string(static_cast<size_t>(longest) - 1, 'x') + "b";
    // The names differ only in the last character, so a temporary's name made by cutting the end
    // off would be the same for both.
    EXPECT_NE(output_temp_name(path(a)), output_temp_name(path(b)));
}

TEST_F(OutputFile, ATemporaryLeftByAKilledWriteIsClearedByTheNextWrite) {
    put_bytes(path("out.txt"), "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child is a copy of the test process and leaves by _exit or the signal, so it runs none
    // of the fixture's clearing. SIGKILL cannot be caught, so nothing in the routine can tidy up
    // after it.
    if (child == 0) {
        output_file out;
        std::string error;
        if (!output_open(out, path("out.txt"), output_targets::any, error)) _exit(1);
        std::fputs("half of the new", out.file);
        // Puts the bytes in the temporary before the kill; left in the stream's buffer they would
        // be lost with the process.
        std::fflush(out.file);
        ::raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(bytes_of(path("out.txt")), "old");
    EXPECT_EQ(names_in(folder_), (std::set<std::string>{"out.txt", "out.txt.$W$"}));
    const write_result r = write_to(path("out.txt"), "new");
    ASSERT_TRUE(r.done) << r.error;
    EXPECT_EQ(bytes_of(path("out.txt")), "new");
    EXPECT_EQ(names_in(folder_), std::set<std::string>{"out.txt"});
}

TEST_F(OutputFile, AWriteGoingOnIsNotTakenForALeftOverOne) {
    put_bytes(path("out.txt"), "old");
    output_file first;
    std::string error;
    ASSERT_TRUE(output_open(first, path("out.txt"), output_targets::any, error)) << error;
    std::fputs("first", first.file);
    // Tried while first is still open, from the same process. The refusal must leave first's
    // temporary alone, since the commit below still has to put it in place.
    const write_result second = write_to(path("out.txt"), "second");
    EXPECT_FALSE(second.done);
    EXPECT_EQ(second.error, "is being written by another program just now (out.txt.$W$ is in use)");
    ASSERT_TRUE(output_commit(first, false, error)) << error;
    EXPECT_EQ(bytes_of(path("out.txt")), "first");
    EXPECT_EQ(names_in(folder_), std::set<std::string>{"out.txt"});
}

TEST_F(OutputFile, AFullDiskLeavesTheOldFileAsItWas) {
    if (!small_file_system("small", "64k")) GTEST_SKIP() << "no small file system can be mounted here";
    const std::string old(20000, 'o');
    put_bytes(path("small/out.txt"), old);
    // 64k is 65536 bytes. The new 60000 would fit alone, but not beside the old 20000, which must
    // stay until the new file is complete.
    const write_result r = write_to(path("small/out.txt"), std::string(60000, 'n'));
    EXPECT_FALSE(r.done);
    EXPECT_EQ(r.error, "cannot be written: No space left on device");
    EXPECT_EQ(bytes_of(path("small/out.txt")), old);
    EXPECT_EQ(names_in(path("small")), std::set<std::string>{"out.txt"});
}

// The property: whatever the target and whatever goes wrong, the target
// ends as it was or as the new contents, whole; a link stays the same link;
// a replaced file keeps its owner, group, mode and links; nothing is left
// beside it. MARVELUX_OUTPUT_RUNS sets how many random targets are tried.
enum class target_kind {
    missing,
    file,
    link,
    link_to_link,
    dangling_link,
    fifo,
    device,
    missing_folder,
    read_only_folder,
    hard_link,
    full_disk,
    // Not a kind but the number of kinds, so it stays last; a new kind goes above it and is then
    // drawn too.
    count
};

// One random target, filled in before the write and compared with afterwards. written and holder
// differ for links, and before is filled only when existed is true.
struct planted {
    std::string written;  // the path given to the routine
    std::string holder;   // the file whose contents tell the outcome ("" when none)
    std::string link_text;
    std::string old;      // the holder's contents before ("" and !existed when missing)
    bool existed = false;
    struct stat before {};
};

TEST_F(OutputFile, EveryTargetEndsOldOrNewWholeWithItsLinksOwnerAndModeKept) {
    const char* runs_text = std::getenv("MARVELUX_OUTPUT_RUNS");
    const int runs = runs_text ? std::atoi(runs_text) : 300;
    const bool root = running_as_root();
    const bool full_disk = small_file_system("small", "48k");
    // A fixed seed, so the run number in a failure's trace can be tried again. Root draws extra
    // numbers for the owners, so runs as root and as another user differ.
    std::mt19937 random(20270101);
    for (int run = 0; run < runs; ++run) {
        const auto kind = static_cast<target_kind>(random() % static_cast<unsigned>(target_kind::count));
        if ((kind == target_kind::device && !root) || (kind == target_kind::full_disk && !full_disk)) continue;
        const std::string case_folder = path("case" + std::to_string(run));
        ::mkdir(case_folder.c_str(), 0700);
        // The small file system is shared by the full disk runs, so each of them removes its
        // target at the end.
        const std::string here = kind == target_kind::full_disk ? mounted_ : case_folder;
        planted p;
        // Old contents are one small letter repeated and new ones one capital, so a mixture of
        // both cannot pass for either. The old ones may be empty, as the length starts at 0.
        p.old = std::string(random() % 3000, static_cast<char>('a' + random() % 26));
        // On the full disk the new contents are at least 60000 bytes, more than the 48k (49152) it
        // holds, so that write cannot succeed.
        std::string fresh(random() % 3000 + (kind == target_kind::full_disk ? 60000 : 0),
                          static_cast<char>('A' + random() % 26));
        p.holder = here + "/target";
        p.written = p.holder;
        // The modes are 0600, 0640, 0604 and 0644, set by chmod so that the umask has no say. Sets
        // existed, which the checks below go by.
        auto make_old = [&](const std::string& at) {
            put_bytes(at, p.old);
            ::chmod(at.c_str(), 0600 | (random() % 2 ? 040 : 0) | (random() % 2 ? 004 : 0));
            if (root) (void)!::chown(at.c_str(), 1000 + random() % 5, 2000 + random() % 5);
            p.existed = true;
        };
        switch (kind) {
            case target_kind::missing: break;
            case target_kind::file:
            case target_kind::read_only_folder:
            case target_kind::full_disk: make_old(p.holder); break;
            case target_kind::link:
            case target_kind::link_to_link:
            // The dangling link leaves the holder unmade and existed false, so a write has to
            // create it.
            case target_kind::dangling_link:
                ::mkdir((here + "/real").c_str(), 0700);
                p.holder = here + "/real/target";
                if (kind != target_kind::dangling_link) make_old(p.holder);
                p.link_text = "real/target";
                p.written = here + "/link";
                ::symlink(p.link_text.c_str(), p.written.c_str());
                if (kind == target_kind::link_to_link) {
                    p.written = here + "/link2";
                    ::symlink("link", p.written.c_str());
                }
                break;
            case target_kind::fifo: ::mkfifo(p.holder.c_str(), 0600); break;
            case target_kind::device: ::mknod(p.holder.c_str(), S_IFCHR | 0666, makedev(1, 3)); break;
            case target_kind::missing_folder: p.written = p.holder = here + "/gone/target"; break;
            case target_kind::hard_link:
                make_old(p.holder);
                ::link(p.holder.c_str(), (here + "/other name").c_str());
                break;
            case target_kind::count: break;
        }
        // Done after the old file is made, which needs write permission. Root is not bound by it,
        // so this kind may end either way, and the checks follow r.done.
        if (kind == target_kind::read_only_folder) ::chmod(here.c_str(), 0500);
        // Taken once the target is complete, so that a second hard link is already counted in
        // st_nlink.
        if (p.existed) ::lstat(p.holder.c_str(), &p.before);
        const std::set<std::string> names_before = names_in(here);
        const std::set<std::string> real_before = names_in(here + "/real");

        std::unique_ptr<fifo_reader> reader;
        if (kind == target_kind::fifo) reader = std::make_unique<fifo_reader>(p.holder);
        const write_result r = write_to(p.written, fresh);
        SCOPED_TRACE("run " + std::to_string(run) + ", kind " + std::to_string(static_cast<int>(kind)) + ": " +
                     (r.done ? "written" : r.error));

        if (kind == target_kind::fifo) {
            EXPECT_EQ(reader->finish(), r.done ? fresh : "");
        } else if (kind != target_kind::device) {
            struct stat after;
            const bool there = ::lstat(p.holder.c_str(), &after) == 0;
            if (r.done) {
                ASSERT_TRUE(there);
                EXPECT_EQ(bytes_of(p.holder), fresh);
            } else if (p.existed) {
                ASSERT_TRUE(there);
                EXPECT_EQ(bytes_of(p.holder), p.old);
            } else {
                EXPECT_FALSE(there);
            }
            // Checked whether or not the write was done. st_mode holds the type as well as the
            // permissions, so the target must still be a regular file.
            if (p.existed && there) {
                EXPECT_EQ(after.st_mode, p.before.st_mode);
                EXPECT_EQ(after.st_nlink, p.before.st_nlink);
                EXPECT_EQ(after.st_uid, p.before.st_uid);
                EXPECT_EQ(after.st_gid, p.before.st_gid);
            }
        }
        if (!p.link_text.empty()) {
            char text[256] = {};
            // readlink adds no closing zero and gives -1 when the name is no link, so the length
            // is taken from n and a lost link reads as empty.
            const ssize_t n = ::readlink((here + "/link").c_str(), text, sizeof text - 1);
            EXPECT_EQ(std::string(text, static_cast<size_t>(n > 0 ? n : 0)), p.link_text);
        }
        // Nothing new beside the target: at most the target itself, made new.
        std::set<std::string> expected = names_before, expected_real = real_before;
        // True only for a missing target and a dangling link that were written; replacing an old
        // file adds no name, and the FIFO and device had theirs before.
        const bool made = r.done && !p.existed && kind != target_kind::fifo && kind != target_kind::device;
        if (made && p.holder == here + "/target") expected.insert("target");
        if (made && p.holder == here + "/real/target") expected_real.insert("target");
        EXPECT_EQ(names_in(here), expected);
        EXPECT_EQ(names_in(here + "/real"), expected_real);
        if (kind == target_kind::hard_link) {
            EXPECT_FALSE(r.done);
        }
        if (kind == target_kind::full_disk) {
            EXPECT_FALSE(r.done);
            ::unlink(p.holder.c_str());
        }
        ::chmod(here.c_str(), 0700);
    }
}

}  // namespace
