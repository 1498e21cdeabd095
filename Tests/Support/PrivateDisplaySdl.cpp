// Starting Xvfb with -displayfd, which writes the display number it took once it accepts clients, and
// reading a window back from it.
#include "Support/PrivateDisplaySdl.hpp"

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace om::test {

namespace {

struct Server {
    pid_t pid = 0;
    std::string display;
    ~Server() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

Server start() {
    Server server;
    int fds[2];
    if (pipe(fds) != 0) return server;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> words{"Xvfb",         "-displayfd", fd,   "-screen",   "0",
                                   "1600x1200x24", "-dpi",       "96", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    const int spawned = posix_spawnp(&server.pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        server.pid = 0;
        close(fds[0]);
        return server;
    }
    // The number arrives, followed by a line feed, once the server is ready.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (!number.empty()) server.display = ":" + number;
    return server;
}

} // namespace

bool usePrivateDisplay() {
    static const Server server = start();
    if (!server.display.empty()) {
        setenv("DISPLAY", server.display.c_str(), 1);
        return true;
    }
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

std::vector<std::uint32_t> readWindowPixels(void* sdlWindow, int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    const Window window = info.info.x11.window;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    XSync(display, False);
    std::vector<std::uint32_t> pixels;
    if (XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap)) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}

} // namespace om::test
