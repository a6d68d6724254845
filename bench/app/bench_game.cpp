// One guess in a number crossword on a 200 x 15 board at zoom 150, including the repaint:
// the game says which cells changed and only those are painted, against repainting the
// whole grid after every guess.
//
// Run: QT_QPA_PLATFORM=offscreen bench_game

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "Fonts.h"
#include "GridView.h"
#include "game/GamePlay.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"
#include "text/Fold.h"
#include "view/ViewState.h"

using namespace kelvane;

namespace {

// Remembers which cells the core asked to redraw.
class RecordingHost : public Host {
public:
    // Answers No to any message without showing it, so a prompt raised during play cannot hold up
    // the timed loop.
    MessageAnswer showMessage(const std::u32string&, MessageButtons, MessageIcon, const std::u32string&,
                              DefaultButton) override {
        return MessageAnswer::No;
    }
    // The core calls this for each cell it wants redrawn; guessOnce clears the list first, so
    // afterwards it holds exactly that guess's cells.
    void cellChanged(int x, int y) override { cells.emplace_back(x, y); }
    std::vector<std::pair<int, int>> cells;
};

// 200 x 15, every cell a letter: 70 numbers spread over the board (about 43 cells each).
GameData bigGame() {
    GameData g;
    g.PuzzleKind = NumCro;
    g.Width = 200;
    g.Height = 15;
    // Any ＠ among the first 70 letters is dropped, so n below is the real length of Taiou, not
    // always 70.
    const std::u32string letters(LetterTable.substr(0, 70));
    for (char32_t c : letters)
        if (c != U'＠') g.Taiou += c;
    const int n = static_cast<int>(g.Taiou.size());
    for (int y = 0; y < g.Height; ++y) {
        g.Cells.emplace_back();
        g.CellNumbers.emplace_back();
        g.HintCells.emplace_back(static_cast<std::size_t>(g.Width), 0);
        for (int x = 0; x < g.Width; ++x) {
            // Cell (x, y) gets index k, number k + 1 and letter Taiou[k], so every cell of one
            // number shares one letter; with n = 70, cell (1, 1) gives k = 20 and number 21.
            const int k = (x * 7 + y * 13) % n;
            g.Cells.back().push_back(std::u32string(1, g.Taiou[static_cast<std::size_t>(k)]));
            g.CellNumbers.back().push_back(static_cast<int16_t>(k + 1));
        }
    }
    return g;
}

// world() keeps one static instance, so all three benchmarks share this board, the cursor and the
// letters guessed so far, and the lambda capturing this stays valid.
struct World {
    RecordingHost host;
    Session session{host};
    DocumentLifecycle lifecycle{session, "/nonexistent-kelvane-bench"};
    GamePlay play{session, lifecycle};
    view::ViewState state;
    std::unique_ptr<app::GridView> grid;
    QImage image;

    World() {
        session.settings().settings.Zoom = 150;
        play.start(bigGame(), U"/nonexistent-kelvane-bench/big.crx");
        grid = std::make_unique<app::GridView>(session, state);
        grid->gameCell = [this](int x, int y, int phase) { return play.cellView(x, y, phase); };
        grid->repaintGrid();
        image = QImage(grid->size(), QImage::Format_RGB32);
        session.setCursor(100, 7);
    }
};

World& world() {
    // Made on first call, inside the first benchmark run, after main has created the QApplication
    // that widgets and images need.
    static World w;
    return w;
}

// Alternates two letters on the cursor's number, so that every guess changes the board.
void guessOnce(World& w, int i) {
    w.host.cells.clear();
    // Odd i guesses ア and even i guesses イ, so successive guesses always differ.
    w.play.guess(i % 2 ? U"ア" : U"イ");
}

void BM_GuessAndRepaintChangedCells(benchmark::State& state) {
    World& w = world();
    const int s = w.grid->cellSize();
    int i = 0;
    std::size_t painted = 0;
    for (auto _ : state) {
        guessOnce(w, i++);
        QPainter painter(&w.image);
        // Each changed cell gets a clip one pixel wider and taller than the cell; with a cell size
        // of 30, cell (100, 7) gives a 31 x 31 rect at 3000, 210.
        for (const auto& [x, y] : w.host.cells) w.grid->paintGrid(painter, QRect(x * s, y * s, s + 1, s + 1));
        painted += w.host.cells.size();
    }
    // Average cells painted per guess: all recorded cells divided by the guesses made.
    state.counters["cells"] = benchmark::Counter(static_cast<double>(painted) / static_cast<double>(i));
}
BENCHMARK(BM_GuessAndRepaintChangedCells)->Unit(benchmark::kMicrosecond);

void BM_GuessAndRepaintWholeGrid(benchmark::State& state) {
    World& w = world();
    int i = 0;
    for (auto _ : state) {
        guessOnce(w, i++);
        QPainter painter(&w.image);
        w.grid->paintGrid(painter, w.image.rect());
    }
}
BENCHMARK(BM_GuessAndRepaintWholeGrid)->Unit(benchmark::kMicrosecond);

void BM_GuessOnly(benchmark::State& state) {
    World& w = world();
    int i = 0;
    for (auto _ : state) guessOnce(w, i++);
}
BENCHMARK(BM_GuessOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app::installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
