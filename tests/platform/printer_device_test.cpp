// The printer device: PRN as a plain file, as a FIFO with and without a
// reader, and as something that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/printer_device.h"
#include "support/harness.h"

namespace {

class PrinterDeviceTest : public ProgramTest {
protected:
    void TearDown() override {
        printer_close();
        ProgramTest::TearDown();
    }
    size_t send(const std::string& bytes) {
        return printer_write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
    // A hang is a failure of its own: the watchdog ends the run instead of
    // leaving it waiting for ever.
    static void watchdog(unsigned seconds) { alarm(seconds); }
};

TEST_F(PrinterDeviceTest, APlainFileCollectsEveryJobAtItsEnd) {
    EXPECT_EQ(printer_status(), PRINTER_READY);
    EXPECT_EQ(send("first job\r\n"), 11u);
    printer_close();
    EXPECT_EQ(read_file("PRN"), "first job\r\n");
    std::string big(10000, 'x');
    EXPECT_EQ(send(big), big.size());  // more than the queue holds at once
    EXPECT_EQ(printer_flush(), PRINTER_READY);
    printer_close();
    EXPECT_EQ(read_file("PRN"), "first job\r\n" + big);
}

TEST_F(PrinterDeviceTest, ACapturedJobGoesIntoItsSinkAndPrnIsUntouched) {
    std::string sink;
    printer_capture(&sink);
    EXPECT_EQ(printer_status(), PRINTER_READY);
    std::string big(10000, 'y');
    EXPECT_EQ(send("page\x0C" + big), 5u + big.size());
    EXPECT_EQ(printer_flush(), PRINTER_READY);
    printer_close();
    printer_capture(nullptr);
    EXPECT_EQ(sink, "page\x0C" + big);
    EXPECT_FALSE(std::filesystem::exists(file_path("PRN")));
    EXPECT_EQ(send("after"), 5u);  // PRN again
    printer_close();
    EXPECT_EQ(read_file("PRN"), "after");
}

TEST_F(PrinterDeviceTest, AFifoWithoutAReaderIsNotReadyInsteadOfHanging) {
    ASSERT_EQ(mkfifo(file_path("PRN").c_str(), 0600), 0);
    watchdog(20);
    EXPECT_EQ(printer_status(), PRINTER_NOT_READY);
    EXPECT_EQ(send("lost"), 0u);
    EXPECT_EQ(printer_status(), PRINTER_NOT_READY);
    watchdog(0);
}

TEST_F(PrinterDeviceTest, AFifoWithAReaderGetsTheBytesAndAReaderThatLeavesIsAFailure) {
    ASSERT_EQ(mkfifo(file_path("PRN").c_str(), 0600), 0);
    watchdog(20);
    int reader = open(file_path("PRN").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(printer_status(), PRINTER_READY);
    EXPECT_EQ(send("\x1B@page\x0C"), 7u);
    EXPECT_EQ(printer_flush(), PRINTER_READY);
    char got[32] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 7);
    EXPECT_EQ(std::string(got, 7), "\x1B@page\x0C");
    close(reader);
    // The write fails (no SIGPIPE ends the program) and the printer is then not ready.
    send("more");
    EXPECT_EQ(printer_flush(), PRINTER_FAILED);
    EXPECT_EQ(printer_status(), PRINTER_NOT_READY);
    watchdog(0);
}

TEST_F(PrinterDeviceTest, APrnThatCannotBeWrittenIsAFailure) {
    ASSERT_EQ(mkdir(file_path("PRN").c_str(), 0700), 0);
    EXPECT_EQ(printer_status(), PRINTER_FAILED);
    EXPECT_EQ(send("x"), 0u);
}

}  // namespace
