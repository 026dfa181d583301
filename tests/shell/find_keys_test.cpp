// Find (Ctrl-S) and Find again (Ctrl-G) through the whole program: the text
// asked for in the status lines, the cursor on the next box or piece of
// free text that holds it in any case, the view following; the tone and a
// note when nothing holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "files/org.h"
#include "files/outline.h"
#include "platform/key_codes.h"
#include "support/chart_structure.h"
#include "support/harness.h"
#include "support/picture.h"
#include "support/random_org.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/view.h"

namespace {

class FindKeysTest : public ChartTest {
protected:
    // A chart drawn elsewhere put into the editor's, the window drawn again.
    static void take_chart(const ::chart& drawn) {
        for (int r = 1; r <= std::min(drawn.rows, doc().rows); ++r)
            for (int c = 1; c <= std::min(drawn.cols, doc().cols); ++c) *doc().cell(r, c) = *drawn.cell(r, c);
        refresh_view();
    }
    // The boxes of the editor's chart as the tests' own reader finds them.
    static std::vector<found_box> boxes() {
        return read_chart_structure(picture_from_utf8(grid_picture(1, 1, doc().rows, doc().cols))).boxes;
    }
    // The box whose inside holds the cursor, -1 none (rows and columns of
    // the reader count from 0).
    static int box_at_cursor(const std::vector<found_box>& all) {
        const int r = ed.cursor_row - 1, c = ed.cursor_col - 1;
        for (size_t i = 0; i < all.size(); ++i)
            if (r > all[i].top && r < all[i].bottom && c > all[i].left && c < all[i].right) return static_cast<int>(i);
        return -1;
    }
    static bool cursor_in_view() {
        return ed.cursor_row >= ed.view_row && ed.cursor_row < ed.view_row + view_rows() &&
               ed.cursor_col >= ed.view_col && ed.cursor_col < ed.view_col + view_cols() &&
               ed.chart_window.row == ed.cursor_row - ed.view_row && ed.chart_window.col == ed.cursor_col - ed.view_col;
    }
    void find(const std::string& wanted) {
        script("C-S");
        text(wanted.c_str());
        script("Enter");
        loop();
    }
};

// Thirty people, everyone's label holding "Person": one root, five under
// it, and the other 24 under those five.
std::string thirty_people() {
    std::string outline = "Person 1 | Head\n";
    for (int manager = 2; manager <= 6; ++manager) {
        outline += "  Person " + std::to_string(manager) + " | Lead\n";
        for (int k = 7 + (manager - 2) * 5; k < 7 + (manager - 1) * 5 && k <= 30; ++k)
            outline += "    Person " + std::to_string(k) + " | Staff\n";
    }
    return outline;
}

TEST_F(FindKeysTest, FindAndFindAgainGoToEachOfThirtyPeopleInTurnAndRoundAgain) {
    ::chart drawn = ::chart::blank();
    std::string error;
    ASSERT_TRUE(outline_to_chart(thirty_people(), drawn, error)) << error;
    take_chart(drawn);
    const std::vector<found_box> all = boxes();
    ASSERT_EQ(all.size(), 30u);
    // Wider than the window, so that the view has to go along.
    int right = 0;
    for (const found_box& b : all) right = std::max(right, b.right + 1);
    ASSERT_GT(right, view_cols());
    at(1, 1);
    find("person");
    std::vector<int> visited;
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < 31; ++i) {
        if (i > 0) {
            script("C-G");
            loop();
        }
        visited.push_back(box_at_cursor(all));
        cells.emplace_back(ed.cursor_row, ed.cursor_col);
        EXPECT_TRUE(cursor_in_view()) << i;
        EXPECT_NE(visited.back(), -1) << "not in a box at " << ed.cursor_row << "," << ed.cursor_col;
    }
    // Every person once, in reading order of the words found, then the first again.
    EXPECT_EQ(std::set<int>(visited.begin(), visited.begin() + 30).size(), 30u);
    EXPECT_TRUE(std::is_sorted(cells.begin(), cells.begin() + 30));
    EXPECT_EQ(visited[30], visited[0]);
    EXPECT_EQ(cells[30], cells[0]);
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(FindKeysTest, EachPersonOfARandomOrgIsFoundByNameAndTitleInAnyCase) {
    ::chart drawn = ::chart::blank();
    std::string error;
    ASSERT_TRUE(draw_org(random_org(437, 30, 4), drawn, error)) << error;
    take_chart(drawn);
    const std::vector<found_box> all = boxes();
    ASSERT_EQ(all.size(), 30u);
    int n = 0;
    for (const found_box& b : all) {
        // "Cy 12" over "Manager", looked for as "CY 12 manager" or "cy 12 MANAGER":
        // the lines of a box are read one after the other.
        ASSERT_EQ(b.words_by_row.size(), 2u);
        std::string name = b.words_by_row[0], title = b.words_by_row[1];
        std::string& shouted = n++ % 2 ? name : title;
        for (char& ch : shouted) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        find(name + " " + title);
        const int found = box_at_cursor(all);
        ASSERT_NE(found, -1) << name;
        EXPECT_EQ(label_of(all[static_cast<size_t>(found)]), label_of(b));
        EXPECT_TRUE(cursor_in_view());
    }
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(FindKeysTest, FreeTextIsFoundTooAndTheCursorGoesToTheFirstLetterFound) {
    put_picture(3, 2,
                "┌───────┐\n"
                "│  Ann  │   Sales team\n"
                "│Manager│   of the north\n"
                "└───────┘");
    const struct {
        const char* wanted;
        int row, col;
    } cases[] = {
        {"team of", 4, 20},     // free text over two rows
        {"North", 5, 21},
        {"ann manager", 4, 5},  // a box's two lines
        {"  ann   ", 4, 5},     // blanks round the text do not count
        {"er", 5, 8},           // in Manager alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        at(1, 1);
        find(c.wanted);
        EXPECT_EQ(ed.cursor_row, c.row);
        EXPECT_EQ(ed.cursor_col, c.col);
    }
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(FindKeysTest, NothingFoundSoundsTheToneAndSaysSoUntilTheNextKey) {
    put_picture(3, 2, "┌───┐\n│Ann│\n└───┘");
    at(10, 10);
    find("bob");
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(ed.cursor_row, 10);
    EXPECT_EQ(ed.cursor_col, 10);
    const text_screen_state& s = screen_at_end();
    EXPECT_EQ(screen_row(0, 45, 65, s), " Not found:          ");
    EXPECT_EQ(screen_row(1, 45, 65, s), " bob                 ");
    // Find again looks for it again; the next key takes the note away.
    script("C-G");
    loop();
    EXPECT_EQ(error_tones(), 2);
    script("Right");
    loop();
    EXPECT_EQ(screen_row(0, 45, 65, screen_at_end()).find("Not found"), std::string::npos);
}

TEST_F(FindKeysTest, InNoviceModeNothingFoundExplainsItself) {
    use_shipped("M!HELP.TXT");
    restart();
    ASSERT_TRUE(start());
    novice_mode(doc()) = 1;
    find("bob");
    EXPECT_NE(screen_dump(screen_at_end()).find("THE TEXT IS NOT FOUND"), std::string::npos);
}

TEST_F(FindKeysTest, TheFieldKeepsTheLastTextAndEscGivesUp) {
    put_picture(3, 2, "Ann   Bob   Ann");
    at(1, 1);
    find("ann");
    EXPECT_EQ(ed.cursor_col, 2);
    // Enter alone takes the text as it was: the next Ann.
    script("C-S Enter");
    loop();
    EXPECT_EQ(ed.cursor_col, 14);
    // Esc leaves the cursor where it is, and the text as it was.
    script("C-S bob Esc");
    loop();
    EXPECT_EQ(ed.cursor_col, 14);
    EXPECT_STREQ(ed.find_text, "ann");
    script("C-G");
    loop();
    EXPECT_EQ(ed.cursor_col, 2);  // round to the first
    // The field is shown over the status lines while it is asked for.
    script("C-S");
    loop();
    EXPECT_EQ(screen_row(0, 1, 10, screen_at_end()), "Find: ann ");
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(FindKeysTest, FindAgainBeforeAnyFindAsksForTheText) {
    put_picture(3, 2, "Ann   Bob");
    at(1, 1);
    script("C-G");
    text("bob");
    script("Enter");
    loop();
    EXPECT_EQ(ed.cursor_row, 3);
    EXPECT_EQ(ed.cursor_col, 8);
}

}  // namespace
