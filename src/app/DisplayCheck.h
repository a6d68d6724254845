#pragma once
// Qt ends the program with SIGABRT when the X display cannot be opened (no server, a server
// that is not ready yet, or a display number another server took). The program checks first
// and exits with a message instead.

namespace kelvane::app {

// Connects to the X display to see whether it can be opened, and keeps that connection
// until it goes: an X server whose last client leaves resets itself, and Qt connecting
// during that reset fails (and aborts). So the probe lives until Qt has its own connection.
class DisplayProbe {
public:
    DisplayProbe();
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    // False only when the X platform is going to be used and its display cannot be opened.
    bool reachable() const { return reachable_; }

private:
    void* library_ = nullptr;
    void* connection_ = nullptr;
    bool reachable_ = true;
};

}  // namespace kelvane::app
