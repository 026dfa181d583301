// The readable sources of the help, tutorial and printer-information texts
// (data-src/*.txt, UTF-8, notation described at the head of each source) and
// their conversion into the text files the program reads: code page 437,
// topics separated by VT, SUB at the end, CR LF after every line.
// Also reads such a file back, topic by topic, by the program's reading rules,
// so that the shipped files can be checked.
#pragma once
#include <string>
#include <vector>

enum {
    HELP_FILE_PARAMS = 6,       // numeric parameters a topic can carry
    HELP_TOPIC_BUFFER = 1498,   // bytes the reader collects of one topic at most
};

// Converts a source into the bytes of its text file. Returns 1, or 0 with a
// message naming the source line in *error. highest_topic is the largest
// topic number the file may hold (0: no limit).
int convert_help_source(const std::string& source, int highest_topic, std::string* bytes, std::string* error);

// One topic as the program reads it.
struct help_topic {
    std::vector<std::string> lines;  // the characters of each line (code page 437), highlight marks left out
    std::vector<std::string> marks;  // per line: 'h' under a highlighted character, ' ' elsewhere
    int params[HELP_FILE_PARAMS];
    int param_groups;                // ^S groups met
    int buffer_bytes;                // bytes the reader collects: characters, line feeds, 2 more per highlight
};

// Splits a text file at its VT bytes (up to the SUB, as the index builder
// does) and reads each topic; topic k is element k - 1.
std::vector<help_topic> read_help_file(const std::string& bytes);

// The visible width of a topic: its longest line; and its height in rows (a
// line feed at the very end opens no row).
int topic_width(const help_topic& topic);
int topic_height(const help_topic& topic);
// 1 if the topic shows anything but blanks.
int topic_has_text(const help_topic& topic);
