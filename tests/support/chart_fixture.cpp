// The chart value fixture: see chart_fixture.h.
#include "support/chart_fixture.h"

#include <cstdio>

#include "files/chart_value.h"
#include "print/printer_defs.h"
#include "support/picture.h"

// Opens a sample chart under the source tree's data folder, and gives a fixture's chart region as
// a picture. The EXPECT checks record a failure without stopping, so a chart comes back even when
// the file cannot be opened.
chart shipped_chart(const char* name) {
    chart c;
    FILE* in = std::fopen((std::string(MARVELUX_SOURCE_DIR) + "/data/" + name).c_str(), "rb");
    EXPECT_NE(in, nullptr) << name;
    if (in) {
        EXPECT_EQ(read_chart_value(in, c, printers.choices.count), 0) << name;
        std::fclose(in);
    }
    return c;
}

std::string ChartValueFixture::chart_picture(int top, int left, int bottom, int right) const {
    std::string picture = grid_picture(top, left, bottom, right);
    while (!picture.empty() && picture.back() == '\n') picture.pop_back();
    return picture;
}
