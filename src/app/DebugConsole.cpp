/*
 * Holds a sorted list of named operations and runs one when its name arrives on standard input or
 * through invoke. Once started, a hook at the start of each frame reads the input that is ready,
 * joins partial reads into lines and passes each line to command, which trims it and hands it to
 * invoke. Options may be added before or after the start, since the list is searched at each call.
 */
#include "app/DebugConsole.h"

#include <algorithm>
#include <fmt/format.h>
#include <poll.h>
#include <unistd.h>

#include "platform/core/Engine.h"

namespace duvuzev {

DebugConsole& DebugConsole::of(engine::Engine& engine) {
    if (auto* c = engine.findService<DebugConsole>()) return *c;
    return engine.addService<DebugConsole>(engine);
}

DebugConsole::~DebugConsole() = default;

void DebugConsole::addOptions(std::vector<Option> options) {
    for (auto& o : options) options_.push_back(std::move(o));
    // Stable, so options with equal sort numbers keep the order in which they were added, across
    // several calls too.
    std::stable_sort(options_.begin(), options_.end(), [](const Option& a, const Option& b) { return a.sort < b.sort; });
}

void DebugConsole::start(bool readStdin) {
    if (started_) return;
    started_ = true;
    engine_->log().debug(fmt::format("DebugConsole / started with {} options (type \"help\")", options_.size()));
    if (readStdin) {
        reading_ = true;
        hook_ = engine_->addFrameHook(engine::FramePhase::FrameStart, [this] { poll(); });
    }
}

bool DebugConsole::invoke(std::string_view name) {
    if (!started_) return false;
    // Of two options with the same name, the first in sort order runs. A running option must not
    // add others: the sort could move the function being executed.
    for (const Option& o : options_)
        if (o.name == name) {
            if (o.run) o.run();
            return true;
        }
    return false;
}

void DebugConsole::command(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (line.empty()) return;
    if (line == "help") {
        for (const Option& o : options_) {
            if (o.displayName.empty())
                engine_->log().debug(fmt::format("DebugConsole / [{}] {}", o.category, o.name));
            else
                engine_->log().debug(fmt::format("DebugConsole / [{}] {} ({})", o.category, o.displayName, o.name));
        }
        return;
    }
    if (!invoke(line)) engine_->log().debug(fmt::format("DebugConsole / no option \"{}\"", line));
}

void DebugConsole::poll() {
    if (!reading_) return;
    // Bounded: at most a few reads per frame, never blocking.
    for (int i = 0; i < 4; ++i) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        // The zero timeout returns at once. POLLHUP passes as well, because on a closed pipe it is
        // the read below that reports the end of input.
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP))) return;
        char buf[512];
        ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        // Zero is the end of input, a negative count an error. Both end the reading for good,
        // since a second start does nothing.
        if (n <= 0) {
            reading_ = false;
            engine_->removeFrameHook(hook_);
            return;
        }
        pending_.append(buf, static_cast<size_t>(n));
        size_t nl;
        // One read may hold several lines or part of one: "Add" followed by "Gold\n" in the next
        // read still gives the line "AddGold".
        while ((nl = pending_.find('\n')) != std::string::npos) {
            std::string line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            if (line.size() <= kMaxLine) command(line);
        }
        if (pending_.size() > kMaxLine) pending_.clear();  // an endless line is dropped
    }
}

}  // namespace duvuzev
