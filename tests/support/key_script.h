// Keys written as a user reads them: "S-F2 <Enter> Ann" is Shift-F2, Enter,
// then A n n typed. Words are separated by blanks; a word that names a key
// (with or without angle brackets) is that key, a quoted word types what is
// between the quotes (blanks too), and any other word types its letters.
//
//   Enter Esc Tab Space Backspace C-Backspace
//   Up Down Left Right Home End PgUp PgDn Ins Del
//   C-Left C-Right C-Home C-End C-PgUp C-PgDn
//   F1..F10  S-F1..S-F10  C-F1..C-F10  A-F1..A-F10
//   C-Z (undo)  C-Y (redo)  C-2
//   C-Space (mark)  C-C (copy)  C-X (cut)  C-V (paste)  C-S (find)  C-G (find again)
//
// A key name followed by *N stands for N of that key: "Down*5".
#pragma once
#include <string>
#include <vector>

// The key codes of a script, in order; a word it cannot read throws
// std::invalid_argument naming it.
std::vector<int> key_script(const std::string& script);
