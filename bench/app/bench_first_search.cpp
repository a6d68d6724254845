// The first search of a fresh start: from the search command on a 5-letter run to its
// result window shown, with nothing loaded before (the loader window builds the database
// from the dictionary file first). Each measurement is a new process, so the code page
// tables, the file's pages in memory aside, start cold as they do for a user.
//
// With --prepared the database is built in the background from the start, as the program
// does: "ready" times a search made once that build is done, "at once" one made right at
// the start (it waits for the rest of the build).
//
// Run: QT_QPA_PLATFORM=offscreen bench_first_search DICTIONARY [RUNS] [--prepared]
// (bench/dictionary/make_big1m.py makes big1m.dic)

#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Fonts.h"
#include "QtHost.h"
#include "dictionary/DictionaryController.h"
#include "dictionary/frmDic.h"
#include "session/Session.h"

using namespace kelvane;

namespace {

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int child(int argc, char* argv[], const QString& dictionary, int mode) {
    QApplication app(argc, argv);
    app::installFontSubstitutions();
    app::QtHost host;
    Session session(host);
    session.AppDir = QCoreApplication::applicationDirPath().toStdString();
    session.settings().dictionary.Files = {{dictionary.toStdU32String(), true}};
    session.settings().sound.Play = false;
    session.newDocument(Crossword, 5, 5);
    QWidget owner;
    app::DictionaryController controller(session, host, &owner);
    session.placeCursor(0, 0, 0);
    session.EnterText(U"ア");
    session.placeCursor(4, 0, 0);
    session.EnterText(U"ン");
    session.placeCursor(0, 0, 0);
    QCoreApplication::processEvents();
    if (mode > 0) controller.prepareInBackground();
    if (mode == 1)
        while (!controller.preparedReady()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    QElapsedTimer wall;
    const double cpu0 = cpuMs();
    wall.start();
    const int slot = controller.search(SearchCommand::Search);
    QCoreApplication::processEvents();  // the window's first paint
    const double wallMs = wall.nsecsElapsed() / 1e6;
    const double cpu = cpuMs() - cpu0;
    const int count = slot >= 0 ? controller.searches().record(slot).Runs[0].Count : -1;
    std::printf("%.1f %.1f %d\n", wallMs, cpu, count);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc >= 4 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--child"))
        return child(argc, argv, QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_first_search DICTIONARY [RUNS]\n");
        return 2;
    }
    const QString dictionary = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const bool prepared = argc > 3 && QString::fromLocal8Bit(argv[3]) == QStringLiteral("--prepared");
    QCoreApplication app(argc, argv);
    for (int mode : prepared ? std::vector<int>{1, 2} : std::vector<int>{0}) {
        std::vector<double> walls, cpus;
        int count = 0;
        for (int i = 0; i < runs; ++i) {
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), dictionary, QString::number(mode)});
            p.waitForFinished(-1);
            const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
            if (parts.size() != 3) {
                std::fprintf(stderr, "child failed: %s\n", p.readAllStandardError().constData());
                return 1;
            }
            walls.push_back(parts[0].toDouble());
            cpus.push_back(parts[1].toDouble());
            count = parts[2].toInt();
        }
        std::sort(walls.begin(), walls.end());
        std::sort(cpus.begin(), cpus.end());
        const char* what = mode == 0 ? "load + search + window" : mode == 1 ? "prepared, ready" : "prepared, at once";
        std::printf(
            "first search (%s), %d fresh starts: median %.0f ms wall, %.0f ms CPU "
            "(min %.0f ms wall); %d candidates\n",
            what, runs, walls[walls.size() / 2], cpus[cpus.size() / 2], walls.front(), count);
    }
    return 0;
}
