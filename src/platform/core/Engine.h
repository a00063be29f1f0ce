#pragma once
// The engine of one run: the frame loop and time, and the owner of what the frame runs: the
// scene objects (ObjectRegistry.h), scenes and templates (Scenes.h), the task scheduler, timers,
// sequences, frame hooks (FrameHooks.h), resources, input, screen, random, log and settings,
// type-keyed services added by the other engine families (Services.h), and the application
// events and signals (ApplicationEvents.h). Game code uses the calls below; the parts behind
// them are the Engine's own.
//
// One frame, in order (docs/ARCHITECTURE.md has the full table):
//   1. time advances (scaled game time, real time, frame count)
//   2. FrameStart hooks (HTTP completions, input feed)
//   3. first-frame hooks (onStart) of components enabled since the last frame
//   4. physics steps of 0.02 s while game time allows: onFixedUpdate, then Physics hooks
//   5. first-frame hooks again (components enabled during physics), then onUpdate
//   6. tasks (next frame, delays, conditions), then timers
//   7. object sequences
//   8. Tweens hooks
//   9. onLateUpdate, then LateUpdate hooks
//  10. end-of-frame continuations (tasks, then sequences)
//  11. deferred destroys; the input edges are cleared
// The loop's bounds (start passes, fixed steps, destroy passes ...) are in LoopLimits.h.
//
// There is one current Engine (the newest alive); game code reaches it through Engine::current().
// Lifetime: create on the main thread, destroy on it; the destructor cancels tasks, ends
// sequences, destroys every object (onDisable/onDestroy run), then the services, then resets
// the registered statics.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ApplicationEvents.h"
#include "platform/core/Event.h"
#include "platform/core/FrameHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/LoopLimits.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scenes.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Screen.h"
#include "platform/core/Sequence.h"
#include "platform/core/Services.h"
#include "platform/core/Settings.h"
#include "platform/core/Statics.h"
#include "platform/core/Timers.h"

namespace engine {

struct FrameTime {
    double time = 0;               // game seconds at the start of this frame (scaled)
    double deltaTime = 0;          // scaled seconds of this frame; the fixed step inside physics
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    double fixedDeltaTime = 0.02;
    double timeScale = 1.0;
    double maximumDeltaTime = limits::kMaximumDeltaTime;
    int64_t frameCount = 0;        // 1 during the first frame
    int targetFrameRate = -1;      // -1 = the platform default (60 here)
    bool inFixedStep = false;
};

class Engine {
public:
    struct Options {
        uint32_t seed = 1;
        double frameInterval = 1.0 / 60.0;  // headless frame length
        bool consoleLog = true;  // the developer log's switch decides which debug lines exist
    };

    Engine();
    explicit Engine(Options options, Settings settings = Settings());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    // ---- objects (ObjectRegistry) ----
    // Creates an active object (a root unless `parent` is given); inside a build the hooks wait.
    GameObject* createObject(std::string name, GameObject* parent = nullptr) {
        return objects_.createObject(std::move(name), parent);
    }
    // Deferred to the end of the frame; the object and its children are freed then.
    void destroy(GameObject* obj) { objects_.destroy(obj); }
    void destroy(Component* component) { objects_.destroy(component); }
    // At once: hooks run now. For tools and shutdown; game code uses destroy().
    void destroyImmediate(GameObject* obj) { objects_.destroyImmediate(obj); }
    // First object active in hierarchy with this name, searching every scene's roots depth first.
    GameObject* find(std::string_view name) const { return objects_.find(name, false); }
    // Like find, but inactive objects count too.
    GameObject* findIncludingInactive(std::string_view name) const { return objects_.find(name, true); }
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        return objects_.findObjectOfType<T>(includeInactive);
    }
    const std::vector<GameObject*>& roots() const { return objects_.roots(); }
    size_t objectCount() const { return objects_.objectCount(); }

    // ---- scenes and resources (SceneLoader) ----
    SceneRegistry& scenes() { return scenes_; }
    Resources& resources() { return resources_; }
    // Additive: builds the scene's objects now; created/enabled hooks run before returning.
    bool loadScene(std::string_view name) { return loader_.loadScene(name); }
    bool isSceneLoaded(std::string_view name) const { return loader_.isSceneLoaded(name); }
    // Single mode: at the end of this frame, after its deferred destroys, every object of the
    // running scenes is destroyed (their disable and destroy hooks run), the loaded scenes are
    // forgotten and this scene is built alone in their place. Services, pools and statics stay.
    // A later request in the same frame wins.
    void loadSceneSingle(std::string_view name) { pendingSingleScene_ = std::string(name); }
    // Copy of a template named "<root name>(Clone)", with the template's own active flag.
    GameObject* instantiate(std::string_view path, GameObject* parent = nullptr, bool worldPositionStays = false) {
        return loader_.instantiate(path, parent, worldPositionStays);
    }
    // Builds outside the hooks: objects made inside a build get their hooks when the outermost
    // build ends (a scene or template builder runs inside one).
    void beginBuild() { objects_.beginBuild(); }
    void endBuild() { objects_.endBuild(); }

    // ---- services ----
    Log& log() { return log_; }
    Settings& settings() { return settings_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    Timers& timers() { return timers_; }
    SequenceRunner& sequences() { return sequences_; }
    Scheduler& scheduler() { return scheduler_; }
    const FrameTime& time() const { return time_; }
    // The share of the next physics step that the game time has already reached, 0..1: what a
    // window draws between the last two steps with (never read by the game).
    float fixedStepFraction() const {
        if (time_.fixedDeltaTime <= 0) return 1.f;
        const double f = fixedAccumulator_ / time_.fixedDeltaTime;
        return static_cast<float>(f < 0 ? 0 : (f > 1 ? 1 : f));
    }
    void setTimeScale(double s) { time_.timeScale = s < 0 ? 0 : s; }
    void setTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
    Scheduler::Clock schedulerClock() const { return {time_.time, time_.realtimeSinceStartup, time_.frameCount}; }

    // Type-keyed services owned by the engine (ServiceRegistry), destroyed after every object.
    template <class T, class... Args>
    T& addService(Args&&... args) {
        return services_.add<T>(std::forward<Args>(args)...);
    }
    template <class T>
    T* findService() const {
        return services_.find<T>();
    }

    // ---- frame loop ----
    void step();                    // one frame of the configured interval
    void step(double realDelta);    // one frame of the given real seconds
    void runFrames(int64_t frames);
    void runSeconds(double seconds);  // headless frames until that much real time has passed
    // Follows the wall clock at the target frame rate until quit (or the limits).
    void runRealtime(std::optional<int64_t> maxFrames, std::optional<double> maxSeconds);
    ListenerId addFrameHook(FramePhase phase, std::function<void()> fn, int order = 0) {
        return hooks_.add(phase, std::move(fn), order);
    }
    void removeFrameHook(ListenerId id) { hooks_.remove(id); }
    double frameInterval() const { return options_.frameInterval; }

    // ---- application events (ApplicationEvents) ----
    void sendApplicationPause(bool paused) { events_.sendPause(paused); }
    void sendApplicationFocus(bool focused) { events_.sendFocus(focused); }
    // Orderly quit: onApplicationQuit reaches every component, then the loops stop.
    void quit() { events_.quit(); }
    bool quitRequested() const { return events_.quitRequested(); }
    // SIGINT/SIGTERM request the orderly quit at the next frame; SIGTSTP (Ctrl+Z) sends focus
    // lost and pause, stops the process, and on continue sends resume and focus regained.
    static void installSignalHandlers() { ApplicationEvents::installSignalHandlers(); }

private:
    // Activation, attach, enable and re-parent: for GameObject and Component only.
    friend class GameObject;
    friend class Component;
    ObjectRegistry& objectRegistry() { return objects_; }

    void install();
    void runFixedStep();
    void replaceScenes();

    // Declaration order is construction order: the registry and the loader use the log, the
    // sequences, the scenes and the resources above them.
    Options options_;
    Log log_;
    Settings settings_;
    Random random_;
    Input input_;
    Screen screen_;
    FrameTime time_;
    Resources resources_;
    SceneRegistry scenes_;
    Scheduler scheduler_;
    Timers timers_;
    SequenceRunner sequences_;
    ObjectRegistry objects_;
    SceneLoader loader_;
    FrameHooks hooks_;
    ServiceRegistry services_;
    ApplicationEvents events_;
    double fixedAccumulator_ = 0;
    std::optional<std::string> pendingSingleScene_;
    bool shuttingDown_ = false;
    Engine* previous_ = nullptr;
};

// Shorthands for game code.
inline const FrameTime& time() { return Engine::current().time(); }

// RAII build scope.
class BuildScope {
public:
    explicit BuildScope(Engine& e) : e_(e) { e_.beginBuild(); }
    ~BuildScope() { e_.endBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Engine& e_;
};

}  // namespace engine
