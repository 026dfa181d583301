// Laying out afresh, shown as pictures: each chart before and after, the
// shapes the tree layout draws (families of leaves on side lines, chains,
// wide families, mixed labels, box and line types kept), what is no tree
// (free text, lone boxes, a tree that cannot be read whole) kept and moved
// clear only where the drawing needs its place, and the refusals, which
// leave the chart as it was.
#include "layout/tree/afresh.h"

#include <gtest/gtest.h>

#include <string>

#include "support/chart_structure.h"
#include "support/tree_forests.h"

namespace {

// Redraws charts with lay_out_afresh and compares the whole chart, as text, with an expected
// picture. chart_of turns a raw string into cells, the call under test changes that chart in
// place, and picture_of turns the cells back into a string of the same form, so position counts as
// much as shape. A table of before and after pictures covers the drawing itself; separate tests
// cover changed settings, a chart with nothing to redraw and a chart too small for the result. The
// numbers in the enum are indexes into the chart's settings and have to match the entries the
// layout reads.
enum { BRANCH = 19, LINE_LENGTH = 14, BOX_GAP = 12 };

// A picture (a newline first, for the look of the raw strings) into a
// blank chart of rows x cols.
chart chart_of(const std::string& picture, int rows = 150, int cols = 430) {
    chart c = chart::blank(rows, cols);
    // substr(1) drops the newline that opens every raw string; an empty string would throw here.
    // The conversion leaves one byte per cell, where a box-drawing character takes three bytes in
    // UTF-8, so positions in a row are chart columns.
    const cp437_picture cells = picture_from_utf8(picture.substr(1));
    // Picture rows and columns count from 0 and chart cells from 1, hence the + 1 on both. Rows
    // may differ in length: cells past a row's end stay as blank() made them. Nothing here checks
    // the size, so a picture must fit within rows x cols.
    for (size_t r = 0; r < cells.rows.size(); ++r)
        for (size_t col = 0; col < cells.rows[r].size(); ++col)
            *c.cell(static_cast<int>(r) + 1, static_cast<int>(col) + 1) = static_cast<uint8_t>(cells.rows[r][col]);
    return c;
}

// Puts back the newline that chart_of cut off, so the result compares directly with a raw string.
// The whole chart is read, yet the expected pictures have no trailing blanks or empty rows at the
// end, so the comparison relies on chart_text leaving those out.
std::string picture_of(const chart& c) { return "\n" + chart_text(c, 1, 1, c.rows, c.cols); }

// One row of the table below. The two counts default to 0, so a case that gives only its name and
// pictures also asserts that no tree was kept and nothing was moved.
struct afresh_case {
    const char* name;
    const char* before;
    const char* after;
    // Trees left as drawn because they cannot be read whole. Kid with two parents, Mum and Dad,
    // counts as one; the lone box Solo in the same picture adds nothing.
    int kept_trees = 0;
    // Pieces shifted to make room. In the free text case the new tree reaches row 15 and crosses
    // the note on row 14, which goes to row 17 in the same column, leaving a blank row between;
    // the title and the note beside Boss stay, so the count is 1.
    int moved = 0;
};

// The pictures fix these rules: an only child hangs straight below its parent, two or more
// children that are all leaves go on a side line, and one child with children of its own puts the
// family on a bus. Boxes shrink to their labels, but a blank box keeps its size. Neighbouring
// trees are packed too: Ann's tree ends at column 10 and the Auditor box starts at column 14,
// three blank columns on.
const afresh_case cases[] = {
    {"a family of leaves hangs on a side line, others on a bus", R"(
        ┌──────────┐
        │ Director │
        └────┬─────┘
   ┌─────────┴───────────────┐
┌──┴──┐                 ┌────┴─────┐
│ Ann │                 │ Bob      │
└──┬──┘                 └────┬─────┘
   │          ┌──────────────┼─────────────────┐
┌──┴───┐   ┌──┴──┐        ┌──┴──┐           ┌──┴──┐
│ Cleo │   │ Dee │        │ Eve │           │ Fay │
└──────┘   └─────┘        └─────┘           └─────┘)",
     R"(
   ┌──────────┐
   │ Director │
   └────┬─────┘
        │
   ┌────┴────┐
   │         │
┌──┴──┐   ┌──┴──┐
│ Ann │   │ Bob │
└──┬──┘   └──┬──┘
   │         │ ┌─────┐
┌──┴───┐     ├─┤ Dee │
│ Cleo │     │ └─────┘
└──────┘     │
             │ ┌─────┐
             ├─┤ Eve │
             │ └─────┘
             │
             │ ┌─────┐
             └─┤ Fay │
               └─────┘)"},
    {"a deep narrow chain comes straight, each box under its parent's line", R"(
┌──────┐
│ Root │
└──┬───┘
   │
   └──────┐
       ┌──┴───┐
       │ Mid  │
       └─┬────┘
         │
 ┌───────┴──────┐
 │     Deep     │
 │ Third level  │
 └──┬───────────┘
    │
 ┌──┴──┐
 │ End │
 └─────┘)",
     R"(
    ┌──────┐
    │ Root │
    └──┬───┘
       │
    ┌──┴──┐
    │ Mid │
    └──┬──┘
       │
┌──────┴──────┐
│    Deep     │
│ Third level │
└──────┬──────┘
       │
    ┌──┴──┐
    │ End │
    └─────┘)"},
    {"a wide family on one bus, packed the gap apart", R"(
              ┌─────┐
              │ CEO │
              └──┬──┘
  ┌─────────┬────┴────┬──────────────────┐
┌─┴─┐     ┌─┴─┐     ┌─┴─┐              ┌─┴─┐
│ A │     │ B │     │ C │              │ D │
└─┬─┘     └─┬─┘     └─┬─┘              └─┬─┘
  │         │         │                  │
┌─┴──┐    ┌─┴──┐    ┌─┴──┐             ┌─┴──┐
│ A1 │    │ B1 │    │ C1 │             │ D1 │
└────┘    └────┘    └────┘             └────┘)",
     R"(
            ┌─────┐
            │ CEO │
            └──┬──┘
               │
  ┌────────┬───┴────┬────────┐
  │        │        │        │
┌─┴─┐    ┌─┴─┐    ┌─┴─┐    ┌─┴─┐
│ A │    │ B │    │ C │    │ D │
└─┬─┘    └─┬─┘    └─┬─┘    └─┬─┘
  │        │        │        │
┌─┴──┐   ┌─┴──┐   ┌─┴──┐   ┌─┴──┐
│ A1 │   │ B1 │   │ C1 │   │ D1 │
└────┘   └────┘   └────┘   └────┘)"},
    {"two-line and one-line labels, double and dashed boxes and lines kept", R"(
        ╔═══════════╗
        ║ Ann Smith ║
        ║ Director  ║
        ╚═════╤═════╝
   ┌──────────┴─────────┐
┌··┴··┐          ┌──────┴──┐
∙ Bob ∙          │ Cy Dunn │
└··┬··┘          │ Sales   │
   ∙             └────┬────┘
   ∙                  ║
┌··┴···┐   ╔══════════╩═══╗
∙ Ed   ∙   ║              ║
∙ Tech ∙ ┌─╨──┐       ┌───╨──┐
└······┘ │ Fi │       │ Gus  │
         └─┬──┘       └──────┘
           │
         ┌─┴──┐
         │ Hy │
         └────┘)",
     R"(
    ╔═══════════╗
    ║ Ann Smith ║
    ║ Director  ║
    ╚═════╤═════╝
          │
   ┌──────┴───────┐
   │              │
┌··┴··┐      ┌────┴────┐
∙ Bob ∙      │ Cy Dunn │
└··┬··┘      │  Sales  │
   ∙         └────╥────┘
┌··┴···┐          ║
∙  Ed  ∙     ╔════╩════╗
∙ Tech ∙     ║         ║
└······┘   ┌─╨──┐   ┌──╨──┐
           │ Fi │   │ Gus │
           └─┬──┘   └─────┘
             │
           ┌─┴──┐
           │ Hy │
           └────┘)"},
    {"free text stays where it was unless the drawing needs its place", R"(
Org of the sales team, March

      ┌──────┐
      │ Boss │            Bob left in May
      └──┬───┘
   ┌─────┴─────────────────────┐
┌──┴──┐                     ┌──┴──┐
│ Bob │                     │ Ann │
└──┬──┘                     └──┬──┘
   │                           │
┌──┴──┐                     ┌──┴──┐
│ Cy  │                     │ Di  │
└─────┘                     └─────┘
          Cy starts in June)",
     R"(
Org of the sales team, March

     ┌──────┐
     │ Boss │             Bob left in May
     └──┬───┘
        │
   ┌────┴────┐
   │         │
┌──┴──┐   ┌──┴──┐
│ Bob │   │ Ann │
└──┬──┘   └──┬──┘
   │         │
 ┌─┴──┐    ┌─┴──┐
 │ Cy │    │ Di │
 └────┘    └────┘

          Cy starts in June)", 0, 1},
    {"two trees side by side, tops on one row", R"(
   ┌─────┐
   │ Ann │                     ┌───────┐
   └──┬──┘                     │ Board │
 ┌────┴───────┐                └───┬───┘
 │            │                    │
 │            │                    │
┌┴──┐    ┌────┴┐              ┌────┴────┐
│ B │    │ C   │              │ Auditor │
└───┘    └─────┘              └─────────┘)",
     R"(
┌─────┐       ┌───────┐
│ Ann │       │ Board │
└──┬──┘       └───┬───┘
   │ ┌───┐        │
   ├─┤ B │   ┌────┴────┐
   │ └───┘   │ Auditor │
   │         └─────────┘
   │ ┌───┐
   └─┤ C │
     └───┘)"},
    {"a lone box and a tree that cannot be read whole are kept where they are", R"(
┌─────┐      ┌─────┐
│ Mum │      │ Dad │
└──┬──┘      └──┬──┘
   └─────┬──────┘
      ┌──┴──┐                    ┌──────┐
      │ Kid │                    │ Solo │
      └─────┘                    └──────┘

 ┌──────┐
 │ Boss │
 └──┬───┘
    └───────────────────┐
       ┌────────────────┴────────────┐
    ┌──┴──┐                       ┌──┴──┐
    │ Al  │                       │ Bo  │
    └─────┘                       └─────┘)",
     R"(
┌─────┐      ┌─────┐
│ Mum │      │ Dad │
└──┬──┘      └──┬──┘
   └─────┬──────┘
      ┌──┴──┐                    ┌──────┐
      │ Kid │                    │ Solo │
      └─────┘                    └──────┘

 ┌──────┐
 │ Boss │
 └──┬───┘
    │ ┌────┐
    ├─┤ Al │
    │ └────┘
    │
    │ ┌────┐
    └─┤ Bo │
      └────┘)", 1, 0},
    {"a blank box keeps its room", R"(
   ┌─────┐
   │ Ann │
   └──┬──┘
 ┌────┴──────┐
 │           │
┌┴───────┐ ┌─┴─┐
│        │ │ C │
│        │ └───┘
└────────┘)",
     R"(
┌─────┐
│ Ann │
└──┬──┘
   │ ┌────────┐
   ├─┤        │
   │ │        │
   │ └────────┘
   │
   │ ┌───┐
   └─┤ C │
     └───┘)"},
};

TEST(LayOutAfresh, DrawsTheTreesOfAPictureAgain) {
    for (const afresh_case& t : cases) {
        // All cases share one loop, so this name is what tells a reader which picture failed.
        SCOPED_TRACE(t.name);
        chart c = chart_of(t.before);
        const afresh_result r = lay_out_afresh(c);
        // A refusal ends the whole test, leaving later cases unrun; the checks below only record a
        // failure and let the loop go on.
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(picture_of(c), t.after);
        EXPECT_EQ(r.kept_trees, t.kept_trees);
        EXPECT_EQ(r.moved, t.moved);
    }
}

}  // namespace

namespace {

// Must run before lay_out_afresh to have an effect on the drawing. The value is narrowed to 16
// bits.
void set(chart& c, int entry, int value) { c.settings[entry].value = static_cast<int16_t>(value); }

// The hand drawing has eight blank columns between B and C and no plain line rows, so the new
// spacing cannot come from it. Gap 1 leaves one blank column between the two; length 2 gives two
// line rows above the bus and two below. On D's side line F and G still have a single row between
// them.
TEST(LayOutAfresh, TakesTheGapTheConnectorsAndTheSideLineFromTheSettings) {
    chart c = chart_of(R"(
  ┌─────┐
  │ Ann │
  └──┬──┘
  ┌──┴─────────┐
┌─┴─┐        ┌─┴─┐
│ B │        │ C │
└─┬─┘        └─┬─┘
┌─┴─┐        ┌─┴─┐
│ D │        │ E │
└─┬─┘        └───┘
  ├──────┐
┌─┴─┐  ┌─┴─┐
│ F │  │ G │
└───┘  └───┘)");
    set(c, BOX_GAP, 1);
    set(c, LINE_LENGTH, 2);
    set(c, BRANCH, 0);
    // Asserted, since after a refusal the picture comparison would only repeat the failure.
    ASSERT_TRUE(lay_out_afresh(c).ok);
    EXPECT_EQ(picture_of(c), R"(
  ┌─────┐
  │ Ann │
  └──┬──┘
     │
     │
  ┌──┴──┐
  │     │
  │     │
┌─┴─┐ ┌─┴─┐
│ B │ │ C │
└─┬─┘ └─┬─┘
  │     │
  │     │
┌─┴─┐ ┌─┴─┐
│ D │ │ E │
└─┬─┘ └───┘
  │
  │ ┌───┐
  ├─┤ F │
  │ └───┘
  │
  │ ┌───┐
  └─┤ G │
    └───┘)");
}

// Ann and Bob are joined side to side, so neither hangs from the other. Having nothing to redraw
// is a success, not a refusal: ok is true, no tree is drawn, and the joined pair counts as one
// kept tree.
TEST(LayOutAfresh, AChartWithoutATreeIsLeftAsItIs) {
    const char* picture = R"(
A title
┌─────┐   ┌─────┐
│ Ann ├───┤ Bob │
└─────┘   └─────┘)";
    chart c = chart_of(picture);
    const afresh_result r = lay_out_afresh(c);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.trees, 0);
    EXPECT_EQ(r.kept_trees, 1);
    EXPECT_EQ(picture_of(c), picture);
}

// Worked out, the bus drawing takes 3 rows for A, 3 for the lines and 3 for the children, 9 in
// all; a side line takes 3 + 4 * 3 + 3 = 18.
TEST(LayOutAfresh, TreesThatDoNotFitFromWhereTheyStandNorFromTheTopLeftChangeNothing) {
    // Drawn afresh the family needs a bus two rows lower than the hand
    // drawing, or a side line taller still: more than the chart's eight rows.
    const char* picture = R"(
         ┌───┐
         │ A │
         └─┬─┘
  ┌─────┬──┴──┬─────┐
┌─┴─┐ ┌─┴─┐ ┌─┴─┐ ┌─┴─┐
│ B │ │ C │ │ D │ │ E │
└───┘ └───┘ └───┘ └───┘)";
    // The hand drawing fills seven of the eight rows. Four boxes of 5 columns with three gaps of 3
    // need 29 of the 40 columns, so height alone causes the refusal.
    chart c = chart_of(picture, 8, 40);
    const afresh_result r = lay_out_afresh(c);
    EXPECT_FALSE(r.ok);
    // Checking the words makes sure the refusal came from lack of room and not from some other
    // error.
    EXPECT_NE(r.error.find("does not fit"), std::string::npos) << r.error;
    // Holds the rule that a refused layout leaves no half-drawn chart behind.
    EXPECT_EQ(picture_of(c), picture);
}

}  // namespace
