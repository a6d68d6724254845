#include "DisplayCheck.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace kelvane::app {

bool displayReachable() {
    // Another platform (offscreen for tests, Wayland) is Qt's own business.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::strncmp(platform, "xcb", 3) != 0) return true;
    if (!platform || !*platform) {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const char* session = std::getenv("XDG_SESSION_TYPE");
        if (wayland && *wayland && session && std::strcmp(session, "wayland") == 0) return true;
    }
    // libxcb is what Qt's X platform uses; it is loaded here only to ask, so the program
    // needs no link to it of its own.
    void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!xcb) return true;  // let Qt report what is missing
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    bool reachable = true;
    if (connect && hasError && disconnect) {
        void* connection = connect(nullptr, nullptr);
        reachable = connection && hasError(connection) == 0;
        if (connection) disconnect(connection);
    }
    dlclose(xcb);
    return reachable;
}

}  // namespace kelvane::app
