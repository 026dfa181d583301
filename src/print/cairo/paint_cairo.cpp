// The drawing painted through cairo: a PDF page the size of the drawing in
// points, a PDF document of several such pages, or a PNG image of it at a
// number of pixels per point. Built into the picture module (painter.h),
// not into the program.
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "print/cairo/png_writer.h"
#include "print/cairo/painter.h"
#include "print/export_drawing.h"

namespace {

// cairo's image surfaces are at most this many pixels across.
constexpr double kLargestImageSide = 32767;

cairo_status_t append_to_string(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void set_style(cairo_t* cr, stroke_style style) {
    const double dash[] = {DRAW_DASH, DRAW_DASH};
    cairo_set_line_width(cr, style == stroke_style::double_line ? DRAW_DOUBLE_WIDTH : DRAW_SOLID_WIDTH);
    cairo_set_line_cap(cr, style == stroke_style::dashed ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_SQUARE);
    cairo_set_dash(cr, dash, style == stroke_style::dashed ? 2 : 0, 0);
}

// Each style's strokes as one path, stroked once.
void paint_strokes(cairo_t* cr, const drawing& d) {
    size_t i = 0;
    while (i < d.strokes.size()) {
        const stroke_style style = d.strokes[i].style;
        set_style(cr, style);
        for (; i < d.strokes.size() && d.strokes[i].style == style; ++i) {
            const stroke& s = d.strokes[i];
            cairo_move_to(cr, s.x1, s.y1);
            cairo_line_to(cr, s.x2, s.y2);
        }
        cairo_stroke(cr);
    }
}

// The font narrowed or widened a little so that a character is exactly one
// cell wide and text runs end where the cells do; advances are not rounded
// to whole pixels, which would add up along a long run.
void select_cell_font(cairo_t* cr) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_select_font_face(cr, kDrawFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, DRAW_FONT_SIZE);
    cairo_text_extents_t m;
    cairo_text_extents(cr, "M", &m);
    if (m.x_advance <= 0) return;
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, DRAW_FONT_SIZE * DRAW_CELL_WIDTH / m.x_advance, DRAW_FONT_SIZE);
    cairo_set_font_matrix(cr, &matrix);
}

void paint_texts(cairo_t* cr, const drawing& d) {
    if (d.texts.empty()) return;
    select_cell_font(cr);
    for (const text_run& t : d.texts) {
        cairo_move_to(cr, t.x, t.y);
        cairo_show_text(cr, t.utf8.c_str());
    }
}

// The drawing on a white ground, its tenths of a point scaled by scale.
cairo_status_t paint(cairo_surface_t* surface, const drawing& d, double scale) {
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale / 10, scale / 10);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    paint_strokes(cr, d);
    paint_texts(cr, d);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    return status;
}

bool failed(cairo_status_t status, const char* what, std::string& error) {
    if (status == CAIRO_STATUS_SUCCESS) return false;
    error = std::string(what) + ": " + cairo_status_to_string(status);
    return true;
}

// Tenths of a point as cairo's attributes write points: "21.6".
std::string points(int tenths) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", tenths / 10.0);
    return text;
}

bool paint_pdf(const drawing& d, std::string& bytes, std::string& error) {
    bytes.clear();
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(append_to_string, &bytes, d.width / 10.0, d.height / 10.0);
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = paint(surface, d, 1.0);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return !failed(status, "PDF", error);
}

bool paint_pdf_pages(const std::vector<document_page>& pages, std::string& bytes, std::string& error) {
    bytes.clear();
    if (pages.empty()) {
        error = "PDF: a document of no pages";
        return false;
    }
    const drawing& first = pages.front().d;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(append_to_string, &bytes, first.width / 10.0, first.height / 10.0);
    cairo_status_t status = cairo_surface_status(surface);
    std::vector<int> bookmark(pages.size(), CAIRO_PDF_OUTLINE_ROOT);
    for (size_t i = 0; i < pages.size() && status == CAIRO_STATUS_SUCCESS; ++i) {
        const document_page& page = pages[i];
        cairo_pdf_surface_set_size(surface, page.d.width / 10.0, page.d.height / 10.0);
        status = paint(surface, page.d, 1.0);
        if (status != CAIRO_STATUS_SUCCESS) break;
        // The page's top as a named destination, the links to other pages'
        // (by name, since a page further on is not there yet), and the
        // bookmark that leads to the page's top.
        cairo_t* cr = cairo_create(surface);
        const std::string here = "name='page" + std::to_string(i + 1) + "' x=0 y=0";
        cairo_tag_begin(cr, CAIRO_TAG_DEST, here.c_str());
        cairo_tag_end(cr, CAIRO_TAG_DEST);
        for (const page_link& link : page.links) {
            const std::string attributes = "rect=[" + points(link.x) + " " + points(link.y) + " " + points(link.width) +
                                           " " + points(link.height) + "] dest='page" + std::to_string(link.page + 1) + "'";
            cairo_tag_begin(cr, CAIRO_TAG_LINK, attributes.c_str());
            cairo_tag_end(cr, CAIRO_TAG_LINK);
        }
        status = cairo_status(cr);
        cairo_destroy(cr);
        const bool under = page.parent >= 0 && static_cast<size_t>(page.parent) < i;
        bookmark[i] = cairo_pdf_surface_add_outline(
            surface, under ? bookmark[static_cast<size_t>(page.parent)] : CAIRO_PDF_OUTLINE_ROOT, page.title.c_str(),
            ("page=" + std::to_string(i + 1) + " pos=[0 0]").c_str(), CAIRO_PDF_OUTLINE_FLAG_OPEN);
        cairo_surface_show_page(surface);
    }
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return !failed(status, "PDF", error);
}

bool paint_png(const drawing& d, double scale, std::string& bytes, std::string& error) {
    bytes.clear();
    const double width = std::ceil(d.width / 10.0 * scale), height = std::ceil(d.height / 10.0 * scale);
    if (!(scale > 0) || !(width <= kLargestImageSide && height <= kLargestImageSide)) {
        error = "PNG: scale " + std::to_string(scale) + " gives no image cairo can make";
        return false;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height));
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = paint(surface, d, scale);
    bool written = false;
    if (status == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        const rgb24_image image = {cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                                   cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface)};
        written = write_png(image, bytes, error);
    }
    cairo_surface_destroy(surface);
    return !failed(status, "PNG", error) && written;
}

// A painting handed over: the bytes or the reason, through the out record.
bool hand_over(bool painted, const std::string& bytes, const std::string& error, const picture_out& out) {
    if (painted) {
        out.put(out.closure, bytes.data(), bytes.size());
    } else if (out.error_size > 0) {
        const size_t n = std::min(error.size(), out.error_size - 1);
        std::memcpy(out.error, error.data(), n);
        out.error[n] = 0;
    }
    return painted;
}

bool pdf_out(const drawing& d, const picture_out& out) {
    std::string bytes, error;
    const bool painted = paint_pdf(d, bytes, error);
    return hand_over(painted, bytes, error, out);
}

bool png_out(const drawing& d, double scale, const picture_out& out) {
    std::string bytes, error;
    const bool painted = paint_png(d, scale, bytes, error);
    return hand_over(painted, bytes, error, out);
}

bool pdf_pages_out(const std::vector<document_page>& pages, const picture_out& out) {
    std::string bytes, error;
    const bool painted = paint_pdf_pages(pages, bytes, error);
    return hand_over(painted, bytes, error, out);
}

}  // namespace

extern "C" const picture_painter* marvelux_picture_painter() {
    static const picture_painter painter = {PICTURE_PAINTER_VERSION, pdf_out, png_out, pdf_pages_out};
    return &painter;
}
