// Printer output: bytes to the printer, the ready check before a job and
// before each page, the start and end of a job (with the PCL set-up of page
// printers), and the line routine of each printer type, which turns one row
// of the page image into printer bytes.
//
// A write that fails during a job makes the printer take nothing more until
// the next ready check: whoever sees the failure (a line that did not go
// out, printer_send, the start or end of the job) stops the job and, once,
// shows the printer error.
#pragma once
#include <cstddef>
#include <cstdint>

#include "chart/chart.h"

struct printer_def;
struct print_prompts;

enum { MSG_PRINTER_ERROR = 0xB8 };

// The plain-ASCII byte printed for each code by the text printers.
extern const uint8_t ascii_fallback[256];

void printer_byte(int byte);
void printer_string(const char* text);  // its bytes up to the zero
void printer_bytes(const unsigned char* bytes, size_t n);
// Writes out what is queued, so that it is at the printer before the program
// waits for the user. 1 everything so far reached the printer, 0 a write failed.
int printer_send();
// The printer error message with its error tone, for a write that failed.
void printer_error(const print_prompts& prompts);

// 1 the printer is ready, 0 the user gave up with Esc at the printer error screen.
int printer_ready_wait(const print_prompts& prompts);
// start 1: the start of a job, 0: its end (which also closes the printer).
// 1 done, 0 the user gave up at the ready check or a write failed (shown
// here when it failed here; at the end the printer is closed either way).
int printer_setup(const chart& doc, int start, const print_prompts& prompts);
// One image row of n cells in the way of the selected printer's type,
// written out: 1 it reached the printer, 0 a write failed.
int print_line(const chart& doc, const uint8_t* cells, int n);
// The same for a given definition (the line routines read nothing else).
int print_line_for(const printer_def& def, const uint8_t* cells, int n);
