// The printer device: see printer_device.h.
//
// PRN is opened without waiting: a FIFO that nobody reads makes the open
// fail with ENXIO, which is reported as "not ready" instead of hanging the
// program. Once open, writes wait as a printer would. A reader that goes
// away makes the write fail with EPIPE, and a file size limit makes it fail
// with EFBIG: SIGPIPE and SIGXFSZ are ignored while writing, so that neither
// can end the program and lose the chart.
#include "printer_device.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "dos_files.h"

enum { PRINTER_BUFFER = 4096 };

static int printer_fd = -1;
static unsigned char queued[PRINTER_BUFFER];
static size_t queued_count = 0;
static int write_failed = 0;  // a write failed since the last status check or close
static std::string* capture = nullptr;  // where the bytes go instead of PRN

static int open_printer() {
    if (capture || printer_fd >= 0) return PRINTER_READY;
    char path[DOS_PATH_MAX];
    if (dos_resolve("PRN", path, sizeof path)) return PRINTER_FAILED;
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return errno == ENXIO ? PRINTER_NOT_READY : PRINTER_FAILED;
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        close(fd);
        return PRINTER_FAILED;
    }
    printer_fd = fd;
    return PRINTER_READY;
}

static void drop_connection() {
    if (printer_fd >= 0) close(printer_fd);
    printer_fd = -1;
    queued_count = 0;
}

int printer_status() {
    write_failed = 0;
    return open_printer();
}

// The signals a failing printer write raises, ignored for the time of the writes.
class quiet_write_signals {
public:
    quiet_write_signals() {
        struct sigaction ignore;
        std::memset(&ignore, 0, sizeof ignore);
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &previous_pipe_);
        sigaction(SIGXFSZ, &ignore, &previous_size_);
    }
    ~quiet_write_signals() {
        sigaction(SIGPIPE, &previous_pipe_, nullptr);
        sigaction(SIGXFSZ, &previous_size_, nullptr);
    }
    quiet_write_signals(const quiet_write_signals&) = delete;
    quiet_write_signals& operator=(const quiet_write_signals&) = delete;

private:
    struct sigaction previous_pipe_, previous_size_;
};

// One write of the queue's bytes from done on: >0 bytes taken, 0 failed.
// The connection is opened blocking, so a full FIFO makes the write wait;
// should it still say EAGAIN, waiting for room keeps that meaning.
static size_t write_some(size_t done) {
    for (;;) {
        ssize_t n = write(printer_fd, queued + done, queued_count - done);
        if (n > 0) return static_cast<size_t>(n);
        if (n == 0) return 0;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return 0;
        struct pollfd room = {printer_fd, POLLOUT, 0};
        while (poll(&room, 1, -1) < 0 && errno == EINTR) {
        }
    }
}

// Writes the queue out, a short write continued where it stopped;
// 1 done, 0 failed (the connection is dropped and the failure remembered).
static int write_queue() {
    if (write_failed) {
        queued_count = 0;
        return 0;
    }
    if (queued_count == 0) return 1;
    int ok = 1;
    if (capture) {
        capture->append(reinterpret_cast<const char*>(queued), queued_count);
    } else if (printer_fd < 0) {
        ok = 0;
    } else {
        quiet_write_signals quiet;
        size_t done = 0;
        while (done < queued_count) {
            size_t n = write_some(done);
            if (n == 0) {
                ok = 0;
                break;
            }
            done += n;
        }
    }
    queued_count = 0;
    if (!ok) {
        drop_connection();
        write_failed = 1;
    }
    return ok;
}

size_t printer_write(const unsigned char* bytes, size_t n) {
    if (write_failed || open_printer() != PRINTER_READY) return 0;
    size_t taken = 0;
    while (taken < n) {
        if (queued_count == PRINTER_BUFFER && !write_queue()) return taken;
        size_t room = PRINTER_BUFFER - queued_count;
        size_t part = n - taken < room ? n - taken : room;
        std::memcpy(queued + queued_count, bytes + taken, part);
        queued_count += part;
        taken += part;
    }
    return taken;
}

int printer_flush() { return write_queue() ? PRINTER_READY : PRINTER_FAILED; }

void printer_close() {
    write_queue();
    drop_connection();
    write_failed = 0;
}

void printer_capture(std::string* sink) {
    printer_close();
    capture = sink;
}
