#include <QApplication>
#include <QMessageBox>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "DisplayCheck.h"
#include "EndRequests.h"
#include "Fonts.h"
#include "QtHost.h"
#include "SafeApplication.h"
#include "SingleInstance.h"
#include "Translations.h"
#include "dictionary/DictionaryController.h"
#include "files/AtomicFile.h"
#include "frmMain.h"
#include "session/Session.h"

namespace {

// The window whose work an abrupt end must keep; null before it is loaded and once it has closed.
kelvane::app::frmMain* runningWindow = nullptr;

// Qt ends the program with exit() when the connection to the display breaks (the X server
// went away): the unsaved work goes into the backup on the way out.
void keepWorkAtExit() {
    if (runningWindow) runningWindow->keepWorkForNextStart(false);
}

}  // namespace

int main(int argc, char* argv[]) {
    // A save past the file-size limit (ulimit -f) fails with a message instead of ending the program.
    kelvane::ignoreFileSizeLimitSignal();
    // Kept open until the program ends, so the X server never sees its last client leave
    // (and reset) just before Qt connects.
    const kelvane::app::DisplayProbe display;
    if (!display.reachable()) {
        const char* env = std::getenv("DISPLAY");
        std::fprintf(stderr, "Orvessa: cannot open the display \"%s\"\n", env ? env : "");
        return 1;
    }
    kelvane::app::SafeApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvessa"));
    QApplication::setApplicationDisplayName(QString::fromStdU32String(kelvane::AppTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.kelvane.Kelvane"));
    kelvane::app::installJapaneseTranslations();
    // Read before anything else: Ctrl held at start silences the program.
    const bool ctrlHeld = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);

    kelvane::app::SingleInstance instance;
    if (!instance.acquire()) {
        QMessageBox::information(nullptr, QString::fromStdU32String(kelvane::AppTitle),
                                 kelvane::app::alreadyRunningMessage());
        return 0;
    }
    kelvane::app::installFontSubstitutions();

    kelvane::app::QtHost host;
    kelvane::Session session(host);
    kelvane::app::frmMain window(session, host, QCoreApplication::applicationDirPath());
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    kelvane::app::SafeApplication::guarded([&] { window.load(arguments, ctrlHeld); });
    // The dictionaries load while the user looks at the window, not at the first search.
    if (auto* dictionary = window.dictionary()) dictionary->prepareInBackground();

    // Ended from outside: keep the work, then end as the signal asked.
    kelvane::app::EndRequests endRequests;
    QObject::connect(&endRequests, &kelvane::app::EndRequests::endRequested, &window, [&window](int number) {
        window.keepWorkForNextStart(true);
        std::signal(number, SIG_DFL);
        std::raise(number);
    });
    runningWindow = &window;
    std::atexit(keepWorkAtExit);
    const int status = app.exec();
    runningWindow = nullptr;
    return status;
}
