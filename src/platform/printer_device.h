// The printer: bytes go to the file PRN in the drive's folder (appended), or,
// when PRN is a FIFO or a device (a symlink to a printer), straight there.
#pragma once
#include <cstddef>

// 0 ready; nonzero: the printer cannot be written (an I/O error).
int printer_status();
// Write bytes; returns the number written.
size_t printer_write(const unsigned char* bytes, size_t n);
// Close the printer connection (at the end of a print job).
void printer_close();
