// The printer: bytes go to PRN in the drive's folder, appended to a plain
// file of that name (made on the first job), or straight to whatever PRN
// leads to when it is a FIFO or a link to a device. The connection is opened
// by the first status check or write and stays open until printer_close.
//
// A write that fails (a full disk, a device that takes nothing, a FIFO whose
// reader has gone) closes the connection and is remembered: later writes take
// nothing and printer_flush reports the failure, so that a job cannot go on
// with a page that has a hole in it, until the next status check or close.
#pragma once
#include <cstddef>
#include <string>

enum printer_state {
    PRINTER_READY = 0,
    PRINTER_NOT_READY = 1,  // nothing takes the bytes (a FIFO without a reader)
    PRINTER_FAILED = 2,     // PRN cannot be opened or written (an I/O error)
};

// Forgets a failed write, then opens the connection when needed; never
// waits for a reader.
int printer_status();
// Queue bytes; returns the number taken (fewer than n when the printer
// cannot be opened or a write has failed).
size_t printer_write(const unsigned char* bytes, size_t n);
// Send what is queued. PRINTER_READY, or PRINTER_FAILED when this write or
// an earlier one since the last status check failed.
int printer_flush();
// Send what is queued and close the connection (at the end of a print job);
// a failed write is forgotten.
void printer_close();
// While a sink is set, the bytes go into it instead of PRN (a print made
// without the editor, written out by its caller); null goes back to PRN.
void printer_capture(std::string* sink);
