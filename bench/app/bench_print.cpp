// Laying out and rendering a 200 x 15 board: the printed pages to PDF, the exported picture to a
// one-bit BMP, and the page layout alone — for a played number crossword (question page with the
// check table) and for the work page of a crossword.
//
// Run: QT_QPA_PLATFORM=offscreen bench_print

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "Fonts.h"
#include "print/PageExport.h"
#include "print/PageLayout.h"
#include "print/PixelImage.h"

using namespace kelvane;

namespace {

// Builds the same board for both kinds; played adds Taiou, the per-cell numbers and the hint
// lists, while a crossword keeps only the letters and black cells.
print::PrintBoard board200x15(bool played) {
    print::PrintBoard b;
    b.Width = 200;
    b.Height = 15;
    b.GameMode = played;
    b.Kind = played ? NumCro : Crossword;
    const std::u32string letters = U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ";
    if (played) b.Taiou = letters;
    for (int y = 0; y < b.Height; ++y) {
        std::vector<std::u32string> row;
        std::vector<int16_t> numbers;
        for (int x = 0; x < b.Width; ++x) {
            // Cells where (x * 7 + y * 3) % 11 is 0 are black, (0, 0) for one; they get number -1
            // and no letter.
            const bool black = (x * 7 + y * 3) % 11 == 0;
            // n runs over the 35 letters; cell (1, 0) gives 13 % 35 = 13, letter セ and number 14,
            // so each number always pairs with the same letter.
            const int n = static_cast<int>((x * 13 + y * 5) % letters.size());
            row.emplace_back(1, black ? BlackCell : letters[n]);
            numbers.push_back(black ? -1 : static_cast<int16_t>(n + 1));
        }
        b.Cells.push_back(row);
        if (played) b.CellNumbers.push_back(numbers);
    }
    if (played) {
        b.HintNumbers = {1, 5, 9};
        b.AnswerNumbers = {2, 4, 6, 8};
        // HintCells matches the board: 15 rows of 200 zeros.
        b.HintCells.assign(15, std::vector<uint8_t>(200, 0));
    }
    return b;
}

void Layout(benchmark::State& state) {
    const auto b = board200x15(true);
    const PageSettings page;
    // Only the layout of the played question page is timed; DoNotOptimize keeps the result from
    // being dropped.
    for (auto _ : state) benchmark::DoNotOptimize(print::ComputeLayout(b, page, print::PageKind::Question, 210, 297));
}
BENCHMARK(Layout);

void Pdf(benchmark::State& state) {
    const auto b = board200x15(state.range(0) != 0);
    Settings settings;
    // Arg 0 renders the crossword work page and Arg 1 the played number crossword question page.
    const auto kind = state.range(0) ? print::PageKind::Question : print::PageKind::Work;
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = app::renderPdf(b, settings, kind, {U"bench.crx", U"2026/12/13", U"12:00"}, {}, nullptr).size();
    // Size of the last PDF rendered, reported beside the time.
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Pdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Bmp1(benchmark::State& state) {
    const auto b = board200x15(state.range(0) != 0);
    ExportOptionSettings options;
    const auto kind = state.range(0) ? print::PageKind::Question : print::PageKind::Work;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QImage image = app::renderPicture(b, options, kind, 1.0, false);
        // Both the conversion to a pixel image and the one-bit BMP encoding sit inside the timed
        // loop.
        bytes = print::writeBmp1(app::toPixelImage(image)).size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Bmp1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Falls back to offscreen only when the variable is unset, so a platform chosen by the caller
    // is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    app::installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
