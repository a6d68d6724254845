#include "DisplayCheck.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace kelvane::app {

namespace {

using Connect = void* (*)(const char*, int*);
using HasError = int (*)(void*);
using Disconnect = void (*)(void*);

bool usesX() {
    // Another platform (offscreen for tests, Wayland) is Qt's own business.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::strncmp(platform, "xcb", 3) != 0) return false;
    if (!platform || !*platform) {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const char* session = std::getenv("XDG_SESSION_TYPE");
        if (wayland && *wayland && session && std::strcmp(session, "wayland") == 0) return false;
    }
    return true;
}

}  // namespace

DisplayProbe::DisplayProbe() {
    if (!usesX()) return;
    // libxcb is what Qt's X platform uses; it is loaded here only to ask, so the program
    // needs no link to it of its own.
    library_ = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!library_) return;  // let Qt report what is missing
    auto connect = reinterpret_cast<Connect>(dlsym(library_, "xcb_connect"));
    auto hasError = reinterpret_cast<HasError>(dlsym(library_, "xcb_connection_has_error"));
    if (!connect || !hasError || !dlsym(library_, "xcb_disconnect")) return;
    connection_ = connect(nullptr, nullptr);
    reachable_ = connection_ && hasError(connection_) == 0;
}

DisplayProbe::~DisplayProbe() {
    if (connection_) {
        // A connection that failed is freed the same way.
        if (auto disconnect = reinterpret_cast<Disconnect>(dlsym(library_, "xcb_disconnect"))) disconnect(connection_);
    }
    if (library_) dlclose(library_);
}

}  // namespace kelvane::app
