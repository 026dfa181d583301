// A copy of the chart held in memory, for the commands that use the grid as
// a work area and put the chart back afterwards. The copy is the bytes of a
// chart file, written by the chart file writer and read back by its reader,
// so that putting it back gives the grid, the row span table and the area
// settings exactly as reading that file back would.
#pragma once
#include <string>

#include "chart/chart.h"
#include "files/chart_file.h"
#include "files/file_names.h"

struct chart_copy {
    std::string bytes;              // the chart file as the writer writes it; empty: nothing held
    char name[FULL_NAME_MAX] = "";  // the file the copy stands for, for the reader's report ("C:M!TEMP1.$$$")

    // The rows doc's row span table marks, as write_chart_stream writes
    // them: the area settings are set to the rows taken. 0 taken,
    // FILE_WRITE_FAILED with nothing held.
    int take(chart& doc);
    void release() { bytes.clear(); }
    bool held() const { return !bytes.empty(); }

    // The copy into image as read_chart_image reads a file, the report
    // naming the copy's file: 0, FILE_NOT_OPENED when nothing is held,
    // FILE_NOT_CHART or FILE_DAMAGED.
    int read(chart_image* image) const;
    // Read and placed into doc as read_chart_file places a file (see
    // place_chart_image): 0, 2, 6, 8 or FILE_DAMAGED. The read's report
    // into *report when one is given.
    int place(chart& doc, int top, int left, int at_least_3, int take_settings, int clip,
              chart_read_report* report = nullptr) const;
};
