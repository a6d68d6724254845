#include "EndRequests.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace kelvane::app {

namespace {

constexpr int Watched[] = {SIGTERM, SIGHUP, SIGINT};

// The handler may only write to a pipe; the notifier reads it on the event loop.
int pipeEnds[2] = {-1, -1};

extern "C" void onEndSignal(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

EndRequests::EndRequests(QObject* parent) : QObject(parent) {
    if (pipeEnds[0] >= 0) return;  // one watcher per process
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndRequests::readPending);
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : Watched) {
        // A signal ignored from the start stays ignored: `nohup Orvessa &` survives its terminal.
        struct sigaction before {};
        if (::sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(number, &action, nullptr);
        installed_.push_back(number);
    }
}

EndRequests::~EndRequests() {
    if (!notifier_) return;
    for (int number : installed_) std::signal(number, SIG_DFL);
    delete notifier_;
    notifier_ = nullptr;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void EndRequests::readPending() {
    unsigned char byte = 0;
    while (::read(pipeEnds[0], &byte, 1) == 1) emit endRequested(byte);
}

}  // namespace kelvane::app
