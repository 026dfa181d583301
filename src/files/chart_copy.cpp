// The chart copy in memory: see chart_copy.h.
#include "chart_copy.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int chart_copy::take(chart& doc) {
    // The old copy goes first, so a failure further down leaves nothing held.
    release();
    char* data = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&data, &size);
    if (!out) return FILE_WRITE_FAILED;
    int failed = write_chart_stream(out, doc);
    // data and size are settled only by the close, so they are used after it.
    if (std::fclose(out) != 0) failed = 1;
    if (!failed && data) bytes.assign(data, size);
    std::free(data);
    return held() ? FILE_DONE : FILE_WRITE_FAILED;
}

int chart_copy::read(chart_image* image) const {
    image->report = chart_read_report{};
    if (!held()) return FILE_NOT_OPENED;
    // Opened with "r", the stream only reads, so the const bytes stay as they are.
    FILE* in = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r");
    if (!in) return FILE_NOT_OPENED;
    int code = read_chart_image_stream(in, image);
    std::fclose(in);
    // Set after the read, because read_chart_image_stream clears the whole report.
    std::memcpy(image->report.name, name, sizeof name);
    return code;
}

int chart_copy::place(chart& doc, int top, int left, int at_least_3, int take_settings, int clip,
                      chart_read_report* report) const {
    const std::unique_ptr<chart_image> image = new_chart_image();
    int code = read(image.get());
    if (report) *report = image->report;
    if (code != FILE_DONE && code != FILE_DAMAGED) return code;
    int placed = place_chart_image(doc, image.get(), top, left, at_least_3, take_settings, clip);
    // A failed placement outranks damage: a damaged copy (7) gives 6 when its area is taken, 7
    // when placed.
    return placed ? placed : code;
}
