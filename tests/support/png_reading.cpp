// PNG files read back: see png_reading.h.
#include "support/png_reading.h"

#include <cairo.h>

#include <cstring>

namespace {

struct png_source {
    // Only a reference, so the string must outlive the reading; decoded() finishes with the source
    // before it returns.
    const std::string& bytes;
    size_t at;
};

cairo_status_t read_png_bytes(void* closure, unsigned char* data, unsigned int length) {
    png_source& source = *static_cast<png_source*>(closure);
    // Since at never passes the size, the subtraction cannot wrap. A request for more than is left
    // fails whole, without a partial copy.
    if (source.bytes.size() - source.at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, source.bytes.data() + source.at, length);
    source.at += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

decoded_png decoded(const std::string& bytes) {
    png_source source{bytes, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(read_png_bytes, &source);
    decoded_png image;
    // On failure cairo returns a surface in an error state, not null, so the status decides and
    // the destroy below runs either way.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        image.width = cairo_image_surface_get_width(surface);
        image.height = cairo_image_surface_get_height(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Rows may be padded, so each is found by the stride and not by width * 4.
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                uint32_t p;
                std::memcpy(&p, data + static_cast<size_t>(y) * stride + 4 * static_cast<size_t>(x), sizeof p);
                // The mask drops the top byte: 0xFF336699 becomes 0x336699. Pushing row by row
                // gives the order at() indexes.
                image.pixels.push_back(p & 0xFFFFFF);
            }
    }
    cairo_surface_destroy(surface);
    return image;
}
