// The files the program ships: the help, tutorial and printer-information
// texts and the printer definitions. They live in the program's data folder
// (PREFIX/share/marvelux where it is installed, data/ beside it in a build
// tree); the chart folder holds only the user's files. A file of the same
// name in the chart folder is the user's own and is read instead.
//
// The index files of the shipped texts are the program's own too: they go
// beside the texts when the data folder takes them, else into the cache
// folder ($XDG_CACHE_HOME/marvelux, or ~/.cache/marvelux), never into the
// chart folder. A text of the chart folder keeps its index beside it.
#pragma once

enum { SHIPPED_SEARCH_MAX = 4 };

// Finds the data folder: the first of the folders where the program may be
// installed that holds the help text. They are, from the folder of the
// running program, ../share/marvelux (an installed program, under any
// prefix) and data/ (a build tree), then installed_folder (where the
// program was built to be installed). Takes the cache folder from the
// environment.
void shipped_locate(const char* installed_folder);
// Both folders as given ("" for none), instead of shipped_locate.
void shipped_set_folders(const char* data_folder, const char* cache_folder);
const char* shipped_data_folder();   // "" when no folder held the shipped files
const char* shipped_cache_folder();  // "" when the environment names none

// The folders that were looked in for the data folder, for a message: the
// data folder alone once it was found, else every folder tried. Returns how
// many there are (at most SHIPPED_SEARCH_MAX).
int shipped_folders_searched(const char* folders[SHIPPED_SEARCH_MAX]);

// The folder a shipped file is read from: the chart folder when anything at
// all is under the name there (the user's own copy wins, and a FIFO or a
// link that points nowhere is not passed over for the shipped file), else
// the data folder when it has the file; nullptr when neither has it.
const char* shipped_folder_of(const char* name);

// The folders an index of a text read from text_folder may be kept in, the
// first one first: the chart folder alone for a text of the chart folder;
// else the text's own folder, then the cache folder. Returns how many.
int shipped_index_folders(const char* text_folder, const char* folders[2]);
// Makes the cache folder, and the folders above it, where they are missing
// (for the user alone). 0 when it is there.
int shipped_make_cache_folder();
