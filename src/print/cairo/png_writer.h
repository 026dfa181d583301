// A PNG file of an image as cairo paints one (32 bits a pixel, 0x00RRGGBB in
// the machine's byte order): grey levels when every pixel is a grey, as a
// chart's black on white is, else RGB; written for speed rather than for
// the smallest file, since cairo's own writer took most of a PNG export's
// time. The pixels read back are the painted ones exactly.
#pragma once
#include <cstdint>
#include <string>

struct rgb24_image {
    const unsigned char* data;
    int width, height, stride;
};

// false with the reason in error when libpng cannot write it.
bool write_png(const rgb24_image& image, std::string& bytes, std::string& error);
