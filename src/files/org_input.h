// The input of `marvelux outline`: org data of any kind the program reads
// (an indented outline, CSV or TSV, the JSON of `tree -f json`, a Markdown
// list), told apart by the file's extension or by how the text starts
// (org_kind.h), read as it comes and drawn as one org chart.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "chart/chart.h"
#include "files/org.h"
#include "files/org_csv.h"
#include "files/org_kind.h"

// Fed like the outline reader (outline.h). An outline goes to the outline
// reader line by line as soon as the start of the text shows it is one, so
// that its first fault is told without reading further; the other kinds
// are read whole, up to OUTLINE_BYTES_MAX bytes as an outline is.
class org_input {
public:
    // The limits are those of c. path names the input ("-" for standard
    // input) for its extension; columns (--columns) say which columns of
    // CSV or TSV hold what, and make a text of no known extension CSV or TSV.
    org_input(const chart& c, std::string_view path, const csv_columns& columns);
    ~org_input();
    org_input(const org_input&) = delete;
    org_input& operator=(const org_input&) = delete;

    // The next bytes. false with the message of the first fault, once there is one.
    bool feed(std::string_view bytes, std::string& error);
    // The end of the text: what was held is read.
    bool finish(std::string& error);
    // What was read, drawn into c (blank, of the size the input was made
    // for): as an outline is, for every kind (org.h).
    bool draw(chart& c, std::string& error);
    // What was read, as an org (for `outline --split`); null with the
    // message of the first fault.
    const org* read(std::string& error);
    // The boxes read so far, and the bytes fed.
    size_t boxes() const;
    size_t bytes() const;
    // Whether the kind is known yet, and which it is.
    bool decided() const;
    org_kind kind() const;

private:
    struct state;
    bool decide(bool whole);
    std::unique_ptr<state> state_;
};
