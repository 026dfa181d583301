// The printer device: see printer_device.h.
//
// PRN is opened without waiting: a FIFO that nobody reads makes the open
// fail with ENXIO, which is reported as "not ready" instead of hanging the
// program. Once open, writes wait as a printer would. A reader that goes
// away makes the write fail (SIGPIPE is ignored while writing, so that it
// cannot end the program and lose the chart).
#include "printer_device.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "dos_files.h"

enum { PRINTER_BUFFER = 4096 };

static int printer_fd = -1;
static unsigned char queued[PRINTER_BUFFER];
static size_t queued_count = 0;

static int open_printer() {
    if (printer_fd >= 0) return PRINTER_READY;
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

int printer_status() { return open_printer(); }

// Writes the queue out; 1 done, 0 failed (the connection is dropped).
static int write_queue() {
    if (queued_count == 0) return 1;
    if (printer_fd < 0) {
        queued_count = 0;
        return 0;
    }
    struct sigaction ignore, previous;
    std::memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous);
    size_t done = 0;
    int ok = 1;
    while (done < queued_count) {
        ssize_t n = write(printer_fd, queued + done, queued_count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = 0;
            break;
        }
        done += static_cast<size_t>(n);
    }
    sigaction(SIGPIPE, &previous, nullptr);
    queued_count = 0;
    if (!ok) drop_connection();
    return ok;
}

size_t printer_write(const unsigned char* bytes, size_t n) {
    if (open_printer() != PRINTER_READY) return 0;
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
}
