// PNG writing with libpng's simplified interface: see png_writer.h.
#include "print/cairo/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace {

// Pixels are copied out with memcpy because data is a plain byte pointer that promises no
// alignment for a 32-bit read. Widening y before the multiplication keeps the row offset of a
// large image from overflowing int.
uint32_t pixel(const rgb24_image& image, int x, int y) {
    uint32_t p;
    std::memcpy(&p, image.data + static_cast<ptrdiff_t>(y) * image.stride + 4 * x, sizeof p);
    return p;
}

// The unused top byte is not compared, and the first coloured pixel ends the scan.
bool all_grey(const rgb24_image& image) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = pixel(image, x, y);
            const uint32_t b = p & 0xFF;
            if (((p >> 8) & 0xFF) != b || ((p >> 16) & 0xFF) != b) return false;
        }
    return true;
}

// The pixels as libpng takes them: one byte a pixel for grey, else R, G, B.
std::vector<unsigned char> packed(const rgb24_image& image, int channels) {
    // Rows follow each other without padding, which is what the row stride of 0 given to libpng in
    // write_png means.
    std::vector<unsigned char> out(static_cast<size_t>(image.width) * image.height * channels);
    unsigned char* at = out.data();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = pixel(image, x, y);
            // One byte is enough for grey, since all_grey found the three equal: 0x00808080 gives
            // 80, while 0x00112233 goes out as 11, 22, 33.
            if (channels == 1) {
                *at++ = static_cast<unsigned char>(p);
            } else {
                *at++ = static_cast<unsigned char>(p >> 16);
                *at++ = static_cast<unsigned char>(p >> 8);
                *at++ = static_cast<unsigned char>(p);
            }
        }
    return out;
}

}  // namespace

bool write_png(const rgb24_image& image, std::string& bytes, std::string& error) {
    const int channels = all_grey(image) ? 1 : 3;
    const std::vector<unsigned char> pixels = packed(image, channels);
    png_image png;
    // Zeroing also empties message, which the failure path tests.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = channels == 1 ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB;
    png.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = 0;
    // The size first, then the file into a block of that size.
    if (png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, nullptr) && size > 0) {
        bytes.resize(size);
        if (png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
            // The second call sets size to the bytes it wrote.
            bytes.resize(size);
            return true;
        }
    }
    error = std::string("PNG: ") + (png.message[0] ? png.message : "libpng could not write the image");
    png_image_free(&png);
    bytes.clear();
    return false;
}
