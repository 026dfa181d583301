// The picture module's PNG files give back the pixels they were made of,
// grey or in colour.
#include "print/cairo/png_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "support/png_reading.h"

namespace {

// An image of width x height pixels, each colour(x, y), with a stride
// wider than its rows as cairo's often are.
struct test_image {
    int width, height, stride;
    std::vector<unsigned char> data;
    template <class Colour>
    test_image(int w, int h, Colour colour) : width(w), height(h), stride(4 * w + 12), data(static_cast<size_t>(stride) * h, 0xAB) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = colour(x, y);
                std::memcpy(data.data() + static_cast<size_t>(y) * stride + 4 * x, &p, sizeof p);
            }
    }
    rgb24_image view() const { return {data.data(), width, height, stride}; }
};

void expect_same_pixels(const test_image& image) {
    std::string bytes, error;
    ASSERT_TRUE(write_png(image.view(), bytes, error)) << error;
    const decoded_png back = decoded(bytes);
    ASSERT_EQ(back.width, image.width);
    ASSERT_EQ(back.height, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            uint32_t p;
            std::memcpy(&p, image.data.data() + static_cast<size_t>(y) * image.stride + 4 * x, sizeof p);
            ASSERT_EQ(back.at(x, y), p & 0xFFFFFF) << x << "," << y;
        }
}

TEST(PngWriter, GreyPixelsComeBackExactly) {
    expect_same_pixels(test_image(37, 23, [](int x, int y) {
        const uint32_t g = static_cast<uint32_t>((x * 7 + y * 13) & 0xFF);
        return 0xFF000000u | g << 16 | g << 8 | g;  // the unused byte set, as cairo may leave it
    }));
}

TEST(PngWriter, ColouredPixelsComeBackExactly) {
    expect_same_pixels(test_image(19, 11, [](int x, int y) {
        return static_cast<uint32_t>(x * 13) << 16 | static_cast<uint32_t>(y * 23) << 8 | static_cast<uint32_t>(x ^ y);
    }));
}

TEST(PngWriter, AGreyImageIsWrittenAsGreyLevels) {
    // Colour type 0 (greyscale) in the header, a third of the RGB image's data.
    const test_image grey(64, 64, [](int x, int) { return static_cast<uint32_t>(x) * 0x010101u; });
    std::string bytes, error;
    ASSERT_TRUE(write_png(grey.view(), bytes, error)) << error;
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_EQ(static_cast<int>(bytes[25]), 0);
}

}  // namespace
