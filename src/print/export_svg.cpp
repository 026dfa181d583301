// The drawing as an SVG document: a white page the size of the drawing in
// points, the strokes as <line> elements grouped by style, the text runs as
// <text> elements, each stretched to the cells it covers so that a browser's
// own monospace font still lines up with the strokes.
#include <string>

#include "print/export_drawing.h"

namespace {

// Quotes stay as they are because the result goes between tags, not into an attribute. The bytes
// of a multi-byte UTF-8 character are all 0x80 or more, so testing byte by byte cannot break one.
void append_escaped(std::string& out, const std::string& text) {
    for (char ch : text) {
        switch (ch) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            default: out += ch; break;
        }
    }
}

// The leading space lets calls be chained straight after a tag name; 72 tenths are written as 7.2.
std::string attribute(const char* name, int tenths) {
    return std::string(" ") + name + "=\"" + points_text(tenths) + "\"";
}

std::string style_attributes(stroke_style style) {
    const std::string common = " fill=\"none\" stroke=\"#000000\"";
    switch (style) {
        case stroke_style::solid:
            return common + attribute("stroke-width", DRAW_SOLID_WIDTH) + " stroke-linecap=\"square\"";
        case stroke_style::double_line:
            return common + attribute("stroke-width", DRAW_DOUBLE_WIDTH) + " stroke-linecap=\"square\"";
        // Square caps would add half the stroke width, 5 tenths, to both ends of each dash and
        // shrink the 18-tenth gaps to 8; butt ends keep dash and gap equal.
        case stroke_style::dashed:
            return common + attribute("stroke-width", DRAW_SOLID_WIDTH) + " stroke-linecap=\"butt\"" +
                   " stroke-dasharray=\"" + points_text(DRAW_DASH) + " " + points_text(DRAW_DASH) + "\"";
    }
    return common;
}

// A new group starts whenever the style changes, so one group per style depends on the strokes
// being sorted by style, as make_drawing leaves them.
void append_strokes(std::string& out, const drawing& d) {
    size_t i = 0;
    while (i < d.strokes.size()) {
        const stroke_style style = d.strokes[i].style;
        out += "<g" + style_attributes(style) + ">\n";
        for (; i < d.strokes.size() && d.strokes[i].style == style; ++i) {
            const stroke& s = d.strokes[i];
            out += "<line" + attribute("x1", s.x1) + attribute("y1", s.y1) + attribute("x2", s.x2) +
                   attribute("y2", s.y2) + "/>\n";
        }
        out += "</g>\n";
    }
}

void append_texts(std::string& out, const drawing& d) {
    if (d.texts.empty()) return;
    out += "<g font-family=\"" + std::string(kDrawFontFamily) + ", monospace\"" +
           attribute("font-size", DRAW_FONT_SIZE) + " fill=\"#000000\">\n";
    for (const text_run& t : d.texts) {
        // y is the baseline, not the top of the row. A run of ten cells gets a textLength of 720
        // tenths, written as 72.
        out += "<text" + attribute("x", t.x) + attribute("y", t.y) +
               attribute("textLength", t.cells * DRAW_CELL_WIDTH) + ">";
        append_escaped(out, t.utf8);
        out += "</text>\n";
    }
    out += "</g>\n";
}

}  // namespace

std::string drawing_as_svg(const drawing& d) {
    const std::string w = points_text(d.width), h = points_text(d.height);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The viewBox repeats the page size without a unit, which makes one user unit a point, so the
    // coordinates need no further scaling.
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "pt\" height=\"" + h +
           "pt\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    // SVG paints in document order, so the ground has to come before strokes and texts.
    out += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
    append_strokes(out, d);
    append_texts(out, d);
    out += "</svg>\n";
    return out;
}
