// The help, tutorial and printer-information text files: numbered topics
// separated by VT bytes, with an index file of topic offsets for each.
#pragma once
#include <cstdint>
#include <cstdio>

#include "platform/held_file.h"

struct text_window;

enum { HELP_TOPICS = 115, TUTORIAL_TOPICS = 60, PRINTER_TOPICS = 80, TOPIC_TEXT_SIZE = 1501, TOPIC_PARAMS = 6 };

// The open files, their indexes and the topic buffer are the editor's
// (editor.h).

// Open a text file for reading where it is (platform/shipped_files.h: the
// user's own in the chart folder, else the shipped one of the data folder),
// trying five times. Returns the folder it was found in, nullptr when
// neither has it; *where stays null then, or when it cannot be read. A
// missing file is never made, and the one-topic placeholder earlier versions
// made in the chart folder ("No help available.") is passed over for the
// shipped text.
const char* open_text_file(const char* name, held_file& where);
// Read the index, or rebuild it when its stamp differs from the text file's
// date and time. 1 loaded or rebuilt, 0 the index file could not be opened.
// The text and its index are files of the chart folder.
int load_index(int32_t* index, int highest, FILE* file, const char* text_name, const char* index_name);
// The same for a text of text_folder: its index is beside it, or, for a
// shipped text whose folder takes none, in the cache folder. An index that
// is up to date is read from whichever holds one; a new one is written into
// the first that takes it.
int load_index_in(int32_t* index, int highest, FILE* file, const char* text_folder, const char* text_name,
                  const char* index_name);
// The offsets of an index file open at its start: the stamp line is passed
// over, then line k gives index[k] for k = 2 .. highest (0 for a line that is
// no number from 1 to INT32_MAX); a missing line leaves its entry as it was.
// The file stays open.
void read_index_file(FILE* f, int32_t* index, int highest);
// Where help topic `topic` starts: its help_index entry; 0 (topic 1) for a
// number outside the index, as for a topic the file does not have.
int32_t help_topic_offset(int topic);
// Read the topic at offset into buffer and show it in the window (null
// window: read only). Returns parameter 0 (0 also when the offset cannot be
// reached); params receives the six parameters.
int show_topic(int32_t offset, char* buffer, int params[TOPIC_PARAMS], FILE* file, text_window* window);
