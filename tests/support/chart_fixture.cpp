// The chart value fixture: see chart_fixture.h.
#include "support/chart_fixture.h"

#include "support/picture.h"

std::string ChartValueFixture::chart_picture(int top, int left, int bottom, int right) {
    std::string picture = grid_picture(top, left, bottom, right);
    while (!picture.empty() && picture.back() == '\n') picture.pop_back();
    return picture;
}
