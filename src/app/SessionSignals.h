/*
 * Bridges the session's listener interface to Qt signals. A nested Relay implements every listener
 * call by emitting the same-named signal on its owning SessionSignals object. The owning object
 * subscribes the relay when it is built and unsubscribes it when it is destroyed. Receivers
 * therefore use ordinary Qt connections, which are broken automatically when either side is
 * destroyed.
 */
#pragma once
// The session's listener calls as Qt signals: a window connects to the signals it needs and
// is disconnected when either side goes, so windows join and leave in any order.

#include <QObject>
#include <QString>

#include "session/SessionListener.h"

namespace kelvane {
class Session;
}

namespace kelvane::app {

// The referenced session must outlive this object, because the destructor calls it to unsubscribe.
class SessionSignals : public QObject {
    Q_OBJECT
public:
    explicit SessionSignals(kelvane::Session& session, QObject* parent = nullptr);
    ~SessionSignals() override;

signals:
    void cursorMoved();
    void documentEdited();
    void wordStateChanged();
    void documentSettingsChanged();
    void documentReplaced();
    void soundEvent(const QString& name);
    void reevaluateSearches(bool undoing);
    void closeSearchWindowsOutside(int width, int height);
    void closeAllSearchWindows();
    void transposeSearches();

private:
    // A separate member, not a second base class, so SessionSignals stays a plain QObject and the
    // listener's method names do not clash with the signals.
    struct Relay : kelvane::SessionListener {
        SessionSignals* to;
        explicit Relay(SessionSignals* s) : to(s) {}
        void cursorMoved() override { emit to->cursorMoved(); }
        void documentEdited() override { emit to->documentEdited(); }
        void wordStateChanged() override { emit to->wordStateChanged(); }
        void documentSettingsChanged() override { emit to->documentSettingsChanged(); }
        void documentReplaced() override { emit to->documentReplaced(); }
        // The view is copied into an owned string before the emit, so the signal's receivers do
        // not depend on the caller's buffer.
        void soundEvent(std::u32string_view name) override {
            emit to->soundEvent(QString::fromStdU32String(std::u32string(name)));
        }
        void reevaluateSearches(bool undoing) override { emit to->reevaluateSearches(undoing); }
        void closeSearchWindowsOutside(int w, int h) override { emit to->closeSearchWindowsOutside(w, h); }
        void closeAllSearchWindows() override { emit to->closeAllSearchWindows(); }
        void transposeSearches() override { emit to->transposeSearches(); }
    };
    kelvane::Session& session_;
    // Built with this as its target; the constructor body subscribes it once session_ is bound.
    Relay relay_{this};
};

}  // namespace kelvane::app
