// The command table against lists written out by hand: the menus as laid
// out, the help's topic of every key, the keys a line mode lets through and
// the keys that keep a run of typing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/key_codes.h"
#include "shell/dispatch.h"
#include "shell/program.h"
#include "support/harness.h"
#include "support/picture.h"
#include "ui/command_list.h"
#include "ui/editor.h"
#include "ui/help_text.h"
#include "ui/help_topics.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/windows.h"

namespace {

// Compares the command table, the key lookups and the menus with lists typed in by hand, so a
// change to the table has to be made here as well. The plain tests put ranges of key codes through
// the lookup functions. Those on CommandTableProgram start the program once, then load a new key
// script for each case and look at the screen or the editor state it leaves. Key codes in the
// table are positive, while scripts and menu results give extended keys as their negatives, so
// signs are turned where the two meet.
TEST(CommandTable, NoTwoRowsShareAKey) {
    std::set<int> seen;
    for (const command_info& c : command_list()) EXPECT_TRUE(seen.insert(c.code).second) << c.name;
}

// Keys the main loop takes before the dispatcher, kept for their help topics.
TEST(CommandTable, EveryRowRunsACommandButTheMainLoopsOwnKeys) {
    const std::set<int> own = {SC_F1, KEY_BACKSPACE_PC, KEY_SPACE};
    // The comparison works both ways: a row without a command must be one of these three keys, and
    // a row for one of them must have no command.
    for (const command_info& c : command_list()) EXPECT_EQ(c.run == nullptr, own.count(c.code) == 1) << c.name;
}

TEST(CommandTable, ALineModeLetsThroughItsKeysOnly) {
    const std::set<int> allowed = {KEY_TAB,     SC_UP,  SC_RIGHT, SC_DOWN,     SC_LEFT,    KEY_ESC,   KEY_ENTER,
                                   SC_INS,      SC_DEL, SC_F1,    SC_SHIFT_F1, SC_CTRL_F1, SC_ALT_F1, SC_F4,
                                   SC_SHIFT_F4, SC_F6,  SC_F8,    SC_SHIFT_F8, SC_SHIFT_F9};
    // Codes not in the set are tried too, from -1 up to 0x1FF, so a key let through by mistake
    // fails. The count in a set is 0 or 1, and the function must return just that.
    for (int code = -1; code < 0x200; ++code)
        EXPECT_EQ(allowed_in_line_mode(code), static_cast<int>(allowed.count(code))) << std::hex << code;
}

// A positive key code, as the command table holds it, and the number of its help topic.
struct key_topic_case {
    int code;
    int topic;
};

// Every key the on-screen help explains; any other key shows the first page.
const key_topic_case key_topics[] = {
    {KEY_BACKSPACE_PC, TOPIC_BACKSPACE},
    {KEY_TAB, TOPIC_TAB},
    {KEY_SPACE, TOPIC_TYPING},
    {SC_F1, TOPIC_MAIN_MENU},
    {SC_F2, TOPIC_DRAW_BOX},
    {SC_F3, TOPIC_JUSTIFY},
    {SC_F4, TOPIC_JOIN_LINES},
    {SC_F5, TOPIC_MOVE_BOX_OR_GROUP},
    {SC_F6, TOPIC_SHOOT},
    {SC_F7, TOPIC_MAKE_PRETTY},
    {SC_F8, TOPIC_LINE_TYPE},
    {SC_F9, TOPIC_PRINT},
    {SC_F10, TOPIC_SAVE_CHART},
    {SC_HOME, TOPIC_CURSOR_HOME},
    {SC_UP, TOPIC_CURSOR_KEYS},
    {SC_PGUP, TOPIC_CURSOR_KEYS},
    {SC_LEFT, TOPIC_CURSOR_KEYS},
    {SC_RIGHT, TOPIC_CURSOR_KEYS},
    {SC_DOWN, TOPIC_CURSOR_KEYS},
    {SC_PGDN, TOPIC_CURSOR_KEYS},
    {SC_CTRL_LEFT, TOPIC_CURSOR_KEYS},
    {SC_CTRL_RIGHT, TOPIC_CURSOR_KEYS},
    {SC_INS, TOPIC_DRAW_LINE},
    {SC_DEL, TOPIC_ERASE_LINE},
    {SC_SHIFT_F2, TOPIC_ERASE_BOX},
    {SC_SHIFT_F3, TOPIC_SYMBOLS},
    {SC_SHIFT_F4, TOPIC_UNJOIN},
    {SC_SHIFT_F5, TOPIC_MOVE_CHART},
    {SC_CTRL_F5, TOPIC_MOVE_JOINED},
    {SC_SHIFT_F7, TOPIC_LAY_OUT_AFRESH},
    {SC_SHIFT_F8, TOPIC_BOX_LINE_TYPE},
    {SC_SHIFT_F9, TOPIC_PRINTER_INFO},
    {SC_SHIFT_F10, TOPIC_GET_CHART},
    {SC_CTRL_F1, TOPIC_TUTORIAL},
    {SC_CTRL_F2, TOPIC_ERASE_BOX_AND_TEXT},
    {SC_CTRL_F3, TOPIC_SYMBOLS},
    {SC_CTRL_F8, TOPIC_BOX_SIZE_TOGGLE},
    {SC_UNDO, TOPIC_UNDO},
    {SC_REDO, TOPIC_REDO},
    {SC_CTRL_F10, TOPIC_DISK_MENU},
    {SC_ALT_F1, TOPIC_NOVICE_TOGGLE},
    {SC_ALT_F2, TOPIC_ERASE_GROUP},
    {SC_ALT_F8, TOPIC_CHANGE_SETTINGS},
    {SC_CTRL_HOME, TOPIC_CLEAR},
    {SC_MARK, TOPIC_MARK_RECTANGLE},
    {SC_COPY, TOPIC_COPY_AND_CUT},
    {SC_CUT, TOPIC_COPY_AND_CUT},
    {SC_PASTE_CELLS, TOPIC_PASTE_CELLS},
    {SC_FIND, TOPIC_FIND},
    {SC_FIND_AGAIN, TOPIC_FIND},
};

TEST(CommandTable, EveryKeyHasItsHelpTopic) {
    for (int code = 0; code < 0x200; ++code) {
        int expected = TOPIC_HELP_FIRST_PAGE;
        for (const key_topic_case& c : key_topics)
            if (c.code == code) expected = c.topic;
        EXPECT_EQ(key_topic(code), expected) << std::hex << code;
        if (code < FIRST_MESSAGE) {
            EXPECT_EQ(topic_of(code), expected) << std::hex << code;
        }
    }
}

// Topics "Topic 1" .. "Topic N", every topic of the help, so the page
// shown names its topic.
std::string numbered_help() {
    std::string bytes;
    for (int k = 1; k <= HELP_TOPICS; ++k) bytes += (k > 1 ? "\x0B" : "") + ("Topic " + std::to_string(k) + "\r\n");
    return bytes + '\x1A';
}

class CommandTableProgram : public ProgramTest {
protected:
    // The keys from here on are these alone.
    void only_keys(std::initializer_list<int> pressed) {
        platform.headless.keys.count = platform.headless.keys.next = platform.headless.keys.ended = 0;
        keys(pressed);
    }
};

TEST_F(CommandTableProgram, TheHelpShowsEachKeysTopic) {
    write_file("M!HELP.TXT", numbered_help());
    ASSERT_TRUE(start());
    for (const key_topic_case& c : key_topics) {
        // Typing keys reach the help as themselves, extended keys as minus their scan code.
        const int key = c.code == KEY_BACKSPACE_PC || c.code == KEY_TAB || c.code == KEY_SPACE ? c.code : -c.code;
        only_keys({-SC_SHIFT_F1, key});
        loop();
        std::string page = "Topic " + std::to_string(c.topic);
        page.resize(9, ' ');
        EXPECT_EQ(screen_row(3, 2, 10, screen_at_end()), page) << std::hex << c.code;
    }
}

// The label holds its padding and key name exactly as drawn, filling the menu's width from left to
// right.
struct menu_entry {
    const char* label;
    int key;  // what choosing it returns; 0 for a submenu opener
};

// Where a menu's labels lie on the screen. label_row is the row of the first one, and left and
// right are both included: 17 to 36 takes labels of 20 characters.
struct menu_layout {
    int opener;  // the main menu's letter for a submenu, 0 for the main menu
    int label_row, left, right;
    std::vector<menu_entry> entries;
};

const menu_layout menus[] = {
    {0,
     6,
     17,
     36,
     {{"Help                ", 0},
      {"Lines               ", 0},
      {"Boxes               ", 0},
      {"Disk                ", 0},
      {"Edit                ", 0},
      {"Justify text      F3", -SC_F3},
      {"Make Pretty       F7", -SC_F7},
      {"Draw afresh Shift-F7", -SC_SHIFT_F7},
      {"Print             F9", -SC_F9},
      {"Clear      Ctrl-Home", -SC_CTRL_HOME}}},
    {'H',
     8,
     26,
     51,
     {{"On-screen help    Shift-F1", -SC_SHIFT_F1},
      {"Tutorial           Ctrl-F1", -SC_CTRL_F1},
      {"Expert/Novice help  Alt-F1", -SC_ALT_F1},
      {"Printer info.     Shift-F9", -SC_SHIFT_F9}}},
    {'L',
     9,
     26,
     51,
     {{"Draw line       Insert key", -SC_INS},
      {"Erase line      Delete key", -SC_DEL},
      {"Shoot or unshoot        F6", -SC_F6},
      {"Join lines              F4", -SC_F4},
      {"Un-join lines     Shift-F4", -SC_SHIFT_F4},
      {"Change line type        F8", -SC_F8}}},
    {'B',
     10,
     26,
     51,
     {{"Draw box                F2", -SC_F2},
      {"Erase box         Shift-F2", -SC_SHIFT_F2},
      {"Erase box & text   Ctrl-F2", -SC_CTRL_F2},
      {"Erase group         Alt-F2", -SC_ALT_F2},
      {"Move box or group       F5", -SC_F5},
      {"Move, lines joined Ctrl-F5", -SC_CTRL_F5},
      {"Move entire chart Shift-F5", -SC_SHIFT_F5},
      {"Change type       Shift-F8", -SC_SHIFT_F8},
      {"Change fixed/var   Ctrl-F8", -SC_CTRL_F8},
      {"Change settings     Alt-F8", -SC_ALT_F8}}},
    {'D',
     11,
     26,
     51,
     {{"Save chart             F10", -SC_F10},
      {"Get chart        Shift-F10", -SC_SHIFT_F10},
      {"Other features    Ctrl-F10", -SC_CTRL_F10}}},
    {'E',
     12,
     26,
     51,
     {{"Mark rectangle  Ctrl-Space", -SC_MARK},
      {"Copy rectangle      Ctrl-C", -SC_COPY},
      {"Cut rectangle       Ctrl-X", -SC_CUT},
      {"Paste rectangle     Ctrl-V", -SC_PASTE_CELLS},
      {"Find text           Ctrl-S", -SC_FIND},
      {"Find again          Ctrl-G", -SC_FIND_AGAIN}}},
};

TEST_F(CommandTableProgram, TheMenusShowTheirItemsAndEachRunsItsCommand) {
    ASSERT_TRUE(start());
    int command_items = 0;
    for (const menu_layout& m : menus) {
        if (m.opener)
            only_keys({m.opener});
        else
            only_keys({});
        run_menu(main_menu, &ed.menu_window, &ed.submenu_window);
        const int count = static_cast<int>(m.entries.size());
        for (int i = 0; i < count; ++i) {
            const menu_entry& e = m.entries[i];
            EXPECT_EQ(screen_row(m.label_row + i, m.left, m.right, screen_at_end()), e.label);
            if (!e.key) continue;
            ++command_items;
            // Down to the item, then Enter.
            platform.headless.keys.count = platform.headless.keys.next = platform.headless.keys.ended = 0;
            if (m.opener) keys({m.opener});
            for (int d = 0; d < i; ++d) script("Down");
            script("Enter");
            EXPECT_EQ(run_menu(main_menu, &ed.menu_window, &ed.submenu_window), e.key) << e.label;
            const command_info* command = find_command(-e.key);
            ASSERT_NE(command, nullptr) << e.label;
            EXPECT_NE(command->run, nullptr) << e.label;
        }
        // One blank row under the last item, then the menu's bottom border: no item more.
        EXPECT_EQ(screen_row(m.label_row + count + 1, m.left, m.left, screen_at_end()), "▓") << m.opener;
    }
    int rows_in_menus = 0;
    for (const command_info& c : command_list()) rows_in_menus += c.menu != NOT_IN_MENU;
    EXPECT_EQ(command_items, rows_in_menus);
}

// keeps_typing is the value ed.typing_run must have after the key: 1 if the run goes on, 0 if the
// key ended it.
struct typing_case {
    int key;
    int keeps_typing;
};

TEST_F(CommandTableProgram, LookingAtHelpKeepsARunOfTyping) {
    ASSERT_TRUE(start());
    const typing_case cases[] = {
        {-SC_SHIFT_F1, 1}, {-SC_CTRL_F1, 1}, {-SC_SHIFT_F9, 1}, {-SC_ALT_F1, 0},
        {-SC_HOME, 0},     {-SC_F3, 0},      {-SC_SHIFT_F3, 0}, {-SC_CTRL_F8, 0},
    };
    for (const typing_case& c : cases) {
        only_keys({'a', c.key});
        loop();
        EXPECT_EQ(ed.typing_run, c.keeps_typing) << std::hex << -c.key;
    }
}

}  // namespace
