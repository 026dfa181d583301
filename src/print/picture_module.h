// The picture module (print/cairo/painter.h), loaded the first time a PDF or
// PNG is drawn, from PREFIX/lib/marvelux beside an installed program, the
// program's own folder in a build tree, or the folder the build was made to
// be installed in. drawing_as_pdf, drawings_as_pdf and drawing_as_png
// (export_drawing.h) go through it.
#pragma once
#include <string>

struct picture_painter;

// The module's painter, or null with the reason in error (the module is
// missing, of another build, or cannot be loaded: every folder tried is named).
const picture_painter* picture_module(std::string& error);
