#pragma once
// The one seam through which the modules above the app (popups, match, menus, online services)
// hang what they add on the core hub, without the app linking them.
//
// A module describes itself with a CoreExtension and the game's composition root (src/game)
// registers every module's extension before the first scene loads. The app then calls:
//   - `build` while the core object is built (AppScenes), in registration order: the module adds
//     its manager components to the core object and wires the Core fields it owns;
//   - `init` from Core.Init at the module's place in Init's step order (see CoreInitStep);
//   - `startupRequest` from the start-up's first step (the first request of a launch);
//   - `prepareMatch` from the start-up's third step (awaited; the match preparation);
//   - `afterStartup` when the start-up sequence has finished.
// An absent function is skipped. A failing `build` or `init` is written to the always-on fault
// sink with the extension's name and the rest still runs.
//
// A module that shows currency counters gives the core's EtcItemManager its CurrencyScreens from
// its `build` (EtcItemManager.h); the start-up's module steps are the fields above.
//
// Not through here, because they are no module's part of the core but services of the engine
// below the app, which the executable or a test installs for the whole run: the developer log
// (engine::Log, whose switch is StaticSet::IsLog), the crash reporter, the clock, preferences and
// save files.
//
// Lifetime: the registrations are process statics, cleared with engine::Statics, so every engine
// (and every test) starts with none; the composition root or the test fixture registers again.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Task.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace duvuzev {

class Core;

// Where an extension's init runs inside Core.Init (the numbers are Init's own steps).
enum class CoreInitStep {
    AfterUserData = 5,  // after the user data is open (step 5), before ad mediation
    AdMediation = 6,    // step 6: the ad-mediation manager
    AfterLanguage = 7,  // after the text language is set (the last step)
};

struct CoreExtension {
    std::string name = {};
    std::function<void(engine::Engine&, engine::GameObject& coreObject, Core& core)> build = {};
    CoreInitStep initStep = CoreInitStep::AfterLanguage;
    std::function<void(Core& core)> init = {};
    std::function<void(Core& core)> startupRequest = {};
    std::function<engine::Task<void>()> prepareMatch = {};
    std::function<void(Core& core)> afterStartup = {};
};

class CoreExtensions {
public:
    static void Add(CoreExtension extension);
    static const std::vector<CoreExtension>& All();
    static void ResetForTests();

    // Runs every extension's `build` on the core object being built.
    static void BuildAll(engine::Engine& e, engine::GameObject& coreObject, Core& core);
    // Runs the `init` of every extension registered for `step`.
    static void InitAll(CoreInitStep step, Core& core);
};

}  // namespace duvuzev
