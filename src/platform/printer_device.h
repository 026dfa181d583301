// The printer: bytes go to PRN in the drive's folder, appended to a plain
// file of that name (made on the first job), or straight to whatever PRN
// leads to when it is a FIFO or a link to a device. The connection is opened
// by the first status check or write and stays open until printer_close.
#pragma once
#include <cstddef>

enum printer_state {
    PRINTER_READY = 0,
    PRINTER_NOT_READY = 1,  // nothing takes the bytes (a FIFO without a reader)
    PRINTER_FAILED = 2,     // PRN cannot be opened or written (an I/O error)
};

// Opens the connection when needed; never waits for a reader.
int printer_status();
// Queue bytes; returns the number taken (0 when the printer cannot be written).
size_t printer_write(const unsigned char* bytes, size_t n);
// Send what is queued. PRINTER_READY, or PRINTER_FAILED when a write failed
// (the connection is then closed, so that the next status check opens it again).
int printer_flush();
// Send what is queued and close the connection (at the end of a print job).
void printer_close();
