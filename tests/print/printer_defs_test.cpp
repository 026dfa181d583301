// The printer definitions read at start-up: no file, a few records, more
// than the table holds, short and malformed files, and the record layout.
#include "print/printer_defs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/chart.h"
#include "chart/settings.h"
#include "support/print_support.h"
#include "support/harness.h"

namespace {

// Checks how the printer definition file becomes the table of printers and the choice in the
// settings. Most tests write a MARVELUX.PTR before start(), because the file is read only during
// start-up, and then look at the table, the list of names and the setting's maximum, which must
// agree. Two others skip the program's start and work on single records, decoding raw bytes or
// encoding a definition to see where each field lands.
class PrinterDefsTest : public ProgramTest {};

// The values vary with n so that neighbouring records can be told apart. Number 3 gives "Printer
// 3", type 'D', pitch 13 and 6 lines per inch.
printer_def numbered_def(int n) {
    std::string name = "Printer " + std::to_string(n);
    return make_def(name.c_str(), static_cast<char>('A' + n % 7), 10 + n % 5, 6 + n % 3);
}

// Numbering starts at 1 while the table starts at 0, so "Printer 1" ends up in slot 0. A count of
// 0 gives an empty file.
std::string numbered_file(int count) {
    std::string bytes;
    for (int n = 1; n <= count; ++n) bytes += definition_record(numbered_def(n));
    return bytes;
}

// The built-in definition takes slot 0. The setting counts from 0, so with one printer its maximum
// is 0 and no other can be chosen.
TEST_F(PrinterDefsTest, WithoutAFileTheBuiltInPrinterIsTheOnlyOne) {
    ASSERT_TRUE(start());
    EXPECT_EQ(printers.count, 1);
    EXPECT_EQ(printers.choices.count, 1);
    EXPECT_STREQ(printers.choices.names[0], "Any 10-pitch");
    EXPECT_EQ(doc().settings[SET_PRINTER].maximum, 0);
    EXPECT_EQ(doc().settings[SET_PRINTER].value, 0);
    const printer_def* def = current_printer(doc());
    EXPECT_STREQ(def->name, "Any 10-pitch");
    EXPECT_EQ(def->printer_type, 'A');
    EXPECT_EQ(def->pitch, 10);
    EXPECT_EQ(def->lines_per_inch, 6);
    EXPECT_EQ(def->dots_per_char, 0);
    EXPECT_EQ(def->nonprint_long + def->nonprint_short + def->doubled_byte, 0);
    EXPECT_STREQ(def->reset_seq, "");
    EXPECT_STREQ(def->font_file, "");
}

TEST_F(PrinterDefsTest, ThreeRecordsGiveThreePrintersAndTheFirstIsChosen) {
    write_file("MARVELUX.PTR", numbered_file(3));
    ASSERT_TRUE(start());
    EXPECT_EQ(printers.count, 3);
    EXPECT_EQ(printers.choices.count, 3);
    EXPECT_STREQ(printers.choices.names[0], "Printer 1");
    EXPECT_STREQ(printers.choices.names[2], "Printer 3");
    EXPECT_EQ(doc().settings[SET_PRINTER].maximum, 2);
    EXPECT_EQ(doc().settings[SET_PRINTER].value, 0);
    EXPECT_STREQ(current_printer(doc())->name, "Printer 1");
    // The setting is the index into the table, so 2 selects the third record.
    doc().settings[SET_PRINTER].value = 2;
    EXPECT_EQ(current_printer(doc())->printer_type, numbered_def(3).printer_type);
    EXPECT_EQ(current_printer(doc())->pitch, numbered_def(3).pitch);
}

// Records 71 to 75 are left unread. The last slot is 69, which is also the highest value the
// setting may take.
TEST_F(PrinterDefsTest, AFileLongerThanTheTableStopsAfterTheSeventiethRecord) {
    write_file("MARVELUX.PTR", numbered_file(75));
    ASSERT_TRUE(start());
    EXPECT_EQ(printers.count, PRINTER_DEFS_MAX);
    EXPECT_EQ(printers.choices.count, PRINTER_DEFS_MAX);
    EXPECT_STREQ(printers.choices.names[69], "Printer 70");
    EXPECT_STREQ(printers.defs[69].name, "Printer 70");
    EXPECT_EQ(doc().settings[SET_PRINTER].maximum, 69);
}

// What the file holds, then what must be loaded. count is 1 even for no whole record, since the
// built-in printer then stays.
struct short_file_case {
    int whole_records;
    int extra_bytes;
    int count;
    const char* first_name;
};

TEST_F(PrinterDefsTest, APartOfARecordIsIgnored) {
    const short_file_case cases[] = {
        {0, 0, 1, "Any 10-pitch"},    // an empty file keeps the built-in printer
        {0, 216, 1, "Any 10-pitch"},  // one byte short of a record
        {1, 0, 1, "Printer 1"},
        {2, 100, 2, "Printer 1"},
        {3, 216, 3, "Printer 1"},
    };
    for (const short_file_case& c : cases) {
        restart();
        // A partial record is made by writing one record more than wanted and cutting the bytes
        // afterwards. For 2 records and 100 bytes, three records of 217 are cut from 651 to 534
        // bytes, so the tail is the true beginning of a third record.
        std::string bytes = numbered_file(c.whole_records + (c.extra_bytes ? 1 : 0));
        bytes.resize(static_cast<size_t>(c.whole_records * PRINTER_RECORD_SIZE + c.extra_bytes));
        write_file("MARVELUX.PTR", bytes);
        ASSERT_TRUE(start());
        EXPECT_EQ(printers.count, c.count) << c.whole_records << " records and " << c.extra_bytes << " bytes";
        EXPECT_EQ(doc().settings[SET_PRINTER].maximum, c.count - 1);
        EXPECT_STREQ(printers.choices.names[0], c.first_name);
        // The short tail touched no slot.
        EXPECT_EQ(printers.defs[c.count].name[0], 0) << c.whole_records << " records";
    }
}

TEST_F(PrinterDefsTest, StringsWithoutTheirZeroEndAtTheirFieldsEnd) {
    uint8_t record[PRINTER_RECORD_SIZE];
    // Every field filled with its own letter and no zero anywhere.
    struct field {
        int offset, size;
        char letter;
    };
    // These sizes add up to the record's 217 bytes, so no byte stays unset and no zero is left by
    // chance to end a string.
    const field fields[] = {{PTR_NAME, 21, 'N'},  {PTR_RESET, 16, 'R'}, {PTR_INIT, 31, 'I'},
                            {PTR_GRAPHICS, 16, 'G'}, {PTR_GRAPHICS_END, 16, 'E'}, {PTR_SPARE, 64, 'S'},
                            {PTR_PASS, 16, 'P'}, {PTR_FEED, 16, 'F'}, {PTR_WORD1, 4, '\xFF'},
                            {PTR_DOUBLED, 1, '\xFE'}, {PTR_TYPE, 1, 'Q'}, {PTR_FONT, 15, 'T'}};
    for (const field& f : fields) std::memset(record + f.offset, f.letter, static_cast<size_t>(f.size));
    printer_def def;
    decode_printer_def(record, &def);
    // The name gives up the last of its 21 bytes to the closing zero, as the font does with its
    // 15. The sequences keep their full field size, so their members need room for one zero more.
    EXPECT_EQ(std::string(def.name), std::string(20, 'N'));
    EXPECT_EQ(std::string(def.reset_seq), std::string(16, 'R'));
    EXPECT_EQ(std::string(def.init_seq), std::string(31, 'I'));
    EXPECT_EQ(std::string(def.graphics_seq), std::string(16, 'G'));
    EXPECT_EQ(std::string(def.graphics_end_seq), std::string(16, 'E'));
    // The 64 spare bytes are divided into sequences of 16 each; none may run on into the next.
    for (int i = 0; i < PRINTER_SPARE_SEQS; ++i) EXPECT_EQ(std::string(def.spare_seq[i]), std::string(16, 'S'));
    EXPECT_EQ(std::string(def.pass_seq), std::string(16, 'P'));
    EXPECT_EQ(std::string(def.feed_seq), std::string(16, 'F'));
    EXPECT_EQ(std::string(def.font_file), std::string(14, 'T'));  // the record ends after the font's 14 bytes
    // With all bits of the two words set, each number shows the width of its bit field: five bits
    // give 31 and four bits give 15.
    EXPECT_EQ(def.pitch, 31);
    EXPECT_EQ(def.dots_per_char, 31);
    EXPECT_EQ(def.lines_per_inch, 31);
    EXPECT_EQ(def.nonprint_long, 15);
    EXPECT_EQ(def.nonprint_short, 15);
    EXPECT_EQ(def.doubled_byte, 0xFE);
    EXPECT_EQ(def.printer_type, 'Q');
}

// The 484 bytes are two whole records and a tail of 50 that is ignored. As there is no zero in the
// file, strlen can stop at 20 and 14 only because decoding ended the strings itself.
TEST_F(PrinterDefsTest, AFileOfMalformedRecordsLoadsWithoutReadingPastThem) {
    std::string bytes(2 * PRINTER_RECORD_SIZE + 50, '\xFF');
    write_file("MARVELUX.PTR", bytes);
    ASSERT_TRUE(start());
    EXPECT_EQ(printers.count, 2);
    EXPECT_EQ(std::strlen(printers.choices.names[0]), 20u);
    EXPECT_EQ(std::strlen(printers.defs[1].font_file), 14u);
    EXPECT_EQ(doc().settings[SET_PRINTER].maximum, 1);
}

TEST_F(PrinterDefsTest, TheFieldsSitWhereTheRecordLayoutPutsThem) {
    printer_def def = make_def("Laser", 'E', 12, 8);
    // The numbers set here all differ, so two exchanged fields would be noticed. Pitch 12 and 10
    // dots make 24576 + 80 = 0x6050, stored low byte first as 0x50, 0x60.
    def.dots_per_char = 10;
    def.nonprint_long = 9;
    def.nonprint_short = 5;
    def.doubled_byte = 3;
    // The literal is split because E is a hexadecimal digit and would otherwise be taken into the
    // escape.
    std::strcpy(def.reset_seq, "\x1B" "E");
    std::strcpy(def.init_seq, "init");
    std::strcpy(def.graphics_seq, "gr");
    std::strcpy(def.graphics_end_seq, "ge");
    std::strcpy(def.pass_seq, "pa");
    std::strcpy(def.feed_seq, "fe");
    std::strcpy(def.font_file, "LINE?.SFT");
    const std::string r = definition_record(def);
    ASSERT_EQ(r.size(), 217u);
    // The length is given so that the string includes the zero; from a plain literal it would end
    // before it, and the end of the field's text would go unchecked.
    EXPECT_EQ(r.substr(0, 6), std::string("Laser\0", 6));
    EXPECT_EQ(r.substr(21, 3), std::string("\x1B" "E\0", 3));
    EXPECT_EQ(r.substr(37, 5), std::string("init\0", 5));
    EXPECT_EQ(r.substr(68, 3), std::string("gr\0", 3));
    EXPECT_EQ(r.substr(84, 3), std::string("ge\0", 3));
    EXPECT_EQ(r.substr(164, 3), std::string("pa\0", 3));
    EXPECT_EQ(r.substr(180, 3), std::string("fe\0", 3));
    // Word 1: pitch in bits 11-15, dots per character in bits 3-7.
    EXPECT_EQ(static_cast<uint8_t>(r[196]) | static_cast<uint8_t>(r[197]) << 8, (12 << 11) | (10 << 3));
    // Word 2: lines per inch in bits 11-15, long side in 7-10, short side in 3-6.
    EXPECT_EQ(static_cast<uint8_t>(r[198]) | static_cast<uint8_t>(r[199]) << 8, (8 << 11) | (9 << 7) | (5 << 3));
    EXPECT_EQ(r[200], 3);
    EXPECT_EQ(r[201], 'E');
    EXPECT_EQ(r.substr(202, 10), std::string("LINE?.SFT\0", 10));
    printer_def back;
    // Decoding the same bytes again shows that writer and reader agree on the layout, not only
    // that the writer follows it.
    decode_printer_def(reinterpret_cast<const uint8_t*>(r.data()), &back);
    EXPECT_STREQ(back.font_file, "LINE?.SFT");
    EXPECT_EQ(back.nonprint_long, 9);
    EXPECT_EQ(back.nonprint_short, 5);
    EXPECT_EQ(back.dots_per_char, 10);
}

TEST_F(PrinterDefsTest, ASettingBeyondTheLoadedPrintersPrintsWithTheFirst) {
    write_file("MARVELUX.PTR", numbered_file(3));
    ASSERT_TRUE(start());
    // Three printers allow 0 to 2. current_printer must check the value itself, since a chart can
    // bring one from elsewhere.
    doc().settings[SET_PRINTER].value = 5;  // a chart saved with a longer definition file
    EXPECT_STREQ(current_printer(doc())->name, "Printer 1");
    // The lower bound matters too: used as an index, -1 would point before the table.
    doc().settings[SET_PRINTER].value = -1;
    EXPECT_STREQ(current_printer(doc())->name, "Printer 1");
}

}  // namespace
