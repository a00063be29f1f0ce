#pragma once
// The engine of one run: owns every scene object, the frame loop, time, the task scheduler,
// timers, sequences, resources, scenes, input, screen, random, log and settings, plus
// type-keyed services added by the other engine families (physics, navigation, tweens, HTTP).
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
//
// There is one current Engine (the newest alive); game code reaches it through Engine::current().
// Lifetime: create on the main thread, destroy on it; the destructor cancels tasks, ends
// sequences, destroys every object (onDisable/onDestroy run), then the services, then resets
// the registered statics.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Screen.h"
#include "platform/core/Sequence.h"
#include "platform/core/Settings.h"
#include "platform/core/Statics.h"
#include "platform/core/Timers.h"

namespace engine {

enum class FramePhase { FrameStart, Physics, Tweens, LateUpdate };

struct FrameTime {
    double time = 0;               // game seconds at the start of this frame (scaled)
    double deltaTime = 0;          // scaled seconds of this frame; the fixed step inside physics
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    double fixedDeltaTime = 0.02;
    double timeScale = 1.0;
    double maximumDeltaTime = 1.0 / 3.0;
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

    // ---- objects ----
    // Creates an active object (a root unless `parent` is given); inside a build the hooks wait.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Deferred to the end of the frame; the object and its children are freed then.
    void destroy(GameObject* obj);
    void destroy(Component* component);
    // At once: hooks run now. For tools and shutdown; game code uses destroy().
    void destroyImmediate(GameObject* obj);
    // First object active in hierarchy with this name, searching every scene's roots depth first.
    GameObject* find(std::string_view name) const;
    // Like find, but inactive objects count too.
    GameObject* findIncludingInactive(std::string_view name) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // ---- scenes and resources ----
    SceneRegistry& scenes() { return scenes_; }
    Resources& resources() { return resources_; }
    // Additive: builds the scene's objects now; created/enabled hooks run before returning.
    bool loadScene(std::string_view name);
    bool isSceneLoaded(std::string_view name) const;
    // Copy of a template named "<root name>(Clone)", with the template's own active flag.
    GameObject* instantiate(std::string_view path, GameObject* parent = nullptr, bool worldPositionStays = false);
    // Builds outside the hooks: objects made inside a build get their hooks when the outermost
    // build ends (a scene or template builder runs inside one).
    void beginBuild();
    void endBuild();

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
    void setTimeScale(double s) { time_.timeScale = s < 0 ? 0 : s; }
    void setTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
    Scheduler::Clock schedulerClock() const { return {time_.time, time_.realtimeSinceStartup, time_.frameCount}; }

    // Type-keyed services owned by the engine, destroyed after every object.
    template <class T, class... Args>
    T& addService(Args&&... args);
    template <class T>
    T* findService() const;

    // ---- frame loop ----
    void step();                    // one frame of the configured interval
    void step(double realDelta);    // one frame of the given real seconds
    void runFrames(int64_t frames);
    void runSeconds(double seconds);  // headless frames until that much real time has passed
    // Follows the wall clock at the target frame rate until quit (or the limits).
    void runRealtime(std::optional<int64_t> maxFrames, std::optional<double> maxSeconds);
    ListenerId addFrameHook(FramePhase phase, std::function<void()> fn, int order = 0);
    void removeFrameHook(ListenerId id);
    double frameInterval() const { return options_.frameInterval; }

    // ---- application events ----
    void sendApplicationPause(bool paused);
    void sendApplicationFocus(bool focused);
    // Orderly quit: onApplicationQuit reaches every component, then the loops stop.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    // SIGINT/SIGTERM request the orderly quit at the next frame; SIGTSTP (Ctrl+Z) sends focus
    // lost and pause, stops the process, and on continue sends resume and focus regained.
    static void installSignalHandlers();

    // ---- called by GameObject/Component ----
    void refreshActivation(GameObject& obj);
    void attachComponent(GameObject& obj, Component& c);
    void setComponentEnabled(Component& c, bool enabled);
    void reparent(GameObject& obj, GameObject* parent);

private:
    struct Hook {
        ListenerId id;
        FramePhase phase;
        int order;
        std::function<void()> fn;
    };
    struct ServiceSlot {
        std::type_index type;
        std::shared_ptr<void> ptr;
    };

    void install();
    template <class F>
    void guard(const char* hook, Component& c, F&& f);
    void propagate(GameObject& obj, bool parentActive);
    void activateComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void runStartPhase();
    void runFixedStep();
    void runHooks(FramePhase phase);
    void runUpdatePhase(void (Component::*hook)(), const char* name);
    void runDestroyPhase();
    void destroyNow(GameObject& obj);
    void freeObject(GameObject& obj);
    void compactLive();
    void checkSignals();
    template <class Fn>
    void forEachComponent(Fn&& fn);
    GameObject* findIn(GameObject& obj, std::string_view name, bool includeInactive) const;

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

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<GameObject*> roots_;
    std::vector<Component*> live_;          // enabled components, in enable order (null = gap)
    std::vector<Component*> pendingStart_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<std::pair<ObjectId, Component*>> componentDestroyQueue_;
    std::vector<ObjectId> constructed_;
    std::vector<std::unique_ptr<std::string>> sceneNames_;
    std::vector<std::string> loadedScenes_;
    const std::string* currentScene_ = nullptr;
    int buildDepth_ = 0;
    double fixedAccumulator_ = 0;
    std::vector<Hook> hooks_;
    ListenerId nextHookId_ = 0;
    std::vector<ServiceSlot> services_;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    Engine* previous_ = nullptr;
};

template <class T, class... Args>
T& Engine::addService(Args&&... args) {
    auto ptr = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *ptr;
    for (auto& s : services_)
        if (s.type == std::type_index(typeid(T))) {
            s.ptr = std::move(ptr);
            return ref;
        }
    services_.push_back({std::type_index(typeid(T)), std::move(ptr)});
    return ref;
}

template <class T>
T* Engine::findService() const {
    for (const auto& s : services_)
        if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.ptr.get());
    return nullptr;
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (auto* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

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
