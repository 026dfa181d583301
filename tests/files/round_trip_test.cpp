// Round trips through the formats on the shipped sample charts: UTF-8 text
// back through the importer gives the same cells, ASCII text gives the same
// structure (boxes, their words and who hangs from whom), and a chart's
// outline built again and read back gives the same outline.
#include <gtest/gtest.h>

#include <string>

#include "chart/grid.h"
#include "files/outline.h"
#include "files/picture_import.h"
#include "layout/engine/make_pretty.h"
#include "print/export.h"
#include "support/chart_fixture.h"

namespace {

std::string text_of(const chart& c, const export_format& format) {
    std::string bytes, error;
    EXPECT_TRUE(export_chart(c, format, export_options{}, bytes, error)) << error;
    return bytes;
}

chart imported(const std::string& bytes, picture_kind kind) {
    chart c;
    std::string error;
    EXPECT_TRUE(import_picture(bytes, kind, c, error)) << error;
    return c;
}

const char* const samples[] = {"ORGCHART.CHT", "PROJECT.CHT", "FAMILY.CHT"};

TEST(FormatRoundTrips, Utf8TextImportedAgainIsTheSameChart) {
    for (const char* name : samples) {
        SCOPED_TRACE(name);
        const chart original = shipped_chart(name);
        const std::string text = text_of(original, export_format_called("utf8"));
        ASSERT_EQ(picture_kind_of(text), picture_kind::utf8);
        // Placed at the top left, so the text of the copy is the text itself.
        EXPECT_EQ(text_of(imported(text, picture_kind::utf8), export_format_called("utf8")), text);
    }
}

TEST(FormatRoundTrips, AsciiTextImportedAgainHasTheSameStructure) {
    for (const char* name : samples) {
        SCOPED_TRACE(name);
        const chart original = shipped_chart(name);
        const std::string text = text_of(original, export_format_called("ascii"));
        ASSERT_EQ(picture_kind_of(text), picture_kind::ascii);
        const chart again = imported(text, picture_kind::ascii);
        EXPECT_EQ(chart_to_outline(again), chart_to_outline(original));
        EXPECT_EQ(text_of(again, export_format_called("ascii")), text);
    }
}

TEST(FormatRoundTrips, AChartsOutlineBuiltAgainGivesTheOutlineBack) {
    for (const char* name : samples) {
        SCOPED_TRACE(name);
        const std::string outline = chart_to_outline(shipped_chart(name));
        ASSERT_FALSE(outline.empty());
        chart built = chart::blank();
        std::string error;
        ASSERT_TRUE(outline_to_chart(outline, built, error)) << error;
        make_pretty_chart(built);
        EXPECT_EQ(chart_to_outline(built), outline);
    }
}

}  // namespace
