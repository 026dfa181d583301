// Print files: the chart with its title lines composed in an image chart
// from a copy, and written as plain text (printer type Z), as a
// word-processor document (W), or as a picture of today: UTF-8 text (U), SVG
// (S) or PDF (P).
#pragma once
#include <cstdio>

#include "files/chart_copy.h"

#include <string>

enum { WP_MARGIN_MAX = 250 };

// 1 for the printer types that write a print file instead of printing.
inline int is_print_file_type(char type) {
    return type == 'Z' || type == 'W' || type == 'U' || type == 'S' || type == 'P';
}
// The extension of a type's print files: ".PRN", ".TXT", ".SVG" or ".PDF".
const char* print_file_extension(char type);

// The print file's image in doc: titles above and below the
// chart, the chart placed from its copy right after the left margin. The
// status of placing the chart, with the text width.
int compose_print_image(chart& doc, const chart_copy& copy, int* text_width, chart_read_report* report = nullptr);
// The size check of the print file: the bytes it may need at the type's
// bytes per cell.
long long print_file_estimate(chart& doc, int bytes_per_cell);
// The rows that measure_chart marked, as a plain text file; 0 done, or the
// write-failed status code.
int write_plain_print(chart& doc, FILE* file);
// The same as a word-processor document with its margins at 1 and right_margin.
int write_wp_print(chart& doc, FILE* file, int right_margin);
// The composed image as a picture of type U, S or P (its title lines are in
// its cells). false with a message when it cannot be drawn.
bool picture_print(const chart& doc, char type, std::string& bytes, std::string& error);
// The whole print file of a print-file type from the composed image of
// text_width columns, as print to disk writes it: the plain text file, the
// word-processor document or the picture. false with a message when it
// cannot be made.
bool print_file_bytes(chart& doc, char type, int text_width, std::string& bytes, std::string& error);
