// A dictionary load that fails never ends the program: a file over the size limit is
// refused with a message naming it, a load that runs out of memory says so, and in both
// cases the program goes on with its document as it was. A database prepared in the
// background is taken by the first search only while it matches the checked files.

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "Fonts.h"
#include "QtHost.h"
#include "SafeApplication.h"
#include "dictionary/DictionaryController.h"
#include "dictionary/frmDic.h"
#include "session/Session.h"

using namespace kelvane;
using namespace kelvane::app;

namespace {

// A session with a 5 x 5 crossword holding unsaved letters and one dictionary.
struct Bench {
    QtHost host;
    Session session{host};
    QWidget owner;
    std::unique_ptr<DictionaryController> controller;

    explicit Bench(const std::string& dictionary) {
        session.AppDir = KELVANE_BIN_DIR;
        session.settings().dictionary.Files = {{QString::fromStdString(dictionary).toStdU32String(), true}};
        session.settings().sound.Play = false;
        session.newDocument(Crossword, 5, 5);
        controller = std::make_unique<DictionaryController>(session, host, &owner);
        session.placeCursor(0, 0, 0);
        session.EnterText(U"アイ");
    }
    std::u32string row(int y) const {
        std::u32string s;
        for (int x = 0; x < session.document().Width; ++x) s.push_back(session.document().cell(x, y));
        return s;
    }
};

// Answers every message box with OK (keeping its text) and closes any other dialog the
// failed load leads to (the registration dialog), for as long as it lives.
class Answerer : public QObject {
public:
    QStringList messages;
    Answerer() {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    messages << box->text();
                    box->done(QMessageBox::Ok);
                } else if (w->objectName() == QStringLiteral("frmAddDic")) {
                    static_cast<QDialog*>(w)->reject();
                }
            }
        });
        timer->start(20);
    }
};

std::string scratchDir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / ("kelvane-tst-" + std::to_string(::getpid())) / name;
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string sparseFile(const std::string& path, uintmax_t size) {
    std::ofstream(path, std::ios::binary).put('\n');
    std::filesystem::resize_file(path, size);
    return path;
}

// Counts the loader windows shown while it lives.
class LoaderWatch : public QObject {
public:
    int shown = 0;
    LoaderWatch() { qApp->installEventFilter(this); }
    ~LoaderWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QStringLiteral("frmOpenDic")) ++shown;
        return false;
    }
};

std::string writeDictionary(const std::string& path, const std::string& utf8Lines) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << utf8Lines;
    return path;
}

// Candidates of the first run of the search window in slot.
int candidates(Bench& b, int slot) { return slot < 0 ? -1 : b.controller->searches().record(slot).Runs[0].Count; }

}  // namespace

class DictionaryLoadTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void cleanupTestCase() {
        std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                    ("kelvane-tst-" + std::to_string(::getpid())));
    }
    void dictionaryOverTheLimitIsRefusedAndTheDocumentStays();
    void loadRunningOutOfMemoryLeavesTheProgramRunning();
    void anExceptionInAnEventHandlerIsToldAndSurvived();
    void aPreparedDatabaseIsTakenWithoutTheLoaderWindow();
    void aPreparedDatabaseOfOtherFilesIsNotTaken();
    void theFirstSearchWaitsForTheBackgroundBuildWithoutFreezing();
};

void DictionaryLoadTest::dictionaryOverTheLimitIsRefusedAndTheDocumentStays() {
    const std::string big = sparseFile(scratchDir("limit") + "/big.dic", uintmax_t{300} << 20);
    Bench b(big);
    Answerer answers;
    b.session.placeCursor(0, 1, 0);
    const int slot = b.controller->search(SearchCommand::Search);
    QCOMPARE(answers.messages.size(), 1);
    QVERIFY(answers.messages[0].contains(QString::fromStdString(big)));
    QVERIFY(answers.messages[0].contains(QStringLiteral("256 MB")));
    // The refused file holds nothing; the search runs on and finds nothing.
    QVERIFY(slot >= 0);
    QCOMPARE(b.controller->database().registeredWordCount(), 0);
    QCOMPARE(b.row(0), std::u32string(U"アイ＿＿＿"));
    QVERIFY(b.session.Modified);
}

void DictionaryLoadTest::loadRunningOutOfMemoryLeavesTheProgramRunning() {
    QFile overcommit(QStringLiteral("/proc/sys/vm/overcommit_memory"));
    if (overcommit.open(QIODevice::ReadOnly) && overcommit.readAll().trimmed() == "1")
        QSKIP("the system grants any allocation, so a huge dictionary cannot fail safely here");
    // A terabyte, allowed by the limit: no memory can hold it, and reading it must fail
    // before anything is read.
    const std::string huge = sparseFile(scratchDir("memory") + "/huge.dic", uintmax_t{1} << 40);
    Bench b(huge);
    b.controller->database().byteLimit = std::numeric_limits<std::size_t>::max();
    Answerer answers;
    b.session.placeCursor(0, 1, 0);
    const int slot = b.controller->search(SearchCommand::Search);
    QCOMPARE(slot, -1);
    QVERIFY(!answers.messages.isEmpty());
    QCOMPARE(answers.messages[0], QString::fromStdU32String(DictionaryLoadFailedMessage));
    QVERIFY(!b.controller->database().IsLoaded());
    QCOMPARE(b.row(0), std::u32string(U"アイ＿＿＿"));
    QVERIFY(b.session.Modified);
    // The program goes on: events are still handled and editing still works.
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    QTRY_VERIFY(ticked);
    b.session.placeCursor(0, 2, 0);
    b.session.EnterText(U"ウ");
    QCOMPARE(b.row(2), std::u32string(U"ウ＿＿＿＿"));
}

namespace {
// An event handler that runs out of memory, as a reader might.
class Failing : public QObject {
public:
    int handled = 0;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            ++handled;
            throw std::bad_alloc();
        }
        return QObject::event(e);
    }
};
}  // namespace

void DictionaryLoadTest::anExceptionInAnEventHandlerIsToldAndSurvived() {
    Bench b(KELVANE_FIXTURES "/dictionary/small.dic");
    Answerer answers;
    Failing failing;
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QTRY_COMPARE(failing.handled, 1);
    QTRY_COMPARE(answers.messages.size(), 1);
    QVERIFY(answers.messages[0].startsWith(QString::fromStdU32String(UnfinishedWorkMessage)));
    QVERIFY(answers.messages[0].contains(QStringLiteral("メモリが足りません")));
    QCOMPARE(b.row(0), std::u32string(U"アイ＿＿＿"));
    // The same guard covers the start-up steps outside the event loop.
    SafeApplication::guarded([] { throw std::runtime_error("broken"); });
    QCOMPARE(answers.messages.size(), 2);
    QVERIFY(answers.messages[1].contains(QStringLiteral("broken")));
}

void DictionaryLoadTest::aPreparedDatabaseIsTakenWithoutTheLoaderWindow() {
    const std::string dic =
        writeDictionary(scratchDir("prepared") + "/a.dic", "アイウエオ\r\nアイカキク\r\nカキクケコ\r\n");
    Bench b(dic);
    LoaderWatch watch;
    b.controller->prepareInBackground();
    QVERIFY(b.controller->hasPrepared());
    QTRY_VERIFY(b.controller->preparedReady());
    QVERIFY(!b.controller->database().IsLoaded());  // nothing is swapped in behind the user's back
    b.session.placeCursor(0, 0, 0);
    const int slot = b.controller->search(SearchCommand::Search);
    QCOMPARE(candidates(b, slot), 2);
    QCOMPARE(watch.shown, 0);
    QVERIFY(!b.controller->hasPrepared());
    QCOMPARE(b.controller->database().LoadedDictionaries, std::vector<std::string>{dic});
}

void DictionaryLoadTest::aPreparedDatabaseOfOtherFilesIsNotTaken() {
    // What happens between the start of the background build and the first search, and
    // what that search must find on the run アイ＿＿＿ (the loader window then builds).
    enum Change { SavedSince, ListChanged, NotWaitedFor, NoneChecked };
    struct Case {
        const char* name;
        Change change;
        int found;  // -1: no search window
    };
    const Case cases[] = {
        {"file saved since", SavedSince, 1},
        {"other file checked", ListChanged, 3},
        {"search before the build ends", NotWaitedFor, 2},
        {"no file checked any more", NoneChecked, -1},
    };
    for (const Case& c : cases) {
        const std::string dir = scratchDir(c.name);
        const std::string dic = writeDictionary(dir + "/a.dic", "アイウエオ\r\nアイカキク\r\nカキクケコ\r\n");
        const std::string other = writeDictionary(dir + "/b.dic", "アイアイア\r\nアイイイイ\r\nアイウウウ\r\n");
        Bench b(dic);
        Answerer answers;
        LoaderWatch watch;
        b.controller->prepareInBackground();
        if (c.change != NotWaitedFor) QTRY_VERIFY(b.controller->preparedReady());
        if (c.change == SavedSince) writeDictionary(dic, "アイウエオ\r\n");
        if (c.change == ListChanged)
            b.session.settings().dictionary.Files = {{QString::fromStdString(other).toStdU32String(), true}};
        if (c.change == NoneChecked) b.session.settings().dictionary.Files[0].Open = false;
        b.session.placeCursor(0, 0, 0);
        const int slot = b.controller->search(SearchCommand::Search);
        QVERIFY2(candidates(b, slot) == c.found, c.name);
        QVERIFY2(!b.controller->hasPrepared(), c.name);
        if (c.change == SavedSince || c.change == ListChanged) QVERIFY2(watch.shown == 1, c.name);
    }
    // A program closed while its dictionaries still load does not wait for the whole build.
    Bench b(KELVANE_FIXTURES "/dictionary/small.dic");
    b.controller->prepareInBackground();
    b.controller.reset();
}

// The first search while the background build still runs: the loader window waited in a join,
// so nothing painted and no timer ran until the build ended (seconds with a big dictionary).
void DictionaryLoadTest::theFirstSearchWaitsForTheBackgroundBuildWithoutFreezing() {
    const std::string dic =
        writeDictionary(scratchDir("still-building") + "/a.dic", "アイウエオ\r\nアイカキク\r\nカキクケコ\r\n");
    Bench b(dic);
    // The build is held until a timer of the user-interface thread lets it go; it gives up
    // waiting after 5 s, which only a frozen user-interface thread lets happen.
    std::atomic<bool> released{false}, gaveUp{false};
    b.controller->beforeBackgroundBuild = [&released, &gaveUp] {
        for (int i = 0; i < 500 && !released; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        gaveUp = !released;
    };
    b.controller->prepareInBackground();
    LoaderWatch watch;
    QTimer release;
    release.setSingleShot(true);
    release.setInterval(200);
    connect(&release, &QTimer::timeout, [&] { released = true; });
    // Armed once the search has begun, so it can only fire while the loader waits.
    QObject arm;
    QTimer::singleShot(0, &arm, [&] { release.start(); });
    b.session.placeCursor(0, 0, 0);
    QVERIFY(!b.controller->preparedReady());
    const int slot = b.controller->search(SearchCommand::Search);
    QVERIFY(released);
    QVERIFY(!gaveUp);
    QCOMPARE(watch.shown, 1);
    QCOMPARE(candidates(b, slot), 2);
    QVERIFY(!b.controller->hasPrepared());
}

// The program's own application object, so its guard is the one tested.
int main(int argc, char* argv[]) {
    SafeApplication app(argc, argv);
    DictionaryLoadTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "DictionaryLoadTest.moc"
