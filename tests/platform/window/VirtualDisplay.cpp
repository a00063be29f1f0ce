/*
 * Starts one Xvfb process per test program and publishes its address through the environment. A
 * function-local static runs the whole start-up in its constructor on the first call, so later
 * calls return the same stored result without trying again. The child reports its display number
 * over a pipe, and the static's destructor stops it at normal exit.
 */
#include "VirtualDisplay.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fmt/format.h>

extern char** environ;

namespace engine::testing {

namespace {

struct Xvfb {
    pid_t pid = -1;
    std::string error;

    Xvfb() {
        // The OpenGL driver is loaded and unloaded with each context; kept loaded, what it
        // holds at exit still has a name the leak checker's list can match.
        for (const char* lib : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        int fds[2];
        if (pipe(fds) != 0) {
            error = "no pipe for Xvfb";
            return;
        }
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2560x1440x24", "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child needs only the write end, which it inherits under the number given to
        // -displayfd.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's copy closed, a child that dies early gives end of file below instead
        // of a wait for the full timeout.
        close(fds[1]);
        if (rc != 0) {
            // A failed spawn leaves pid unspecified, and the destructor signals any positive
            // value.
            pid = -1;
            close(fds[0]);
            if (const char* d = std::getenv("DISPLAY"); d && *d) return;  // a real display then
            error = "neither Xvfb (package xvfb, installed by scripts/setup) nor a DISPLAY";
            return;
        }
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char buf[16];
        // The number can arrive in pieces, so reading goes on to the newline; "99\n" ends up as
        // DISPLAY=":99". The 15 seconds apply to each wait, not to the sum.
        while (poll(&p, 1, 15000) > 0) {
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, static_cast<size_t>(n));
            if (number.find('\n') != std::string::npos) break;
        }
        close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
        if (number.empty()) {
            error = "Xvfb did not start";
            return;
        }
        setenv("DISPLAY", fmt::format(":{}", number).c_str(), 1);
    }

    ~Xvfb() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
};

}  // namespace

std::string ensureVirtualDisplay() {
    static Xvfb xvfb;
    return xvfb.error;
}

}  // namespace engine::testing
