// What the readers of the printer definition file (MARVELUX.PTR) and of the
// help index files (*.NDX) promise whatever bytes those files hold. The fuzz
// targets check it after each run and the corpus test of the normal test
// build on every corpus file; inline, so that both take it without another
// library. "" when every promise held, otherwise what broke.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/reader_checks.h"
#include "print/page_layout.h"
#include "print/print_settings.h"
#include "print/printer_defs.h"
#include "ui/help_text.h"

namespace file_table_checks {

// Bytes as a stream; an empty input still gives one, at its end at once.
inline FILE* open_bytes(const uint8_t* data, size_t size) {
    static const uint8_t nothing[1] = {0};
    if (size == 0) {
        FILE* f = fmemopen(const_cast<uint8_t*>(nothing), 1, "rb");
        if (f) std::fgetc(f);
        return f;
    }
    return fmemopen(const_cast<uint8_t*>(data), size, "rb");
}

// A string of the definition against its field in the record: at most size
// characters, terminated inside its array, and the field's bytes up to its
// zero (or all of them).
inline std::string field_broken(const char* what, const char* text, size_t array_size, const uint8_t* field,
                                size_t size) {
    const void* end = std::memchr(text, 0, array_size);
    if (!end) return std::string(what) + " is not terminated inside its array";
    size_t n = static_cast<size_t>(static_cast<const char*>(end) - text);
    if (n > size) return std::string(what) + " runs past its field";
    if (std::memcmp(text, field, n) != 0) return std::string(what) + " differs from its field";
    if (n < size && field[n] != 0) return std::string(what) + " ends before its field's zero";
    return "";
}

inline std::string definition_broken(const printer_def& def, const uint8_t* record) {
    struct field {
        const char* what;
        const char* text;
        size_t array_size;
        int offset;
        int size;
    };
    const field fields[] = {
        {"name", def.name, sizeof def.name, PTR_NAME, PRINTER_NAME_SIZE - 1},
        {"reset", def.reset_seq, sizeof def.reset_seq, PTR_RESET, PRINTER_SEQ_SIZE},
        {"init", def.init_seq, sizeof def.init_seq, PTR_INIT, PRINTER_INIT_SIZE},
        {"graphics", def.graphics_seq, sizeof def.graphics_seq, PTR_GRAPHICS, PRINTER_SEQ_SIZE},
        {"graphics end", def.graphics_end_seq, sizeof def.graphics_end_seq, PTR_GRAPHICS_END, PRINTER_SEQ_SIZE},
        {"spare 1", def.spare_seq[0], sizeof def.spare_seq[0], PTR_SPARE, PRINTER_SEQ_SIZE},
        {"spare 2", def.spare_seq[1], sizeof def.spare_seq[1], static_cast<int>(PTR_SPARE) + PRINTER_SEQ_SIZE, PRINTER_SEQ_SIZE},
        {"spare 3", def.spare_seq[2], sizeof def.spare_seq[2], static_cast<int>(PTR_SPARE) + 2 * PRINTER_SEQ_SIZE, PRINTER_SEQ_SIZE},
        {"spare 4", def.spare_seq[3], sizeof def.spare_seq[3], static_cast<int>(PTR_SPARE) + 3 * PRINTER_SEQ_SIZE, PRINTER_SEQ_SIZE},
        {"pass", def.pass_seq, sizeof def.pass_seq, PTR_PASS, PRINTER_SEQ_SIZE},
        {"feed", def.feed_seq, sizeof def.feed_seq, PTR_FEED, PRINTER_SEQ_SIZE},
        {"font file", def.font_file, sizeof def.font_file, PTR_FONT, PRINTER_FONT_SIZE},
    };
    for (const field& f : fields) {
        std::string broken =
            field_broken(f.what, f.text, f.array_size, record + f.offset, static_cast<size_t>(f.size));
        if (!broken.empty()) return broken;
    }
    const int word1 = record[PTR_WORD1] | (record[PTR_WORD1 + 1] << 8);
    const int word2 = record[PTR_WORD2] | (record[PTR_WORD2 + 1] << 8);
    if (def.pitch != word1 >> 11) return "the pitch is not the top five bits of its word";
    if (def.dots_per_char != ((word1 >> 3) & 0x1F)) return "the dots per character are not their five bits";
    if (def.lines_per_inch != word2 >> 11) return "the lines per inch are not the top five bits of their word";
    if (def.nonprint_long != ((word2 >> 7) & 0x0F) || def.nonprint_short != ((word2 >> 3) & 0x0F))
        return "the unprintable edges are not their four bits";
    if (def.doubled_byte != record[PTR_DOUBLED]) return "the doubled byte differs from the record";
    if (static_cast<uint8_t>(def.printer_type) != record[PTR_TYPE]) return "the printer type differs from the record";
    return "";
}

// The page plan of a definition, as printing makes it: the image stays in
// the grid and the pages cover what they are to hold.
inline std::string plan_broken(const printer_def& def) {
    page_plan p;
    plan_page(fuzz_chart(), &p, def);
    if (p.img_lines < 1 || p.img_lines > fuzz_chart().rows || p.img_cols < 1 || p.img_cols > fuzz_chart().cols)
        return "the page image is " + std::to_string(p.img_lines) + " x " + std::to_string(p.img_cols);
    if (p.pages_across < 1 || p.pages_down < 1) return "a plan of no pages";
    if (p.across && (p.tile_cols < 1 || static_cast<long>(p.pages_across) * p.tile_cols < p.need_w))
        return "the pages across do not cover the chart";
    if (p.down && (p.tile_lines < 1 || static_cast<long>(p.pages_down) * p.tile_lines < p.need_h))
        return "the pages down do not cover the chart";
    return "";
}

inline std::string plans_broken(const printer_def& def) {
    const int16_t size_setting = fuzz_chart().settings[SET_PAGE_SIZE].value;
    const int16_t multi_setting = fuzz_chart().settings[SET_MULTI_PAGE].value;
    row_span saved[GRID_MAX_ROWS + 1];
    std::memcpy(saved, fuzz_chart().spans, sizeof saved);
    std::string broken;
    for (int chart = 0; chart < 2 && broken.empty(); ++chart) {
        // No chart, then one filling the grid.
        std::memset(fuzz_chart().spans, 0, sizeof fuzz_chart().spans);
        if (chart == 1)
            for (int r = 1; r <= fuzz_chart().rows; ++r)
                fuzz_chart().spans[r] = {1, static_cast<int16_t>(fuzz_chart().cols)};
        for (int size = 0; size < PAGE_SIZES && broken.empty(); ++size)
            for (int multi = 0; multi < 2 && broken.empty(); ++multi) {
                fuzz_chart().settings[SET_PAGE_SIZE].value = static_cast<int16_t>(size);
                fuzz_chart().settings[SET_MULTI_PAGE].value = static_cast<int16_t>(multi);
                broken = plan_broken(def);
                if (!broken.empty())
                    broken += " (page size " + std::to_string(size) + (multi ? ", several pages" : "") +
                              (chart ? ", a full chart)" : ", no chart)");
            }
    }
    std::memcpy(fuzz_chart().spans, saved, sizeof saved);
    fuzz_chart().settings[SET_PAGE_SIZE].value = size_setting;
    fuzz_chart().settings[SET_MULTI_PAGE].value = multi_setting;
    return broken;
}

// Reads the bytes as the definition file; checks every record against its
// bytes, that the slots after them are untouched, and the page plan of each
// definition read. The table is left as at a start without a file.
inline std::string check_printer_defs(const uint8_t* data, size_t size) {
    fuzz_setup();
    const uint8_t UNTOUCHED = 0x5A;
    std::memset(printers.defs, UNTOUCHED, sizeof printers.defs);
    std::memset(printers.choices.names, UNTOUCHED, sizeof printers.choices.names);
    FILE* f = open_bytes(data, size);
    if (!f) return "the bytes did not open as a stream";
    const int count = read_printer_records(f);
    std::fclose(f);

    std::string broken;
    // plan_page reads only the pitch, the lines per inch and the edges: each
    // such geometry is planned once.
    std::vector<int> planned;
    size_t whole = size / PRINTER_RECORD_SIZE;
    const int expected = whole > PRINTER_DEFS_MAX ? PRINTER_DEFS_MAX : static_cast<int>(whole);
    if (count != expected)
        broken = std::to_string(count) + " records read of " + std::to_string(expected);
    for (int i = 0; i < count && i < PRINTER_DEFS_MAX && broken.empty(); ++i) {
        const uint8_t* record = data + static_cast<size_t>(i) * PRINTER_RECORD_SIZE;
        broken = definition_broken(printers.defs[i], record);
        if (broken.empty() && (!std::memchr(printers.choices.names[i], 0, PRINTER_NAME_LEN) ||
                               std::strcmp(printers.choices.names[i], printers.defs[i].name) != 0))
            broken = "its printer name is not its name";
        const printer_def& def = printers.defs[i];
        const int geometry = def.pitch | (def.lines_per_inch << 5) | (def.nonprint_long << 10) | (def.nonprint_short << 14);
        if (broken.empty() && std::find(planned.begin(), planned.end(), geometry) == planned.end()) {
            planned.push_back(geometry);
            broken = plans_broken(def);
        }
        if (!broken.empty()) broken = "record " + std::to_string(i) + ": " + broken;
    }
    for (int i = count < 0 ? 0 : count; i < PRINTER_DEFS_MAX && broken.empty(); ++i) {
        const uint8_t* def = reinterpret_cast<const uint8_t*>(&printers.defs[i]);
        for (size_t b = 0; b < sizeof(printer_def); ++b)
            if (def[b] != UNTOUCHED) {
                broken = "slot " + std::to_string(i) + " after the last record was written";
                break;
            }
        for (int b = 0; b < PRINTER_NAME_LEN && broken.empty(); ++b)
            if (static_cast<uint8_t>(printers.choices.names[i][b]) != UNTOUCHED)
                broken = "printer name " + std::to_string(i) + " after the last record was written";
    }

    std::memset(printers.defs, 0, sizeof printers.defs);
    std::memset(printers.choices.names, 0, sizeof printers.choices.names);
    builtin_printer(&printers.defs[0]);
    std::snprintf(printers.choices.names[0], PRINTER_NAME_LEN, "%s", printers.defs[0].name);
    printers.count = printers.choices.count = 1;
    return broken;
}

// The lines of the bytes as the index reader sees them: split at LF, no
// line after a last LF.
inline std::vector<std::string> index_lines(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i)
        if (i == size || data[i] == '\n') {
            if (i == size && start == size) break;
            lines.emplace_back(reinterpret_cast<const char*>(data + start), i - start);
            start = i + 1;
        }
    return lines;
}

// A few topics, for reading the topics an index points at.
inline const std::string& index_text() {
    static const std::string text =
        "Topic one\r\n\x13" "7\x13\r\nwith a parameter\x0b"
        "Topic two, \x01h\x01ighlit\x0b"
        "\x02" "a comment" "\x02\r\nTopic three\x0b"
        "\x1a";
    return text;
}

// What show_topic makes of an offset into index_text: 0 without touching
// the buffer past the text's end, else a topic ended by two zeros inside it.
inline std::string topic_broken(int32_t offset) {
    const std::string& text = index_text();
    FILE* f = open_bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (!f) return "the topic text did not open as a stream";
    static char buffer[TOPIC_TEXT_SIZE];
    std::memset(buffer, 'z', sizeof buffer);
    int params[TOPIC_PARAMS];
    const int first = show_topic(offset, buffer, params, f, nullptr);
    std::fclose(f);
    const bool outside = offset < 0 || static_cast<size_t>(offset) > text.size();
    if (outside) {
        if (first != 0) return "a topic beyond the text gave a parameter";
        for (char c : buffer)
            if (c != 'z') return "a topic beyond the text wrote the buffer";
        return "";
    }
    int end = 0;
    while (end < TOPIC_TEXT_SIZE - 1 && !(buffer[end] == 0 && buffer[end + 1] == 0)) ++end;
    if (end >= TOPIC_TEXT_SIZE - 1) return "a topic is not ended inside the buffer";
    for (int p : params)
        if (p < 0) return "a topic parameter is negative";
    return "";
}

// Reads the bytes as an index file for each of the three text files; checks
// that topics 0 and 1 and everything after the highest topic are untouched,
// that each offset is a number at the start of its own line (0 for no line),
// and reads the topic at each offset.
inline std::string check_help_index(const uint8_t* data, size_t size) {
    const std::vector<std::string> lines = index_lines(data, size);
    const int highests[] = {HELP_TOPICS, TUTORIAL_TOPICS, PRINTER_TOPICS};
    const int32_t UNTOUCHED = -7;
    for (int highest : highests) {
        int32_t index[HELP_TOPICS + 5];
        for (int k = 0; k < HELP_TOPICS + 5; ++k) index[k] = k <= highest ? 0 : UNTOUCHED;
        FILE* f = open_bytes(data, size);
        if (!f) return "the bytes did not open as a stream";
        read_index_file(f, index, highest);
        std::fclose(f);
        const std::string of = " (" + std::to_string(highest) + " topics)";
        if (index[0] != 0 || index[1] != 0) return "topic 0 or 1 was written" + of;
        for (int k = highest + 1; k < HELP_TOPICS + 5; ++k)
            if (index[k] != UNTOUCHED) return "entry " + std::to_string(k) + " past the highest topic was written" + of;
        for (int k = 2; k <= highest; ++k) {
            const std::string topic = "topic " + std::to_string(k);
            if (index[k] < 0) return topic + " has a negative offset" + of;
            if (index[k] == 0) continue;
            if (static_cast<size_t>(k) > lines.size()) return topic + " has an offset but the file no line for it" + of;
            // The number is within the 29 characters kept of its line.
            std::string kept = lines[static_cast<size_t>(k) - 1].substr(0, 29);
            if (kept.find(std::to_string(index[k])) == std::string::npos)
                return topic + " is " + std::to_string(index[k]) + ", not the number on its line" + of;
            std::string broken = topic_broken(index[k]);
            if (!broken.empty()) return topic + ": " + broken + of;
        }
    }
    return "";
}

}  // namespace file_table_checks
