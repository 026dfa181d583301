// The fixture of tests on a chart value: a blank chart of full size with the
// settings every new chart starts with, and no program started. Chart,
// layout and file routines are tested on it.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "chart/grid.h"
#include "support/picture.h"

// A shipped sample chart of data/ ("ORGCHART.CHT") as Get chart reads it.
chart shipped_chart(const char* name);

class ChartValueFixture : public ::testing::Test {
protected:
    chart value = chart::blank();
    // The chart the tests work on.
    chart& doc() { return value; }

    // Pictures into and out of the fixture's chart (support/picture.h).
    void put_picture(int row, int col, const std::string& picture) { ::put_picture(value, row, col, picture); }
    std::string grid_picture(int top, int left, int bottom, int right) const {
        return ::grid_picture(value, top, left, bottom, right);
    }
    // The chart region as a picture, without the blank rows at the bottom.
    std::string chart_picture(int top, int left, int bottom, int right) const;
};
