// The fixture of tests on a chart value: a blank chart of full size with the
// settings every new chart starts with, made the active chart, and no
// program started. Chart, layout and file routines are tested on it.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "chart/grid.h"

// A shipped sample chart of data/ ("ORGCHART.CHT") as Get chart reads it.
chart shipped_chart(const char* name);

class ChartValueFixture : public ::testing::Test {
protected:
    chart value = chart::blank();
    active_chart_scope use{value};

    // The chart region as a picture, without the blank rows at the bottom.
    static std::string chart_picture(int top, int left, int bottom, int right);
};
