#pragma once
// What the Qt tests of the program share: the program as main() builds it, a board laid
// out in one go, and answering the next modal dialog.

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "Fonts.h"
#include "QtHost.h"
#include "frmMain.h"
#include "session/Session.h"

namespace kelvane::test {

// Host, session and main window, loaded (not shown), with the built program's data folder.
struct AppProgram {
    app::QtHost host;
    Session session{host};
    app::frmMain window{session, host, QStringLiteral(KELVANE_BIN_DIR)};
    AppProgram() { window.load(); }

    // A new crossword of these rows, one character a cell, its words read.
    void layOutRows(const std::vector<std::u32string>& rows) {
        const int height = static_cast<int>(rows.size());
        const int width = static_cast<int>(rows.front().size());
        session.newDocument(Crossword, width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                session.document().SetCell(
                    x, y, std::u32string(1, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]), false);
        session.RebuildWordStatistics();
    }
};

// For initTestCase: the program's settings go to the scratch folder home (never the
// user's own), and the test fonts stand in for the Japanese ones. False when home could
// not be made.
inline bool useScratchHome(const QTemporaryDir& home) {
    if (!home.isValid()) return false;
    qputenv("KELVANE_HOME", home.path().toLocal8Bit());
    app::installFontSubstitutions();
    return true;
}

// Runs f inside the next modal event loop (a dialog's or a message box's).
inline void whenModal(std::function<void(QWidget*)> f) {
    QTimer::singleShot(0, [f] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        f(modal);
    });
}

}  // namespace kelvane::test
