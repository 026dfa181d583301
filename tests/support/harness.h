// Runs the real program without a terminal: scripted keys, a clock that
// never sleeps, recorded tones, a temporary folder as drive C.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "chart/grid.h"
#include "platform/headless.h"
#include "support/picture.h"
#include "ui/editor.h"

// A help-format text file of the given topics (topic 1 first): VT between
// topics, SUB at the end.
std::string topics_file(std::initializer_list<std::string> topics);
// A help-format text file of every topic the help has, topic k reading "Topic k", so that
// the screen shows which topic a message box or a dialog window took.
std::string numbered_topics_file();

// The first cell where the chart window shows something other than the grid
// under it, as "row,col" of the window; empty when the window and the grid agree.
std::string window_differs_from_grid();

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The chart the tests work on: the editor's.
    static chart& doc() { return ed.doc; }
    // Pictures into and out of the editor's chart (support/picture.h); the
    // chart window is redrawn after a picture is put in.
    static void put_picture(int row, int col, const std::string& picture) { put_editor_picture(row, col, picture); }
    static std::string grid_picture(int top, int left, int bottom, int right) {
        return ::grid_picture(ed.doc, top, left, bottom, right);
    }

    // Keys the user presses, in order (ASCII or minus the scan code).
    void keys(std::initializer_list<int> codes);
    void text(const char* typed);
    // Keys as a script (support/key_script.h): "F5 Right*2 Enter".
    void script(const std::string& keys);
    // Start-up (the welcome page is dismissed with a key), then the main loop
    // until the script runs out. Returns program_start's result.
    int run(int argc = 1, grid_allocator allocate = nullptr);
    // A fresh program on the same drive folder, for a second run in a test.
    void restart();
    // Only the start-up steps, no main loop.
    int start(int argc = 1, grid_allocator allocate = nullptr);
    // The main loop alone, after start(), on the keys scripted since.
    void loop();

    // Error tones (440 Hz then 310 Hz) sounded since the last clear_tones().
    int error_tones() const;
    int tones_at(int frequency) const;
    void clear_tones();
    std::string folder() const { return folder_; }
    // The data folder of the shipped files, and the cache folder (made by
    // the program when it needs it).
    std::string data_folder() const { return data_folder_; }
    std::string cache_folder() const { return data_folder_ + "/cache"; }
    std::string file_path(const std::string& name) const { return folder_ + "/" + name; }
    // Files of the drive folder, byte for byte.
    void write_file(const std::string& name, const std::string& bytes) const;
    std::string read_file(const std::string& name) const;
    // Copy a shipped file of data/ into the drive folder.
    void use_shipped(const std::string& name) const;

private:
    std::string folder_;
    std::string data_folder_;
};

// A started program in expert mode with no tones yet, for tests that put a
// chart into the grid and work on it.
class ChartTest : public ProgramTest {
protected:
    void SetUp() override;
    // The cursor onto a chart cell in view.
    static void at(int row, int col);
    // The grid region as a picture, without the blank rows at the bottom.
    static std::string chart(int top, int left, int bottom, int right);
    void repeat(int key, int n);
};
