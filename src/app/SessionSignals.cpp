/*
 * Keeps the relay subscribed to the session for exactly this object's lifetime: it subscribes in
 * the constructor and unsubscribes in the destructor.
 */
#include "SessionSignals.h"

#include "session/Session.h"

namespace kelvane::app {

SessionSignals::SessionSignals(Session& session, QObject* parent) : QObject(parent), session_(session) {
    session_.subscribe(&relay_);
}

SessionSignals::~SessionSignals() { session_.unsubscribe(&relay_); }

}  // namespace kelvane::app
