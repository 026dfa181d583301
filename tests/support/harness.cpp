// The headless harness: see harness.h.
#include "support/harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "chart/chart.h"
#include "chart/settings.h"
#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/shipped_files.h"
#include "platform/text_screen.h"
#include "shell/program.h"
#include "support/key_script.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/help_text.h"
#include "ui/view.h"
#include "ui/windows.h"

// Sets up a program with a scripted keyboard and recorded tones on temporary folders, and gives
// tests the means to drive it and look at the result. SetUp makes the folders and resets the
// program; a test then queues keys, which start() and main_loop() consume, and reads tones, files
// or the grid afterwards. The state lives in the globals platform and ed, so each test has to pass
// through SetUp and TearDown. ChartTest adds a start-up done in advance and helpers that work in
// chart coordinates.
void ProgramTest::SetUp() {
    // mkdtemp writes the final name over the X's, so the pattern must be a writable array.
    char pattern[] = "/tmp/marvelux-test-XXXXXX";
    char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    folder_ = made;
    dos_set_root(folder_.c_str());
    // The program's data folder, apart from the chart folder, with a text of
    // one topic for each of the three texts and no printer definitions; the
    // cache folder beside it.
    char data_pattern[] = "/tmp/marvelux-data-XXXXXX";
    made = mkdtemp(data_pattern);
    ASSERT_NE(made, nullptr);
    data_folder_ = made;
    for (const char* name : {"M!HELP.TXT", "M!TUTOR.TXT", "M!PRTR.TXT"}) {
        std::ofstream out(data_folder_ + "/" + name, std::ios::binary);
        out << "The " << name << " of the tests.\r\n\x1A";
    }
    shipped_set_folders(data_folder_.c_str(), (data_folder_ + "/cache").c_str());
    headless_install();
    text_screen_reset(3);
    program_reset();
}

// Repeats the resets of SetUp but leaves both folders alone, so files written by the first run are
// there for the second.
void ProgramTest::restart() {
    headless_install();
    text_screen_reset(3);
    program_reset();
}

// GoogleTest also calls this after a fatal failure in SetUp, when a folder name can still be
// empty; with the error_code, remove_all reports a failed removal without throwing.
void ProgramTest::TearDown() {
    program_reset();
    grid_release(ed.doc);
    dos_set_root(".");
    shipped_set_folders("", "");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    std::filesystem::remove_all(data_folder_, ignored);
}

void ProgramTest::keys(std::initializer_list<int> codes) {
    for (int code : codes) headless_push_key(code);
}

void ProgramTest::text(const char* typed) { headless_push_text(typed); }

void ProgramTest::script(const std::string& keys) {
    for (int code : key_script(keys)) headless_push_key(code);
}

int ProgramTest::start(int argc, grid_allocator allocate) {
    static char name[] = "marvelux";
    static char arg[] = "bw";
    // argc decides how much of this the program is told of: 1 is the name alone, 2 adds bw.
    char* argv[] = {name, arg, nullptr};
    // The key that dismisses the welcome page goes before any scripted key.
    headless_keyboard& kb = platform.headless.keys;
    // The waiting keys move up one place, from the last down so that none is overwritten. With
    // next 0 and count 2, keys 1 and 0 go to 2 and 1, the space goes to 0 and count becomes 3.
    for (int i = kb.count; i > kb.next; --i) kb.keys[i] = kb.keys[i - 1];
    kb.keys[kb.next] = {' ', 0};
    ++kb.count;
    return program_start(argc, argv, allocate);
}

void ProgramTest::loop() {
    // Unlike run(), this clears ended before entering the main loop, as keys may have been
    // scripted since start-up.
    platform.headless.keys.ended = 0;
    main_loop();
}

int ProgramTest::run(int argc, grid_allocator allocate) {
    int started = start(argc, allocate);
    // When start-up returns 0 the main loop is not entered, and keys still queued stay unread.
    if (started) main_loop();
    return started;
}

int ProgramTest::error_tones() const {
    int n = 0;
    // Only neighbouring tones make a pair: 440, 310, 440 counts once. Stopping at i + 1 keeps the
    // look ahead inside the recorded tones, and fewer than two give 0.
    for (int i = 0; i + 1 < platform.headless.sound.count; ++i)
        if (platform.headless.sound.tones[i].frequency == 440 && platform.headless.sound.tones[i].ticks == 1 &&
            platform.headless.sound.tones[i + 1].frequency == 310 && platform.headless.sound.tones[i + 1].ticks == 1)
            ++n;
    return n;
}

int ProgramTest::tones_at(int frequency) const {
    int n = 0;
    for (int i = 0; i < platform.headless.sound.count; ++i)
        if (platform.headless.sound.tones[i].frequency == frequency) ++n;
    return n;
}

// The recorded entries stay in place, but both counters stop at count and so no longer see them.
void ProgramTest::clear_tones() { platform.headless.sound.count = 0; }

void ProgramTest::write_file(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file_path(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ProgramTest::read_file(const std::string& name) const {
    // Binary mode keeps CR, LF and SUB bytes as they are. A file that cannot be opened reads as an
    // empty string, the same as an empty file.
    std::ifstream in(file_path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ProgramTest::use_shipped(const std::string& name) const {
    // This form of copy_file throws when the copy fails, so a missing shipped file fails the test
    // at this point.
    std::filesystem::copy_file(std::string(MARVELUX_SOURCE_DIR) + "/data/" + name, file_path(name),
                               std::filesystem::copy_options::overwrite_existing);
}

std::string topics_file(std::initializer_list<std::string> topics) {
    std::string bytes;
    for (const std::string& t : topics) {
        // The address test tells the first topic from later ones even while bytes is empty: an
        // empty first topic followed by B gives VT, B, SUB, so B stays topic 2.
        if (!bytes.empty() || &t != topics.begin()) bytes += '\x0B';
        bytes += t;
    }
    bytes += '\x1A';
    return bytes;
}

std::string numbered_topics_file() {
    std::string bytes;
    for (int k = 1; k <= HELP_TOPICS; ++k) bytes += (k > 1 ? "\x0B" : "") + std::string("Topic ") + std::to_string(k);
    return bytes + "\x1A";
}

void ChartTest::SetUp() {
    ProgramTest::SetUp();
    ASSERT_TRUE(start());
    novice_mode(ed.doc) = 0;
    // Tones sounded during start-up are dropped, so a test counts only its own.
    clear_tones();
}

void ChartTest::at(int row, int col) {
    // place_cursor is given a position inside the window, while the editor keeps the chart cell:
    // with view_row 3, chart row 5 is window row 2. Both are set here so that they agree, and the
    // view is not scrolled.
    place_cursor(1, row - ed.view_row, col - ed.view_col, &ed.chart_window);
    ed.cursor_row = row;
    ed.cursor_col = col;
}

std::string window_differs_from_grid() {
    for (int r = 0; r < wk_height(&ed.chart_window); ++r)
        for (int c = 0; c < wk_width(&ed.chart_window); ++c) {
            const int row = ed.view_row + r, col = ed.view_col + c;
            // The window can reach past the end of the chart, where there is no grid cell to
            // compare. Rows and columns count from 1, so the last ones are still checked.
            if (row > ed.doc.rows || col > ed.doc.cols) continue;
            // Only characters are compared; a difference in colour alone is not reported.
            if (platform.screen.cells[ed.chart_window.top + r][ed.chart_window.left + c].ch != *ed.doc.cell(row, col))
                return std::to_string(r) + "," + std::to_string(c);
        }
    return "";
}

std::string ChartTest::chart(int top, int left, int bottom, int right) {
    // The window is drawn from the grid and must never fall behind it.
    EXPECT_EQ(window_differs_from_grid(), "");
    // Newlines at the end are cut, so an expected picture is written without one after its last
    // row.
    std::string picture = grid_picture(top, left, bottom, right);
    while (!picture.empty() && picture.back() == '\n') picture.pop_back();
    return picture;
}

void ChartTest::repeat(int key, int n) {
    for (int i = 0; i < n; ++i) keys({key});
}
