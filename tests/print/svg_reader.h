// A small reader of the SVG documents chart export writes: it checks that
// the document is well-formed (one root, every element closed in order,
// quoted attributes, only the XML entities) and gives its elements.
#pragma once
#include <map>
#include <string>
#include <vector>

struct svg_element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;  // the character data inside it, entities decoded
    int parent = -1;   // index of the enclosing element, -1 for the root
};

struct svg_document {
    std::vector<svg_element> elements;  // in document order
    std::string error;                  // empty when the document is well-formed
};

svg_document read_svg(const std::string& text);
