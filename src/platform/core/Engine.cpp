#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fmt/format.h>
#include <thread>

namespace engine {

namespace {
Engine* g_current = nullptr;
std::atomic<bool> g_signalQuit{false};
std::atomic<bool> g_signalSuspend{false};

extern "C" void onQuitSignal(int) { g_signalQuit.store(true); }
extern "C" void onSuspendSignal(int) { g_signalSuspend.store(true); }

}  // namespace

// ---------------------------------------------------------------- construction

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options, Settings settings) : options_(options), settings_(std::move(settings)) {
    if (options_.consoleLog) log_.addSink(std::make_shared<ConsoleSink>());
    random_.setSeed(options_.seed);
    screen_.width = static_cast<int>(settings_.getInt("screen.width"));
    screen_.height = static_cast<int>(settings_.getInt("screen.height"));
    screen_.safeArea = {0, 0, static_cast<float>(screen_.width), static_cast<float>(screen_.height)};
    screen_.platformKind = settings_.getString("platform.kind");
    screen_.platformName = settings_.getString("platform.name");
    screen_.locale = settings_.getString("platform.locale");
    install();
}

void Engine::install() {
    previous_ = g_current;
    g_current = this;
    setCurrentLog(&log_);
    setCurrentSettings(&settings_);
    setCurrentRandom(&random_);
    resources_.setSearchFolders(Resources::defaultSearchFolders());
}

Engine::~Engine() {
    shuttingDown_ = true;
    // Tasks first: their unwinding may still read objects.
    scheduler_.shutdown();
    sequences_.clear();
    timers_.clear();
    std::vector<GameObject*> roots = roots_;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (std::find(roots_.begin(), roots_.end(), *it) != roots_.end()) destroyNow(**it);
    }
    while (!objects_.empty()) freeObject(*objects_.back());
    timers_.clear();
    hooks_.clear();
    for (auto it = services_.rbegin(); it != services_.rend(); ++it) it->ptr.reset();
    services_.clear();
    Statics::resetAll();
    g_current = previous_;
    setCurrentLog(previous_ ? &previous_->log_ : nullptr);
    setCurrentSettings(previous_ ? &previous_->settings_ : nullptr);
    setCurrentRandom(previous_ ? &previous_->random_ : nullptr);
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::hasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------- hooks

template <class F>
void Engine::guard(const char* hook, Component& c, F&& f) {
    try {
        f();
    } catch (...) {
        log_.fault(fmt::format("{} of {} on '{}'", hook, c.typeName(), c.gameObject().name()), describeCurrentException());
    }
}

void Engine::activateComponent(Component& c) {
    GameObject& obj = *c.owner_;
    if (!c.created_) {
        c.created_ = true;
        guard("onCreate", c, [&] { c.onCreate(); });
    }
    if (obj.activeInHierarchy_ && !c.removed_) enableComponent(c);
}

void Engine::enableComponent(Component& c) {
    if (c.enabledState_ || !c.enabled_ || c.removed_ || !c.owner_->activeInHierarchy_) return;
    c.enabledState_ = true;
    c.liveSlot_ = static_cast<int32_t>(live_.size());
    live_.push_back(&c);
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
    guard("onEnable", c, [&] { c.onEnable(); });
}

void Engine::disableComponent(Component& c) {
    if (!c.enabledState_) return;
    c.enabledState_ = false;
    if (c.liveSlot_ >= 0 && static_cast<size_t>(c.liveSlot_) < live_.size() && live_[c.liveSlot_] == &c)
        live_[c.liveSlot_] = nullptr;
    c.liveSlot_ = -1;
    guard("onDisable", c, [&] { c.onDisable(); });
}

void Engine::attachComponent(GameObject& obj, Component& c) {
    if (obj.constructing_ || !obj.activeInHierarchy_) return;
    activateComponent(c);
}

void Engine::setComponentEnabled(Component& c, bool enabled) {
    if (!c.created_ || c.owner_->constructing_) return;
    if (enabled) enableComponent(c);
    else disableComponent(c);
}

// ---------------------------------------------------------------- activation

void Engine::refreshActivation(GameObject& obj) {
    if (obj.constructing_) return;
    bool parentActive = obj.parent_ ? obj.parent_->activeInHierarchy_ : true;
    propagate(obj, parentActive);
}

void Engine::propagate(GameObject& obj, bool parentActive) {
    if (obj.constructing_ || obj.destroying_) return;
    bool now = obj.activeSelf_ && parentActive;
    if (now == obj.activeInHierarchy_) return;
    obj.activeInHierarchy_ = now;
    if (!now) {
        ++obj.deactivations_;
        sequences_.stopAll(obj);
    }
    // Snapshot: hooks may add components or move children.
    std::vector<Component*> comps;
    comps.reserve(obj.components_.size());
    for (auto& c : obj.components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (obj.activeInHierarchy_ != now) return;  // a hook flipped us back; that call finished the work
        if (c->removed_) continue;
        if (now) activateComponent(*c);
        else disableComponent(*c);
    }
    std::vector<GameObject*> kids = obj.children_;
    for (GameObject* k : kids) {
        if (obj.activeInHierarchy_ != now) return;
        if (k->parent_ == &obj) propagate(*k, now);
    }
}

void Engine::reparent(GameObject& obj, GameObject* parent) {
    auto& from = obj.parent_ ? obj.parent_->children_ : roots_;
    from.erase(std::remove(from.begin(), from.end(), &obj), from.end());
    if (!parent && obj.parent_) obj.scene_ = obj.sceneName().empty() ? currentScene_ : &obj.sceneName();
    obj.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&obj);
}

// ---------------------------------------------------------------- objects

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    raw->scene_ = currentScene_;
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(raw);
    if (buildDepth_ > 0) {
        raw->constructing_ = true;
        constructed_.push_back(raw->id());
    } else {
        refreshActivation(*raw);
    }
    return raw;
}

void Engine::destroy(GameObject* obj) {
    if (!obj || obj->destroyPending_) return;
    obj->destroyPending_ = true;
    destroyQueue_.push_back(obj->id());
}

void Engine::destroy(Component* c) {
    if (!c || c->removed_) return;
    componentDestroyQueue_.emplace_back(c->gameObject().id(), c);
}

void Engine::destroyImmediate(GameObject* obj) {
    if (!obj || obj->destroying_) return;
    destroyNow(*obj);
}

void Engine::destroyNow(GameObject& root) {
    // Collect the subtree first; hooks may re-parent or destroy further objects.
    std::vector<ObjectId> ids;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->destroying_) continue;
        o->destroying_ = true;
        o->destroyPending_ = true;
        ids.push_back(o->id());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    for (ObjectId id : ids) {
        GameObject* o = detail::resolveObject(id);
        if (!o) continue;
        if (o->activeInHierarchy_) ++o->deactivations_;
        o->activeInHierarchy_ = false;
        sequences_.stopAll(*o);
        for (auto& c : o->components_) disableComponent(*c);
    }
    for (ObjectId id : ids) {
        GameObject* o = detail::resolveObject(id);
        if (!o) continue;
        for (auto& c : o->components_) {
            if (c->created_ && !c->removed_) guard("onDestroy", *c, [&] { c->onDestroy(); });
            c->removed_ = true;
        }
    }
    // Unlink the root, then free children before parents.
    if (GameObject* r = detail::resolveObject(ids.front())) {
        auto& from = r->parent_ ? r->parent_->children_ : roots_;
        from.erase(std::remove(from.begin(), from.end(), r), from.end());
        r->parent_ = nullptr;
    }
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        if (GameObject* o = detail::resolveObject(*it)) freeObject(*o);
}

void Engine::freeObject(GameObject& obj) {
    for (GameObject* c : obj.children_) c->parent_ = nullptr;
    if (obj.parent_) {
        auto& sib = obj.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &obj), sib.end());
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &obj), roots_.end());
    }
    for (auto& c : obj.components_) {
        if (c->liveSlot_ >= 0 && static_cast<size_t>(c->liveSlot_) < live_.size() && live_[c->liveSlot_] == c.get())
            live_[c->liveSlot_] = nullptr;
        pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c.get()), pendingStart_.end());
    }
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &obj; });
    if (it != objects_.end()) objects_.erase(it);  // frees the object and its components
}

GameObject* Engine::findIn(GameObject& obj, std::string_view name, bool includeInactive) const {
    if (!includeInactive && !obj.activeInHierarchy_) return nullptr;
    if (obj.destroyPending_ && obj.destroying_) return nullptr;
    if (obj.name_ == name) return &obj;
    for (GameObject* c : obj.children_)
        if (GameObject* f = findIn(*c, name, includeInactive)) return f;
    return nullptr;
}

GameObject* Engine::find(std::string_view name) const {
    for (GameObject* r : roots_)
        if (GameObject* f = findIn(*r, name, false)) return f;
    return nullptr;
}

GameObject* Engine::findIncludingInactive(std::string_view name) const {
    for (GameObject* r : roots_)
        if (GameObject* f = findIn(*r, name, true)) return f;
    return nullptr;
}

// ---------------------------------------------------------------- scenes and templates

void Engine::beginBuild() { ++buildDepth_; }

void Engine::endBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<ObjectId> built;
    built.swap(constructed_);
    for (ObjectId id : built)
        if (GameObject* o = detail::resolveObject(id)) o->constructing_ = false;
    for (ObjectId id : built)
        if (GameObject* o = detail::resolveObject(id)) refreshActivation(*o);
}

bool Engine::loadScene(std::string_view name) {
    const SceneRegistry::Builder* builder = scenes_.find(name);
    if (!builder) {
        log_.fault("loadScene", fmt::format("no scene named '{}'", name));
        return false;
    }
    const std::string* previous = currentScene_;
    sceneNames_.push_back(std::make_unique<std::string>(name));
    currentScene_ = sceneNames_.back().get();
    loadedScenes_.emplace_back(name);
    beginBuild();
    try {
        (*builder)(*this);
    } catch (...) {
        log_.fault(fmt::format("building scene '{}'", name), describeCurrentException());
    }
    currentScene_ = previous;
    endBuild();
    return true;
}

bool Engine::isSceneLoaded(std::string_view name) const {
    return std::find(loadedScenes_.begin(), loadedScenes_.end(), name) != loadedScenes_.end();
}

GameObject* Engine::instantiate(std::string_view path, GameObject* parent, bool worldPositionStays) {
    const Resources::TemplateBuilder* builder = resources_.findTemplate(path);
    if (!builder) {
        log_.error(fmt::format("instantiate: no template at '{}'", path));
        return nullptr;
    }
    beginBuild();
    GameObject* root = nullptr;
    try {
        root = (*builder)(*this);
    } catch (...) {
        log_.fault(fmt::format("building template '{}'", path), describeCurrentException());
    }
    if (root) {
        root->setName(root->name() + "(Clone)");
        if (parent) {
            Vec3 p = root->transform().localPosition();
            Quat q = root->transform().localRotation();
            root->setParent(parent, worldPositionStays);
            if (!worldPositionStays) {
                root->transform().setLocalPosition(p);
                root->transform().setLocalRotation(q);
            }
        }
    }
    endBuild();
    return root;
}

// ---------------------------------------------------------------- frame loop

ListenerId Engine::addFrameHook(FramePhase phase, std::function<void()> fn, int order) {
    Hook h{++nextHookId_, phase, order, std::move(fn)};
    auto it = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const Hook& a, const Hook& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    hooks_.insert(it, std::move(h));
    return hooks_.empty() ? 0 : nextHookId_;
}

void Engine::removeFrameHook(ListenerId id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.id == id; }),
                 hooks_.end());
}

void Engine::runHooks(FramePhase phase) {
    std::vector<std::pair<ListenerId, std::function<void()>*>> list;
    for (auto& h : hooks_)
        if (h.phase == phase) list.emplace_back(h.id, &h.fn);
    for (size_t i = 0; i < list.size(); ++i) {
        // Re-find: a hook may add or remove hooks.
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.id == list[i].first; });
        if (it == hooks_.end()) continue;
        auto fn = it->fn;
        try {
            fn();
        } catch (...) {
            log_.fault("frame hook", describeCurrentException());
        }
    }
}

void Engine::runStartPhase() {
    for (int pass = 0; pass < 16 && !pendingStart_.empty(); ++pass) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            c->startQueued_ = false;
            if (c->started_ || !c->enabledState_ || c->removed_) continue;
            c->started_ = true;
            guard("onStart", *c, [&] { c->onStart(); });
        }
    }
}

void Engine::runUpdatePhase(void (Component::*hook)(), const char* name) {
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (!c || !c->started_ || !c->enabledState_) continue;
        guard(name, *c, [&] { (c->*hook)(); });
    }
}

void Engine::runFixedStep() {
    time_.inFixedStep = true;
    double savedDelta = time_.deltaTime;
    time_.deltaTime = time_.fixedDeltaTime;
    runUpdatePhase(&Component::onFixedUpdate, "onFixedUpdate");
    runHooks(FramePhase::Physics);
    time_.fixedTime += time_.fixedDeltaTime;
    time_.deltaTime = savedDelta;
    time_.inFixedStep = false;
}

void Engine::runDestroyPhase() {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& entry : comps) {
        Component* c = entry.second;
        if (!detail::resolveObject(entry.first) || c->removed_) continue;
        disableComponent(*c);
        if (c->created_) guard("onDestroy", *c, [&] { c->onDestroy(); });
        c->removed_ = true;
    }
    for (int pass = 0; pass < 8 && !destroyQueue_.empty(); ++pass) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : queue)
            if (GameObject* o = detail::resolveObject(id); o && !o->destroying_) destroyNow(*o);
    }
}

void Engine::compactLive() {
    size_t w = 0;
    for (size_t r = 0; r < live_.size(); ++r) {
        if (!live_[r]) continue;
        live_[w] = live_[r];
        live_[w]->liveSlot_ = static_cast<int32_t>(w);
        ++w;
    }
    live_.resize(w);
}

void Engine::checkSignals() {
    if (g_signalQuit.exchange(false) && !quitRequested_) quit();
    if (g_signalSuspend.exchange(false)) {
        // Job-control suspend (Ctrl+Z) is this desktop's "app sent to the background": the game
        // hears focus lost and pause (and saves), the process stops, and on continue it hears
        // resume and focus regained.
        sendApplicationFocus(false);
        sendApplicationPause(true);
        std::raise(SIGSTOP);
        sendApplicationPause(false);
        sendApplicationFocus(true);
    }
}

void Engine::step() { step(options_.frameInterval); }

void Engine::step(double realDelta) {
    checkSignals();
    if (realDelta < 0) realDelta = 0;
    double unscaled = std::min(realDelta, time_.maximumDeltaTime);
    time_.frameCount += 1;
    time_.realtimeSinceStartup += realDelta;
    time_.unscaledDeltaTime = unscaled;
    time_.unscaledTime += unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.time += time_.deltaTime;
    timers_.beginFrame(time_.frameCount, time_.time, time_.realtimeSinceStartup);
    sequences_.beginFrame(time_.frameCount, time_.time);

    runHooks(FramePhase::FrameStart);
    runStartPhase();

    fixedAccumulator_ += time_.deltaTime;
    for (int i = 0; i < 32 && fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime; ++i) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        runFixedStep();
    }
    if (fixedAccumulator_ > time_.fixedDeltaTime) fixedAccumulator_ = 0;  // dropped steps of a stalled frame

    runStartPhase();
    runUpdatePhase(&Component::onUpdate, "onUpdate");
    scheduler_.runTaskPhase(schedulerClock());
    timers_.runPhase();
    sequences_.runSequencePhase(time_.frameCount, time_.time);
    runHooks(FramePhase::Tweens);
    runUpdatePhase(&Component::onLateUpdate, "onLateUpdate");
    runHooks(FramePhase::LateUpdate);
    scheduler_.runEndOfFramePhase(schedulerClock());
    sequences_.runEndOfFramePhase(time_.frameCount);
    runDestroyPhase();
    compactLive();
    input_.endFrame();
}

void Engine::runFrames(int64_t frames) {
    for (int64_t i = 0; i < frames && !quitRequested_; ++i) step();
}

void Engine::runSeconds(double seconds) {
    double end = time_.realtimeSinceStartup + seconds - 1e-9;
    while (time_.realtimeSinceStartup < end && !quitRequested_) step();
}

void Engine::runRealtime(std::optional<int64_t> maxFrames, std::optional<double> maxSeconds) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto start = last;
    int64_t frames = 0;
    while (!quitRequested_) {
        if (maxFrames && frames >= *maxFrames) break;
        if (maxSeconds && std::chrono::duration<double>(clock::now() - start).count() >= *maxSeconds) break;
        int fps = time_.targetFrameRate > 0 ? time_.targetFrameRate : 60;
        auto target = last + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(target);
        auto now = clock::now();
        step(std::chrono::duration<double>(now - last).count());
        last = now;
        ++frames;
    }
}

// ---------------------------------------------------------------- application events

template <class Fn>
void Engine::forEachComponent(Fn&& fn) {
    std::vector<ObjectId> ids;
    ids.reserve(objects_.size());
    for (auto& o : objects_) ids.push_back(o->id());
    for (ObjectId id : ids) {
        GameObject* o = detail::resolveObject(id);
        if (!o) continue;
        std::vector<Component*> comps;
        for (auto& c : o->components_) comps.push_back(c.get());
        for (Component* c : comps)
            if (c->created_ && !c->removed_) fn(*c);
    }
}

void Engine::sendApplicationPause(bool paused) {
    forEachComponent([&](Component& c) { guard("onApplicationPause", c, [&] { c.onApplicationPause(paused); }); });
}

void Engine::sendApplicationFocus(bool focused) {
    forEachComponent([&](Component& c) { guard("onApplicationFocus", c, [&] { c.onApplicationFocus(focused); }); });
}

void Engine::quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    forEachComponent([&](Component& c) { guard("onApplicationQuit", c, [&] { c.onApplicationQuit(); }); });
}

void Engine::installSignalHandlers() {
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
