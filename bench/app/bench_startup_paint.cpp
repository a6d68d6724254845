// (a) Time from process start to the first painted main window (offscreen): the program
//     starts copies of itself with --child and waits for each to report its first paint.
// (b) Repainting a full 200 x 15 grid at zoom 150 into an image, and the part a window
//     shows, with Google Benchmark.
//
// Run: QT_QPA_PLATFORM=offscreen bench_startup_paint

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "Fonts.h"
#include "GridView.h"
#include "QtHost.h"
#include "frmMain.h"
#include "session/Session.h"
#include "text/Fold.h"

using namespace kelvane;

namespace {

// Child: build the window as main() does and leave at its first paint.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done) {
            done = true;
            std::printf("painted\n");
            std::fflush(stdout);
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }
    bool done = false;
};

int runChild(int argc, char** argv) {
    QApplication app(argc, argv);
    app::installFontSubstitutions();
    app::QtHost host;
    Session session(host);
    app::frmMain window(session, host, QCoreApplication::applicationDirPath());
    FirstPaint watcher;
    window.gridView()->installEventFilter(&watcher);
    window.load();
    return app.exec();
}

void measureStartup(const char* self) {
    QTemporaryDir home;
    std::vector<double> ms;
    for (int i = 0; i < 7; ++i) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KELVANE_HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        child.start(QString::fromLocal8Bit(self), {QStringLiteral("--child")});
        while (child.waitForReadyRead(10000))
            if (child.readAll().contains("painted")) break;
        ms.push_back(timer.nsecsElapsed() / 1e6);
        child.waitForFinished(10000);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("start-up to first painted window (offscreen, %zu runs): median %.1f ms, min %.1f ms, max %.1f ms\n",
                ms.size(), ms[ms.size() / 2], ms.front(), ms.back());
}

// A full 200 x 15 board: katakana with a black square now and then.
struct WideBoard {
    app::QtHost host;
    Session session{host};
    view::ViewState state;
    app::GridView grid{session, state};
    explicit WideBoard(bool filled = true) {
        session.newDocument(Crossword, 200, 15);
        std::mt19937 random(7);
        for (int y = 0; y < 15 && filled; ++y)
            for (int x = 0; x < 200; ++x)
                session.document().SetCell(x, y, random() % 7 == 0 ? U"■" : LetterAt(random() % 45), false);
        session.settings().settings.Zoom = 150;
        grid.repaintGrid();
    }
};

void BM_RepaintFullGrid200x15Zoom150(benchmark::State& state) {
    WideBoard board;
    QImage image(board.grid.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        board.grid.paintGrid(painter, image.rect());
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["pixels"] = image.width() * image.height();
}
BENCHMARK(BM_RepaintFullGrid200x15Zoom150)->Unit(benchmark::kMillisecond);

// The same grid without letters: the share of fills and lines.
void BM_RepaintEmptyGrid200x15Zoom150(benchmark::State& state) {
    WideBoard board(false);
    QImage image(board.grid.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        board.grid.paintGrid(painter, image.rect());
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_RepaintEmptyGrid200x15Zoom150)->Unit(benchmark::kMillisecond);

// What a window actually repaints: the visible 1000 x 700 pixels of the same grid.
void BM_RepaintVisiblePart200x15Zoom150(benchmark::State& state) {
    WideBoard board;
    QImage image(1000, 700, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.translate(-3000, 0);
        board.grid.paintGrid(painter, QRect(3000, 0, 1000, 700));
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_RepaintVisiblePart200x15Zoom150)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return runChild(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    measureStartup(argv[0]);
    QApplication app(argc, argv);
    app::installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
