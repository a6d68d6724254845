#pragma once
// Qt ends the program with SIGABRT when the X display cannot be opened (no server, a server
// that is not ready yet, or a display number another server took). The program checks first
// and exits with a message instead.

namespace kelvane::app {

// False only when the X platform is going to be used and its display cannot be opened.
bool displayReachable();

}  // namespace kelvane::app
