/*
 * Wraps every event dispatch in a catch-all. Any escaping exception goes to reportUnfinishedWork,
 * which builds a reason from the exception type and shows it under a fixed message in a critical
 * message box over the active window.
 */
#include "SafeApplication.h"

#include <QMessageBox>
#include <exception>
#include <new>

#include "session/Host.h"

namespace kelvane::app {

const char32_t* const UnfinishedWorkMessage = U"処理を完了できませんでした。編集中の文書はそのまま残っています。";

SafeApplication::SafeApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// After a caught exception the event counts as not handled, and the event loop keeps running.
bool SafeApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportUnfinishedWork(std::current_exception());
    }
    return false;
}

void SafeApplication::reportUnfinishedWork(std::exception_ptr error) {
    QString reason;
    try {
        // The exception is rethrown only to tell its type. An exception that is not a
        // std::exception leaves the reason empty, and only the fixed message is shown.
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        reason = QStringLiteral("メモリが足りません。");
    } catch (const std::exception& e) {
        reason = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    // A failure while telling the user is not told again.
    static bool telling = false;
    // The message box runs its own event loop. An exception caught inside that loop lands here
    // while the flag is set and is dropped, so message boxes do not stack.
    if (telling) return;
    telling = true;
    try {
        QString text = QString::fromStdU32String(UnfinishedWorkMessage);
        if (!reason.isEmpty()) text += QStringLiteral("\n\n") + reason;
        QMessageBox::critical(QApplication::activeWindow(), QString::fromStdU32String(AppTitle), text);
    } catch (...) {
    }
    telling = false;
}

}  // namespace kelvane::app
