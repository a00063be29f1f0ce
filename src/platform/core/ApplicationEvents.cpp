/*
 * Walks the registry's components to deliver pause, focus and quit, running each callback through
 * guard(). Signals end in the same calls: a handler sets a file-wide flag, and checkSignals()
 * later clears it and acts on it. Repeated signals between two checks therefore count as one.
 */
#include "platform/core/ApplicationEvents.h"

#include <atomic>
#include <csignal>

#include "platform/core/ObjectRegistry.h"

namespace engine {

namespace {
std::atomic<bool> g_signalQuit{false};
std::atomic<bool> g_signalSuspend{false};

extern "C" void onQuitSignal(int) { g_signalQuit.store(true); }
extern "C" void onSuspendSignal(int) { g_signalSuspend.store(true); }
}  // namespace

void ApplicationEvents::sendPause(bool paused) {
    objects_.forEachComponent(
        [&](Component& c) { objects_.guard("onApplicationPause", c, [&] { c.onApplicationPause(paused); }); });
}

void ApplicationEvents::sendFocus(bool focused) {
    objects_.forEachComponent(
        [&](Component& c) { objects_.guard("onApplicationFocus", c, [&] { c.onApplicationFocus(focused); }); });
}

void ApplicationEvents::quit() {
    if (quitRequested_) return;
    // Set before the walk, so a component that calls quit() from its callback does not start a
    // second one.
    quitRequested_ = true;
    objects_.forEachComponent([&](Component& c) { objects_.guard("onApplicationQuit", c, [&] { c.onApplicationQuit(); }); });
}

void ApplicationEvents::checkSignals() {
    if (g_signalQuit.exchange(false) && !quitRequested_) quit();
    if (g_signalSuspend.exchange(false)) {
        sendFocus(false);
        sendPause(true);
        // SIGSTOP cannot be caught, whereas raising SIGTSTP would just set the flag again.
        // Execution resumes here once the process is continued.
        std::raise(SIGSTOP);
        sendPause(false);
        sendFocus(true);
    }
}

void ApplicationEvents::installSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = onQuitSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    struct sigaction suspend {};
    suspend.sa_handler = onSuspendSignal;
    sigemptyset(&suspend.sa_mask);
    sigaction(SIGTSTP, &suspend, nullptr);
}

}  // namespace engine
