#pragma once
// Two pieces of work at once: one on a helper thread, the other on the calling thread.

#include <exception>
#include <system_error>
#include <thread>

namespace kelvane {

// Runs there() on a helper thread while here() runs on this one, and returns when both
// are done. A failure of either is thrown here once both have ended (this thread's
// first). With no thread to be had both run here, there() first.
template <typename There, typename Here>
void runBesides(There&& there, Here&& here) {
    std::exception_ptr thereFailure;
    std::thread helper;
    try {
        helper = std::thread([&] {
            try {
                there();
            } catch (...) {
                thereFailure = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        there();
        here();
        return;
    }
    std::exception_ptr hereFailure;
    try {
        here();
    } catch (...) {
        hereFailure = std::current_exception();
    }
    helper.join();
    if (hereFailure) std::rethrow_exception(hereFailure);
    if (thereFailure) std::rethrow_exception(thereFailure);
}

}  // namespace kelvane
