// What the picture module gives the program: the drawing painted as a PDF
// page or a PNG image, and drawings as the pages of one PDF document. The
// module (marvelux-cairo.so) is the only part of the program that links
// cairo, so that the editor and the commands that write text start without
// loading it and its libraries; it is loaded the first time a PDF or PNG is
// drawn (print/picture_module.h).
//
// The program may carry a C++ library of its own (linked in, for a quicker
// start) apart from the module's: the module only reads what it is given,
// and what it makes goes back through the out record, so that neither side
// frees or grows the other's memory.
#pragma once
#include <cstddef>
#include <vector>

struct drawing;
struct document_page;

// Where a painter's result goes: its bytes through put, a piece at a time;
// its reason for failing, when it fails, into error (cut to error_size).
struct picture_out {
    void (*put)(void* closure, const char* bytes, size_t length);
    void* closure;
    char* error;
    size_t error_size;
};

struct picture_painter {
    // The interface's version: a module of another build is not used.
    int version;
    bool (*pdf)(const drawing& d, const picture_out& out);
    bool (*png)(const drawing& d, double scale, const picture_out& out);
    bool (*pdf_pages)(const std::vector<document_page>& pages, const picture_out& out);
};

constexpr int PICTURE_PAINTER_VERSION = 3;

// The one name the module exports.
#define PICTURE_PAINTER_SYMBOL "marvelux_picture_painter"
extern "C" __attribute__((visibility("default"))) const picture_painter* marvelux_picture_painter();
