// A dictionary load that fails never ends the program: a file over the size limit is
// refused with a message naming it, a load that runs out of memory says so, and in both
// cases the program goes on with its document as it was.

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <limits>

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

}  // namespace

class tst_DictionaryLoad : public QObject {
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
};

void tst_DictionaryLoad::dictionaryOverTheLimitIsRefusedAndTheDocumentStays() {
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

void tst_DictionaryLoad::loadRunningOutOfMemoryLeavesTheProgramRunning() {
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

void tst_DictionaryLoad::anExceptionInAnEventHandlerIsToldAndSurvived() {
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

// The program's own application object, so its guard is the one tested.
int main(int argc, char* argv[]) {
    SafeApplication app(argc, argv);
    tst_DictionaryLoad test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dictionaryload.moc"
