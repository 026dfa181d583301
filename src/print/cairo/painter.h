// What the picture module gives the program: the drawing painted as a PDF
// page or a PNG image, and drawings as the pages of one PDF document. The module (marvelux-cairo.so) is the only part of
// the program that links cairo, so that the editor and the commands that
// write text start without loading it and its libraries; it is loaded the
// first time a PDF or PNG is drawn (print/picture_module.h).
#pragma once
#include <string>

#include <vector>

struct drawing;
struct document_page;

struct picture_painter {
    // The interface's version: a module of another build is not used.
    int version;
    bool (*pdf)(const drawing& d, std::string& bytes, std::string& error);
    bool (*png)(const drawing& d, double scale, std::string& bytes, std::string& error);
    bool (*pdf_pages)(const std::vector<document_page>& pages, std::string& bytes, std::string& error);
};

constexpr int PICTURE_PAINTER_VERSION = 2;

// The one name the module exports.
#define PICTURE_PAINTER_SYMBOL "marvelux_picture_painter"
extern "C" __attribute__((visibility("default"))) const picture_painter* marvelux_picture_painter();
