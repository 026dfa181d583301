// Rescuing the chart: when the program is stopped without a quit (a hang-up,
// SIGTERM, the terminal closed) and the chart has changes that no file
// holds, it goes to a chart file of its own in the chart folder: M!RESCUE.CHT,
// or M!RESCU1.CHT, M!RESCU2.CHT ... when that name is taken. They are 8.3
// names, so Get chart lists and reads them; the next start says they are there.
#pragma once
#include <cstdint>
#include <vector>

#include "chart/chart.h"
#include "files/file_names.h"
#include "platform/dos_files.h"

enum { RESCUE_NAMES = 100 };

// Changes are judged against the chart as it was when it last matched a
// file, or at start-up: grid cells (any blank counts as a space) and the
// four title lines the user types.
struct rescue_mark {
    std::vector<uint8_t> image;
    bool known = false;  // false: nothing remembered, every chart with cells counts as changed
};
void rescue_mark_saved(rescue_mark* mark, const chart& doc);
int rescue_chart_changed(const rescue_mark& mark, const chart& doc);
// A fingerprint of the same, to tell whether a command changed the chart.
unsigned long long rescue_chart_print(const chart& doc);
// 1 when the file ref + extension holds exactly what Save chart would write
// for doc now, so that a save can be recognised by its result.
int rescue_chart_in_file(chart& doc, const file_ref* ref, const char* extension);
// 1 when the chart has no cell that is not blank.
int rescue_chart_blank(const chart& doc);

// The n-th rescue name without extension ("M!RESCUE", "M!RESCU1" ...
// "M!RESC99") into buffer (9 bytes); 0 when n is past the last.
int rescue_name(int n, char* buffer);
// The chart, as Save chart writes it, into a rescue file made new under the
// first name that no file of the folder has (in any case): never over an
// existing file, never through a symbolic link. FILE_DONE with the file name
// ("M!RESCUE.CHT") in name; FILE_NOT_OPENED when no name could be made;
// FILE_WRITE_FAILED, with the file removed again. Program state (row spans,
// the area settings) stays as it was.
int rescue_write(chart& doc, char* name, int size);
// How many rescue charts the folder holds; the file names of the first max
// of them, in name order, into names.
int rescued_charts(char (*names)[DOS_NAME_MAX], int max);
