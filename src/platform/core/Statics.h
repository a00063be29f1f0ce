#pragma once
// Reset functions of the game's singletons and of the engine's process-wide seams, run when an
// engine ends (and by the test fixture), so no static state leaks from one run into the next.
// Register once, from a static initialiser next to the state it clears.

#include <functional>

namespace engine {

class Statics {
public:
    static void registerReset(std::function<void()> reset);
    static void resetAll();
};

}  // namespace engine
