// How long export takes for a chart that fills the whole 150 x 430 grid:
// double boxes with text, single and dashed lines, junctions and crossings
// in every cell, in each format (PNG at 1 and 2 pixels a point).
#include <benchmark/benchmark.h>

#include <string>

#include "chart/chart.h"
#include "print/export.h"
#include "support/picture.h"

namespace {

const char* const kTile =
    "╔══════════╗  \n"
    "║ Box  é&< ╟──\n"
    "╚════╤═════╝  \n"
    "     ∙        \n"
    "─────┼────────\n"
    "     │        ";
const int kTileRows = 6, kTileCols = 14;

const chart& full_chart() {
    static const chart filled = [] {
        chart c = chart::blank();
        for (int r = 1; r <= c.rows; r += kTileRows)
            for (int col = 1; col <= c.cols; col += kTileCols) put_picture(c, r, col, kTile);
        return c;
    }();
    return filled;
}

void export_full_chart(benchmark::State& state, const export_format& format, double png_scale) {
    const chart& c = full_chart();
    export_options options;
    options.png_scale = png_scale;
    std::string bytes, error;
    for (auto _ : state) {
        if (!export_chart(c, format, options, bytes, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["output_bytes"] = static_cast<double>(bytes.size());
}

BENCHMARK_CAPTURE(export_full_chart, utf8, export_format_called("utf8"), 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(export_full_chart, ascii, export_format_called("ascii"), 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(export_full_chart, svg, export_format_called("svg"), 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(export_full_chart, pdf, export_format_called("pdf"), 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(export_full_chart, png, export_format_called("png"), 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(export_full_chart, png_at_2, export_format_called("png"), 2.0)->Unit(benchmark::kMillisecond);

}  // namespace
