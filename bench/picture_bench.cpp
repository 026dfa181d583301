// How long importing a text picture that fills the whole 150 x 430 grid
// takes: UTF-8 box drawings and text in every cell, judged and imported into
// a chart value as Import ASCII chart does.
#include <benchmark/benchmark.h>

#include <string>

#include "chart/chart.h"
#include "files/picture_import.h"
#include "platform/cp437.h"

namespace {

// Boxes of single and double lines with text inside, cell after cell.
std::string full_grid_picture() {
    static const uint8_t pattern[] = {0xDA, 0xC4, 0xC2, 0xBF, 0xB3, 'A', 'b', 0xC9, 0xCD, 0xBB, 0xBA, 0xC5, ' ', 0xD9};
    std::string text;
    char glyph[4];
    for (int r = 1; r <= GRID_MAX_ROWS; ++r) {
        for (int c = 1; c <= GRID_MAX_COLS; ++c) {
            uint8_t code = pattern[(r * 5 + c) % sizeof pattern];
            text.append(glyph, static_cast<size_t>(cp437_to_utf8(code, glyph)));
        }
        text += "\r\n";
    }
    return text;
}

void BM_ImportFullGridUtf8Picture(benchmark::State& state) {
    const std::string text = full_grid_picture();
    chart c = chart::blank();
    std::string error;
    for (auto _ : state) {
        picture_kind kind = picture_kind_of(text);
        if (kind != picture_kind::utf8 || !import_picture(text, kind, c, error)) state.SkipWithError("not imported");
        benchmark::DoNotOptimize(c.cells.data());
    }
    if (*c.cell(GRID_MAX_ROWS, GRID_MAX_COLS) == 0) state.SkipWithError("the last cell is empty");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ImportFullGridUtf8Picture)->Unit(benchmark::kMillisecond);

}  // namespace
