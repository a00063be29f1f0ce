/*
 * Keeps a process-wide list of reset functions and runs them in the order of registration.
 */
#include "platform/core/Statics.h"

#include <vector>

namespace engine {

namespace {
// Built on first use, so static initialisers of other files can register at any time.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

void Statics::registerReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void Statics::resetAll() {
    for (auto& r : resets()) r();
}

}  // namespace engine
