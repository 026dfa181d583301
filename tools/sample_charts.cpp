// The sample charts: see sample_charts.h.
#include "sample_charts.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/headless.h"
#include "platform/key_codes.h"
#include "platform/text_screen.h"
#include "shell/program.h"

// The text starts right after the opening parenthesis, so the first row looks shifted here but
// lines up with the others in the string. Columns matter in these pictures: the connecting lines
// must meet the boxes.
static const char org_chart[] = R"(                          ┌───────────────┐
                          │  Ann Becker   │
                          │   President   │
                          └───────┬───────┘
          ┌───────────────────────┼───────────────────────┐
  ┌───────┴───────┐       ┌───────┴───────┐       ┌───────┴───────┐
  │  Carl Dawson  │       │  Eve Fischer  │       │  Gus Hansen   │
  │   VP Sales    │       │ VP Production │       │  VP Finance   │
  └───────┬───────┘       └───────┬───────┘       └───────────────┘
          │                       │
  ┌───────┴───────┐       ┌───────┴───────┐
  │  Ida Jensen   │       │  Kim Larsen   │
  │ Sales Manager │       │ Plant Manager │
  └───────────────┘       └───────────────┘
)";

static const char project_chart[] = R"(                     ╔═══════════════════╗
                     ║  Website Project  ║
                     ║   Project Lead    ║
                     ╚═════════╤═════════╝
             ┌─────────────────┴─────────────────┐
   ┌─────────┴─────────┐               ┌─────────┴─────────┐
   │      Design       │               │    Development    │
   └─────────┬─────────┘               └─────────┬─────────┘
             │                         ┌─────────┴─────────┐
   ┌─────────┴─────────┐     ┌─────────┴─────────┐ ┌───────┴───────────┐
   │   Visual design   │     │     Front end     │ │     Back end      │
   └───────────────────┘     └───────────────────┘ └───────────────────┘
)";

static const char family_chart[] = R"(              ┌──────────────┐   ┌──────────────┐
              │ Otto Berg    │   │ Lena Berg    │
              │ 1921 - 1990  ├─┬─┤ 1925 - 2001  │
              └──────────────┘ │ └──────────────┘
            ┌──────────────────┴──────────────────┐
    ┌───────┴──────┐                      ┌───────┴──────┐
    │ Hans Berg    │                      │ Maria Holm   │
    │ born 1950    │                      │ born 1953    │
    └──────────────┘                      └──────────────┘
)";

const sample_chart sample_charts[] = {
    {"ORGCHART", org_chart},
    {"PROJECT", project_chart},
    {"FAMILY", family_chart},
};
const int sample_chart_count = sizeof sample_charts / sizeof sample_charts[0];

// Decodes the UTF-8 by hand: the lead byte gives the number of continuation bytes, and each of
// those adds six bits. For the vertical line E2 94 82, extra is 2 and the mask 0x0F leaves 2; the
// next bytes make it 0x94 and then 0x2502.
std::string sample_text(const sample_chart& chart) {
    std::string out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(chart.picture);
    while (*p) {
        uint32_t cp = *p++;
        int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
        if (extra) cp &= 0x3F >> extra;
        // Testing *p stops a sequence cut short at the closing zero instead of reading past it.
        for (int i = 0; i < extra && *p; ++i) cp = (cp << 6) | (*p++ & 0x3F);
        if (cp == '\n') {
            out += "\r\n";
            continue;
        }
        int code = unicode_to_cp437(cp);
        // A character for which unicode_to_cp437 gives a negative code becomes a question mark, so
        // each character still takes one column.
        out += static_cast<char>(code < 0 ? '?' : code);
    }
    return out;
}

// The cast keeps bytes above 0x7F from turning into negative key codes where char is signed.
static void push_text(const char* text) {
    for (const char* c = text; *c; ++c) headless_push_key(static_cast<unsigned char>(*c));
}

// Writes the picture as a .PRN file, queues the whole key sequence in advance and then lets
// main_loop consume it. The keys must match the order of the program's screens, so a change to its
// menus or prompts means a change here.
int make_sample_chart(const std::string& folder, const sample_chart& chart) {
    dos_set_root(folder.c_str());
    std::string text_name = std::string(chart.name) + ".PRN";
    std::string chart_name = std::string(chart.name) + ".CHT";
    // An old chart file is removed first, because the result is judged at the end only by whether
    // the file exists.
    dos_delete(chart_name.c_str());
    FILE* text = dos_open(text_name.c_str(), "wb");
    if (!text) return 0;
    std::string bytes = sample_text(chart);
    std::fwrite(bytes.data(), 1, bytes.size(), text);
    std::fclose(text);

    headless_install();
    text_screen_reset(3);
    program_reset();
    headless_push_key(' ');                   // the welcome page
    headless_push_key(function_key(10, 2));   // the disk features menu
    headless_push_key('I');                   // Import ASCII chart
    headless_push_key(' ');                   // past the novice's explanation
    push_text(chart.name);
    headless_push_key(KEY_ENTER);
    headless_push_key(function_key(10));      // Save chart, under the same name
    headless_push_key(KEY_ENTER);
    // argv takes non-const char pointers, so the name is a writable array rather than a string
    // literal.
    char program_name[] = "marvelux";
    char* argv[] = {program_name, nullptr};
    if (program_start(1, argv, nullptr)) main_loop();
    program_reset();
    // The text file was only input for the import; removing it doesn't affect the saved chart,
    // which is looked for next.
    dos_delete(text_name.c_str());
    int made = dos_file_exists(chart_name.c_str());
    dos_set_root(".");
    return made;
}
