// `marvelux export --set` as a user runs it: a set of charts, made by hand
// or by outline --split, written as one PDF document (a page a chart, the
// top first, then depth first along the "continued in" lines, each such
// line a link to its chart's page) and as one HTML page (a section a
// chart, each such line a link to its chart's section, the list of boxes
// one tree across the charts); sets that cannot be read whole refused
// with the file named, and nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "files/org.h"
#include "support/set_page_reader.h"
#include "support/cli_runner.h"
#include "support/harness.h"
#include "support/random_org.h"
#include "support/split_outlines.h"

namespace {

// What a PDF document holds, read from its bytes without a PDF library:
// its page objects in the order they stand in the file (cairo writes them
// in the document's order) with each one's /MediaBox, and the named
// destination each link leads to.
struct pdf_facts {
    std::vector<std::string> media_boxes;
    std::vector<std::string> link_dests;
};

std::string after(const std::string& bytes, size_t at, const std::string& key, char end) {
    const size_t start = bytes.find(key, at);
    if (start == std::string::npos) return "";
    const size_t stop = bytes.find(end, start + key.size());
    return bytes.substr(start + key.size(), stop - start - key.size());
}

pdf_facts read_pdf(const std::string& bytes) {
    pdf_facts facts;
    const std::string page = "/Type /Page";
    for (size_t at = bytes.find(page); at != std::string::npos; at = bytes.find(page, at + 1)) {
        const char next = at + page.size() < bytes.size() ? bytes[at + page.size()] : ' ';
        if (std::isalpha(static_cast<unsigned char>(next))) continue;  // /Type /Pages
        facts.media_boxes.push_back(after(bytes, at, "/MediaBox [", ']'));
    }
    const std::string link = "/Subtype /Link";
    for (size_t at = bytes.find(link); at != std::string::npos; at = bytes.find(link, at + 1))
        facts.link_dests.push_back(after(bytes, at, "/Dest (", ')'));
    return facts;
}

class ExportSet : public ProgramTest {
protected:
    // A chart file of the folder drawn from an outline.
    void chart(const std::string& name, const std::string& outline) {
        write_file(name + ".txt", outline);
        const cli_result r = run_cli({"outline", file_path(name + ".txt"), "-o", file_path(name)});
        ASSERT_EQ(r.code, 0) << name << ": " << r.err;
    }

    // Ann's org in four charts, the boxes of each in other sizes: the top,
    // Bob Lee's department in BOBLEE.CHT, Eve's within it in EVE.CHT, and
    // Cy's in CY.CHT, named by its pointer in small letters.
    void hand_made_set() {
        chart("TOP.CHT", "Ann | Chief\n  Bob Lee | Sales | continued in BOBLEE.CHT\n  Cy | Operations | continued in cy.cht\n");
        chart("BOBLEE.CHT", "Bob Lee | Sales\n  Dee\n  Eve | Exports | continued in EVE.CHT\n");
        chart("EVE.CHT", "Eve | Exports\n  Flo\n  Gus\n    Hal\n");
        chart("CY.CHT", "Cy | Operations\n  Ida | Warehouse manager, north\n");
    }

    const std::vector<std::string> order = {"TOP.CHT", "BOBLEE.CHT", "EVE.CHT", "CY.CHT"};
    const std::map<std::string, std::string> managers = {
        {"Ann", ""},     {"Bob Lee", "Ann"}, {"Cy", "Ann"},  {"Dee", "Bob Lee"}, {"Eve", "Bob Lee"},
        {"Flo", "Eve"}, {"Gus", "Eve"},     {"Hal", "Gus"}, {"Ida", "Cy"},
    };
};

TEST_F(ExportSet, APdfHasAPageAChartTopFirstThenDepthFirstEachPointerALinkToItsPage) {
    hand_made_set();
    // Each chart's page as export draws it alone, to know the pages by.
    std::vector<std::string> alone;
    for (const std::string& name : order) {
        ASSERT_EQ(run_cli({"export", file_path(name), "-o", file_path(name + ".pdf")}).code, 0);
        const pdf_facts one = read_pdf(read_file(name + ".pdf"));
        ASSERT_EQ(one.media_boxes.size(), 1u);
        alone.push_back(one.media_boxes.front());
    }
    ASSERT_EQ(std::set<std::string>(alone.begin(), alone.end()).size(), alone.size()) << "the pages should differ";
    const cli_result r = run_cli({"export", file_path("TOP.CHT"), "--set", "-o", file_path("org.pdf")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    const pdf_facts set = read_pdf(read_file("org.pdf"));
    EXPECT_EQ(set.media_boxes, alone);
    // Three pointers, to the second, third and fourth pages.
    std::vector<std::string> dests = set.link_dests;
    std::sort(dests.begin(), dests.end());
    EXPECT_EQ(dests, (std::vector<std::string>{"page2", "page3", "page4"}));
    // The folder names the set as well as its top chart, and -f as well as .pdf.
    ASSERT_EQ(run_cli({"export", folder(), "--set", "-f", "pdf", "-o", file_path("again")}).code, 0);
    EXPECT_EQ(read_pdf(read_file("again")).media_boxes, alone);
}

TEST_F(ExportSet, AnHtmlPageHasASectionAChartLinksToThemAndOneListOfTheWholeOrg) {
    hand_made_set();
    const cli_result r = run_cli({"export", file_path("TOP.CHT"), "--set", "-o", file_path("org.html")});
    ASSERT_EQ(r.code, 0) << r.err;
    const set_page page = read_set_page(read_file("org.html"));
    ASSERT_EQ(page.error, "");
    ASSERT_EQ(page.sections.size(), order.size());
    std::map<std::string, std::string> section_of;  // file name -> section id
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(page.sections[i].heading, order[i]);
        EXPECT_EQ(page.sections[i].pictures, 1);
        section_of[order[i]] = page.sections[i].id;
    }
    // Each pointer's line in the picture leads to the section of the chart
    // it names, and each chart but the top leads back to its parent's.
    EXPECT_EQ(page.sections[0].links, (std::vector<std::string>{section_of["BOBLEE.CHT"], section_of["CY.CHT"]}));
    EXPECT_EQ(page.sections[1].links, (std::vector<std::string>{section_of["EVE.CHT"]}));
    EXPECT_TRUE(page.sections[2].links.empty());
    EXPECT_TRUE(page.sections[3].links.empty());
    EXPECT_EQ(page.sections[0].from, "");
    EXPECT_EQ(page.sections[1].from, section_of["TOP.CHT"]);
    EXPECT_EQ(page.sections[2].from, section_of["BOBLEE.CHT"]);
    EXPECT_EQ(page.sections[3].from, section_of["TOP.CHT"]);

    // The list is the whole org as one tree; a head is one item, shown by
    // its box above and by the root of its own chart, its pointer a link.
    EXPECT_EQ(listed_managers(page), managers);
    std::map<std::string, const set_page_item*> item;
    for (const set_page_item& i : page.items) item[i.id] = &i;
    std::map<std::string, std::vector<std::string>> shown;  // first line -> the rects that show it
    for (const set_page_section& s : page.sections)
        for (const std::string& rect : s.rects) {
            ASSERT_TRUE(item.count(page.shown_by.at(rect))) << rect << " shows no item";
            shown[item[page.shown_by.at(rect)]->lines.front()].push_back(rect);
        }
    for (const auto& [who, manager] : managers) {
        (void)manager;
        const bool head = who == "Bob Lee" || who == "Eve" || who == "Cy";
        EXPECT_EQ(shown[who].size(), head ? 2u : 1u) << who;
    }
    for (const set_page_item& i : page.items) {
        SCOPED_TRACE(i.lines.front());
        if (i.lines.front() == "Bob Lee") {
            EXPECT_EQ(i.lines, (std::vector<std::string>{"Bob Lee", "Sales"}));
            EXPECT_EQ(i.links, (std::vector<std::string>{section_of["BOBLEE.CHT"]}));
            EXPECT_EQ(i.link_texts, (std::vector<std::string>{"continued in BOBLEE.CHT"}));
        } else if (i.lines.front() == "Cy") {
            EXPECT_EQ(i.links, (std::vector<std::string>{section_of["CY.CHT"]}));
            EXPECT_EQ(i.link_texts, (std::vector<std::string>{"continued in cy.cht"}));
        } else if (i.lines.front() == "Eve") {
            EXPECT_EQ(i.links, (std::vector<std::string>{section_of["EVE.CHT"]}));
        } else {
            EXPECT_TRUE(i.links.empty());
        }
    }
}

// The set that outline --split writes of a 2,000-person org, as one
// document: a page or a section for each of its files, and the page's list
// the whole org again, each person once.
TEST_F(ExportSet, ASplitOrgIsOneDocumentAndItsListIsTheWholeOrg) {
    const org o = random_org(5, 2000, 12);
    std::string outline;
    std::vector<std::pair<int, int>> todo;  // (person, level), reversed
    for (size_t i = o.roots.size(); i-- > 0;) todo.push_back({o.roots[i], 0});
    while (!todo.empty()) {
        const auto [who, level] = todo.back();
        todo.pop_back();
        const org_person& p = o.people[static_cast<size_t>(who)];
        outline += std::string(static_cast<size_t>(2 * level), ' ') + p.label[0] + " | " + p.label[1] + "\n";
        for (size_t k = p.reports.size(); k-- > 0;) todo.push_back({p.reports[k], level + 1});
    }
    write_file("big.txt", outline);
    ASSERT_EQ(run_cli({"outline", file_path("big.txt"), "--split", "-o", file_path("set")}).code, 0);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file_path("set"))) files += entry.is_regular_file();
    ASSERT_GT(files, 2u);

    const cli_result pdf = run_cli({"export", file_path("set"), "--set", "-o", file_path("org.pdf")});
    ASSERT_EQ(pdf.code, 0) << pdf.err;
    const pdf_facts facts = read_pdf(read_file("org.pdf"));
    EXPECT_EQ(facts.media_boxes.size(), files);
    EXPECT_EQ(facts.link_dests.size(), files - 1);

    const cli_result html = run_cli({"export", file_path("set/TOP.CHT"), "--set", "-o", file_path("org.html")});
    ASSERT_EQ(html.code, 0) << html.err;
    const set_page page = read_set_page(read_file("org.html"));
    ASSERT_EQ(page.error, "");
    EXPECT_EQ(page.sections.size(), files);
    EXPECT_EQ(page.items.size(), o.people.size());
    EXPECT_EQ(listed_managers(page), managers_of(o));
}

TEST_F(ExportSet, ASetThatCannotBeReadWholeIsRefusedNamingTheFileAndNothingIsWritten) {
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> charts;  // file name, outline
        const char* message;
    } cases[] = {
        {"a chart missing",
         {{"TOP.CHT", "Ann\n  Bob | continued in BOB.CHT\n  Cy | continued in GONE.CHT\n"}, {"BOB.CHT", "Bob\n  Dee\n"}},
         "/GONE.CHT: cannot be opened: No such file or directory (named by \"continued in GONE.CHT\" in TOP.CHT)"},
        {"a chart that leads back to the top",
         {{"TOP.CHT", "Ann\n  Bob | continued in BOB.CHT\n"}, {"BOB.CHT", "Bob\n  Dee | continued in TOP.CHT\n"}},
         "/BOB.CHT: \"continued in TOP.CHT\" leads round in a circle (TOP.CHT > BOB.CHT > TOP.CHT)"},
        {"a chart that goes on in itself",
         {{"TOP.CHT", "Ann\n  Bob | continued in BOB.CHT\n"}, {"BOB.CHT", "Bob\n  Dee | continued in bob.cht\n"}},
         "/BOB.CHT: \"continued in bob.cht\" leads round in a circle (BOB.CHT > BOB.CHT)"},
        {"a chart named by two boxes",
         {{"TOP.CHT", "Ann\n  Bob | continued in BOB.CHT\n  Cy | continued in DEE.CHT\n"},
          {"BOB.CHT", "Bob\n  Dee | continued in DEE.CHT\n"}, {"DEE.CHT", "Dee\n  Eve\n"}},
         "/DEE.CHT: named by two boxes, in BOB.CHT and in TOP.CHT"},
    };
    int set = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each set in a folder of its own.
        const std::string in = "set" + std::to_string(++set) + "/";
        std::filesystem::create_directories(file_path(in));
        for (const auto& [name, outline] : c.charts) chart(in + name, outline);
        write_file(in + "org.html", "an earlier page");
        for (const char* out : {"org.html", "org.pdf"}) {
            const cli_result r = run_cli({"export", file_path(in + "TOP.CHT"), "--set", "-o", file_path(in + out)});
            EXPECT_EQ(r.code, 1) << out;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
        EXPECT_EQ(read_file(in + "org.html"), "an earlier page");
        EXPECT_FALSE(std::filesystem::exists(file_path(in + "org.pdf")));
    }
}

TEST_F(ExportSet, UsesThatWriteNoSetAreRefused) {
    hand_made_set();
    std::filesystem::create_directories(file_path("empty"));
    const struct {
        std::vector<std::string> args;
        int code;
        const char* message;
    } cases[] = {
        {{file_path("TOP.CHT"), "--set", "-o", file_path("org.svg")}, 2,
         "--set writes the charts as one document: -f pdf or html (or -o with its extension), not svg"},
        {{file_path("TOP.CHT"), "--set"}, 2, "not utf8"},
        {{"-", "--set", "-o", file_path("org.html")}, 2, "name its file or folder, not -"},
        {{file_path("TOP.CHT"), "--set", "-f", "pdf"}, 2, "needs a file: -o FILE"},
        {{file_path("empty"), "--set", "-o", file_path("org.html")}, 1, "empty: a folder without TOP.CHT"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"export"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const cli_result r = run_cli(args);
        EXPECT_EQ(r.code, c.code) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(file_path("org.svg")));
    EXPECT_FALSE(std::filesystem::exists(file_path("org.html")));
}

}  // namespace
