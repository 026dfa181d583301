// A PNG file read back through cairo's own reader, as 0xRRGGBB pixels, for
// tests that look at what a picture shows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct decoded_png {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // The pixel under a point given in tenths of a point.
    uint32_t under(int x, int y, double scale) const {
        return at(static_cast<int>(x / 10.0 * scale), static_cast<int>(y / 10.0 * scale));
    }
};

// No pixels (width 0) when cairo cannot read the bytes.
decoded_png decoded(const std::string& bytes);
