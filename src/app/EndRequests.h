#pragma once
// Requests from outside to end the program, which can answer no question: SIGTERM (logout,
// shutdown, kill), SIGHUP (its terminal went away) and SIGINT (Ctrl+C in the terminal). Each
// arrives as a Qt signal on the user-interface thread, where the unsaved work can be kept.

#include <QList>
#include <QObject>

class QSocketNotifier;

namespace kelvane::app {

class EndRequests : public QObject {
    Q_OBJECT
public:
    explicit EndRequests(QObject* parent = nullptr);
    // The signals get their default actions back.
    ~EndRequests() override;

    // Whether the handlers are in place (false when no pipe could be made).
    bool active() const { return notifier_ != nullptr; }

signals:
    void endRequested(int signalNumber);

private:
    void readPending();

    QSocketNotifier* notifier_ = nullptr;
    QList<int> installed_;  // the signals whose handler is ours
};

}  // namespace kelvane::app
