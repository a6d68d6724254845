#pragma once
// The application object. No exception that escapes an event handler (a reader or loader
// running out of memory, say) may end the program and lose the user's work: it is caught
// here, the user is told, and the program goes on with its document as it was.

#include <QApplication>
#include <string>

namespace kelvane::app {

// "処理を完了できませんでした。…": the work that failed is dropped, the document is kept.
extern const char32_t* const UnfinishedWorkMessage;

class SafeApplication : public QApplication {
    Q_OBJECT
public:
    SafeApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Runs work (the start-up steps outside the event loop) with the same guard.
    template <typename Work>
    static void guarded(Work&& work) {
        try {
            work();
        } catch (...) {
            reportUnfinishedWork(std::current_exception());
        }
    }
    static void reportUnfinishedWork(std::exception_ptr error);
};

}  // namespace kelvane::app
