// The HTML page of a set of charts (export --set -f html) read back as a
// tool reads it, through the tests' own XML reader: its sections in order,
// what links where, and the list of boxes as one tree.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "print/svg_reader.h"

struct set_page_section {
    std::string id;                        // "chart-2"
    std::string heading;                   // the chart's file name
    std::string from;                      // where its "Continued from" link leads ("" for none)
    std::vector<std::string> links;        // where the links in its picture lead, in document order
    std::vector<std::string> rects;        // the ids of its boxes' rects
    int pictures = 0;                      // <svg> elements in it
};

struct set_page_item {
    std::string id;
    std::vector<std::string> lines;  // its label's lines
    std::string parent;              // the id of the item it is listed under, "" at the top
    std::vector<std::string> links;  // where the links beside its label lead
    std::vector<std::string> link_texts;
};

struct set_page {
    std::string error;  // the page is no well-formed XML, or its parts are not where they belong
    std::vector<set_page_section> sections;
    std::vector<set_page_item> items;             // in document order
    std::map<std::string, std::string> shown_by;  // per rect id: the item that shows its box
};

set_page read_set_page(const std::string& html);

// The page's document without the insides of its script and style sheet,
// which are no character data an XML reader takes.
svg_document read_html_as_xml(const std::string& html);

// The list as an org: per first line of an item, the first line of the item
// it is listed under ("" for a top item). The test fails on a name listed twice.
std::map<std::string, std::string> listed_managers(const set_page& page);
