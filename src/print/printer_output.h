// Printer output: bytes to the printer, the ready check before a job and
// before each page, the start and end of a job (with the PCL set-up of page
// printers), and the line routine of each printer type, which turns one row
// of the page image into printer bytes.
#pragma once
#include <cstddef>
#include <cstdint>

struct printer_def;

enum { MSG_PRINTER_ERROR = 0xB8 };

// The plain-ASCII byte printed for each code by the text printers.
extern const uint8_t ascii_fallback[256];

void printer_byte(int byte);
void printer_string(const char* text);  // its bytes up to the zero
void printer_bytes(const unsigned char* bytes, size_t n);

// 1 the printer is ready, 0 the user gave up with Esc at the printer error screen.
int printer_ready_wait();
// start 1: the start of a job, 0: its end (which also closes the printer).
// 1 done, 0 the user gave up at the ready check.
int printer_setup(int start);
// One image row of n cells in the way of the selected printer's type.
void print_line(const uint8_t* cells, int n);
// The same for a given definition (the line routines read nothing else).
void print_line_for(const printer_def& def, const uint8_t* cells, int n);
