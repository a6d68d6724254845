// Time of the word statistics rebuild and of one text entry on a 200 x 15 board, the
// largest grid the program edits (3000 cells), filled like a real puzzle.

#include <benchmark/benchmark.h>

#include "session/Session.h"

namespace {

class QuietHost : public kelvane::Host {
public:
    kelvane::MessageAnswer showMessage(const std::u32string&, kelvane::MessageButtons, kelvane::MessageIcon,
                                       const std::u32string&, kelvane::DefaultButton) override {
        return kelvane::MessageAnswer::No;
    }
};

// Rows of short words between black squares, with repeats, so the rebuild finds
// many words, some duplicates and theme places.
void fillBoard(kelvane::PuzzleDocument& doc) {
    const std::u32string words[] = {U"アイス", U"カサ", U"サクラ", U"ミカン", U"トケイ", U"ハナ", U"ソラ"};
    int k = 0;
    for (int y = 0; y < doc.Height; ++y) {
        int x = (y % 3);
        while (x < doc.Width) {
            const std::u32string& w = words[static_cast<std::size_t>(k++ % 7)];
            for (char32_t c : w) {
                if (x >= doc.Width) break;
                doc.SetCell(x++, y, std::u32string(1, c), false);
            }
            if (x < doc.Width) doc.SetCell(x++, y, U"■", false);
        }
    }
    doc.Theme = U"サクラ;ミカン";
}

void BM_RebuildWordStatistics(benchmark::State& state) {
    QuietHost host;
    kelvane::Session session(host);
    session.newDocument(kelvane::Crossword, 200, 15);
    fillBoard(session.document());
    for (auto _ : state) benchmark::DoNotOptimize(session.RebuildWordStatistics());
}
BENCHMARK(BM_RebuildWordStatistics)->Unit(benchmark::kMicrosecond);

// One typed word written, recorded and re-evaluated, then undone so every iteration
// starts from the same board.
void BM_EnterText(benchmark::State& state) {
    QuietHost host;
    kelvane::Session session(host);
    session.newDocument(kelvane::Crossword, 200, 15, kelvane::SymNormal);
    fillBoard(session.document());
    session.ReevaluateAfterEdit();
    for (auto _ : state) {
        session.setCursor(100, 7);
        benchmark::DoNotOptimize(session.EnterText(U"■テスト■"));
        state.PauseTiming();
        session.Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
