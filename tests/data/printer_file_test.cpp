// The shipped printer definition file: the notation of its source, the
// committed data/MARVELUX.PTR being what make_printers makes of
// data-src/printers.txt, and the program loading the shipped printers.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "chart/chart.h"
#include "chart/settings.h"
#include "print/printer_defs.h"
#include "printer_source.h"
#include "support/harness.h"

namespace {

// Binary mode keeps the bytes as they are on disk, which the comparison of whole files needs. A
// file that can't be opened gives an empty string and no error.
std::string read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Converts a source that must hold exactly one definition and decodes the record back, so the
// tests look at fields instead of byte offsets. The checks here don't stop the test: after a
// failed conversion the caller goes on with a zeroed definition.
printer_def only_def(const std::string& source) {
    std::string bytes, error;
    printer_def def;
    // Without this, a conversion of the wrong size would leave the caller comparing indeterminate
    // memory.
    std::memset(&def, 0, sizeof def);
    EXPECT_TRUE(convert_printer_source(source, &bytes, &error)) << error;
    EXPECT_EQ(bytes.size(), static_cast<size_t>(PRINTER_RECORD_SIZE));
    // The decoder gets a bare pointer with no length, so it runs only when one full record is
    // there.
    if (bytes.size() == PRINTER_RECORD_SIZE) decode_printer_def(reinterpret_cast<const uint8_t*>(bytes.data()), &def);
    return def;
}

TEST(PrinterSource, FieldsAndStringNotation) {
    // In the source \s stands for a blank, \e for the escape byte 1B, \x with two hex digits for
    // that byte, and a doubled backslash for one. The pass line has blanks on both sides of its
    // value, and none of them may reach the record.
    printer_def def = only_def(
        "# a note\n"
        "@printer My\\sprinter\n"
        "type D\n"
        "pitch 12\n"
        "lines-per-inch 8\n"
        "dots-per-char 10\n"
        "nonprint-long 9\n"
        "nonprint-short 4\n"
        "doubled-byte 3\n"
        "reset \\e@\n"
        "init \\e(10U\\\\\n"
        "graphics \\x03\n"
        "graphics-end \\x03\\x02\n"
        "pass   \\eA\\x06   \n"
        "feed \\ej\\x01\n"
        "spare2 x\n"
        "font LINE?.SFT\n");
    EXPECT_STREQ(def.name, "My printer");
    EXPECT_EQ(def.printer_type, 'D');
    EXPECT_EQ(def.pitch, 12);
    EXPECT_EQ(def.lines_per_inch, 8);
    EXPECT_EQ(def.dots_per_char, 10);
    EXPECT_EQ(def.nonprint_long, 9);
    EXPECT_EQ(def.nonprint_short, 4);
    EXPECT_EQ(def.doubled_byte, 3);
    EXPECT_STREQ(def.reset_seq, "\x1B@");
    EXPECT_STREQ(def.init_seq, "\x1B(10U\\");
    EXPECT_STREQ(def.graphics_seq, "\x03");
    EXPECT_STREQ(def.graphics_end_seq, "\x03\x02");
    // The literal is split because a C++ hex escape takes every hex digit that follows: joined up,
    // the A would become part of the number. The j of the feed sequence is no hex digit and needs
    // no split.
    EXPECT_STREQ(def.pass_seq, "\x1B" "A\x06");
    EXPECT_STREQ(def.feed_seq, "\x1Bj\x01");
    // The source numbers the spare sequences from 1 and the array from 0, so spare2 lands at index
    // 1.
    EXPECT_STREQ(def.spare_seq[1], "x");
    EXPECT_STREQ(def.font_file, "LINE?.SFT");
}

TEST(PrinterSource, ADefinitionWithoutATypeIsAPlainTextPrinter) {
    EXPECT_EQ(only_def("@printer Plain\n").printer_type, 'A');
}

TEST(PrinterSource, RefusesWhatARecordCannotHold) {
    // Each entry breaks a single rule, and the valid @printer line before most of the fields makes
    // sure that the field itself is what gets refused.
    const char* const refused[] = {
        "type A\n",                                        // a field before the first definition
        "@printer \n",                                     // no name
        "@printer 123456789012345678901\n",                // 21 characters
        "@printer P\ntype AB\n",
        "@printer P\ntype a\n",
        "@printer P\npitch 32\n",
        "@printer P\nnonprint-long 16\n",
        "@printer P\ndoubled-byte 256\n",
        "@printer P\nreset 1234567890123456\n",              // 16 bytes
        "@printer P\ninit 1234567890123456789012345678901\n",  // 31 bytes
        "@printer P\nfont 12345678901234\n",                 // 14 characters
        "@printer P\nreset \\x00\n",                         // a zero would end it
        "@printer P\nreset \\xG0\n",
        "@printer P\nreset \\q\n",
        "@printer P\nreset \xC3\xA9\n",                        // not ASCII
        "@printer P\ncolour red\n",
        "@printer P\n\tpitch 10\n",
    };
    for (const char* source : refused) {
        std::string bytes, error;
        EXPECT_FALSE(convert_printer_source(source, &bytes, &error)) << source;
        // The message has to name a line, so that whoever edits the source can find the mistake.
        EXPECT_NE(error.find("line "), std::string::npos) << source;
    }
    std::string many;
    // Makes 71 definitions, P0 to P70, one more than a file may hold.
    for (int i = 0; i < 71; ++i) many += "@printer P" + std::to_string(i) + "\n";
    std::string bytes, error;
    EXPECT_FALSE(convert_printer_source(many, &bytes, &error));
    // Cutting at the last @printer leaves P0 to P69. That the same text now passes shows that the
    // number of definitions was the reason for the refusal.
    EXPECT_TRUE(convert_printer_source(many.substr(0, many.rfind("@printer")), &bytes, &error)) << error;
    EXPECT_EQ(bytes.size(), 70u * PRINTER_RECORD_SIZE);
}

TEST(ShippedPrinterFile, IsWhatMakePrintersMakesOfItsSource) {
    const std::string source = read_whole(std::string(MARVELUX_SOURCE_DIR) + "/data-src/printers.txt");
    const std::string shipped = read_whole(std::string(MARVELUX_SOURCE_DIR) + "/data/MARVELUX.PTR");
    // A source that can't be read arrives here as an empty string, so this stops the test before
    // the conversion.
    ASSERT_FALSE(source.empty());
    std::string bytes, error;
    ASSERT_TRUE(convert_printer_source(source, &bytes, &error)) << error;
    // Comparing inside EXPECT_TRUE makes a failure print the advice and not two long binary
    // strings.
    EXPECT_TRUE(bytes == shipped) << "data/MARVELUX.PTR is not what data-src/printers.txt gives: run make_printers";
    EXPECT_EQ(shipped.size() % PRINTER_RECORD_SIZE, 0u);
}

class ShippedPrintersTest : public ProgramTest {};

TEST_F(ShippedPrintersTest, TheProgramOffersTheShippedPrinters) {
    use_shipped("MARVELUX.PTR");
    ASSERT_TRUE(start());
    const std::string shipped = read_file("MARVELUX.PTR");
    // The count comes from the file's size, so a printer added to the source needs no change here.
    const int count = static_cast<int>(shipped.size() / PRINTER_RECORD_SIZE);
    ASSERT_GE(count, 3);
    EXPECT_EQ(printers.count, count);
    // The setting holds an index from 0: with 5 printers its maximum is 4.
    EXPECT_EQ(doc().settings[SET_PRINTER].maximum, count - 1);
    // The first is the built-in printer's equal, so that a chart prints as
    // before until another printer is chosen.
    EXPECT_STREQ(printers.choices.names[0], "Any 10-pitch");
    EXPECT_EQ(printers.defs[0].printer_type, 'A');
    EXPECT_EQ(printers.defs[0].pitch, 10);
    EXPECT_EQ(printers.defs[0].lines_per_inch, 6);
    // A text, a dot-graphics and a PCL printer, and the two print files.
    std::string types;
    // Gathers one type letter per printer, so the search after the loop depends neither on the
    // order of the printers nor on repeated types.
    for (int i = 0; i < count; ++i) {
        types += printers.defs[i].printer_type;
        EXPECT_GT(printers.defs[i].pitch, 0) << printers.choices.names[i];
        EXPECT_GT(printers.defs[i].lines_per_inch, 0) << printers.choices.names[i];
        // Only for type B are a dot width and a non-empty graphics sequence demanded; a first byte
        // of zero means an empty sequence.
        if (printers.defs[i].printer_type == 'B') {
            EXPECT_GT(printers.defs[i].dots_per_char, 0) << printers.choices.names[i];
            EXPECT_NE(printers.defs[i].graphics_seq[0], 0) << printers.choices.names[i];
        }
    }
    for (char t : {'A', 'B', 'E', 'Z', 'W'}) EXPECT_NE(types.find(t), std::string::npos) << t;
}

}  // namespace
