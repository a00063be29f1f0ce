#include "platform/fx/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace engine {

namespace {
// A frame longer than this many runs of a short looping tween is cut: the rest of the
// frame's time is dropped rather than spinning through thousands of loops.
constexpr int kMaxRunsPerUpdate = 64;
}  // namespace

struct Tweens::Record {
    uint32_t slot = 0;
    bool alive = true;
    bool started = false;
    bool completing = false;
    float duration = 0.f;
    float delayLeft = 0.f;
    float elapsed = 0.f;
    int loops = 1;
    int loopsDone = 0;
    Ease ease = kDefaultEase;
    bool hasTarget = false;
    ObjectId target;
    // A transform tween's values, kept here so its two functions hold only the object and
    // this record (small enough to live inside them: a tween allocates no closure state).
    int channel = 0;
    Vec3 from{0.f};
    Vec3 to{0.f};
    std::function<void()> begin;        // reads the start value
    std::function<void(float)> apply;   // writes the value at an eased factor
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
};

Tweens::Tweens(Engine& engine) : engine_(engine) {
    hook_ = engine_.addFrameHook(FramePhase::Tweens, [this] { update(static_cast<float>(engine_.time().deltaTime)); });
}

// The engine clears its hooks before it frees its services, so nothing to unhook here.
Tweens::~Tweens() = default;

Tweens& Tweens::of(Engine& engine) {
    if (Tweens* t = engine.findService<Tweens>()) return *t;
    return engine.addService<Tweens>(engine);
}

Tweens& Tweens::current() { return of(Engine::current()); }

TweenId Tweens::add(std::unique_ptr<Record> r, TweenOptions& o) {
    r->duration = std::max(o.duration, 0.f);
    r->delayLeft = std::max(o.delay, 0.f);
    r->loops = o.loops == 0 ? 1 : (o.loops < 0 ? -1 : o.loops);
    r->ease = o.ease;
    r->onUpdate = std::move(o.onUpdate);
    r->onStepComplete = std::move(o.onStepComplete);
    r->onComplete = std::move(o.onComplete);
    if (o.target) {
        r->hasTarget = true;
        r->target = o.target->id();
    }
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    r->slot = index;
    slots_[index].record = r.get();
    const TweenId id{index, slots_[index].generation};
    (updating_ ? joining_ : records_).push_back(std::move(r));
    return id;
}

TweenId Tweens::to(std::function<float()> get, std::function<void(float)> set, float end, TweenOptions o) {
    std::unique_ptr<Record> r = newRecord();
    auto start = std::make_shared<float>(0.f);
    r->begin = [get = std::move(get), start] { *start = get ? get() : 0.f; };
    r->apply = [set = std::move(set), start, end](float k) {
        if (set) set(*start + (end - *start) * k);
    };
    return add(std::move(r), o);
}

TweenId Tweens::fromTo(float startValue, float end, std::function<void(float)> set, TweenOptions o) {
    std::unique_ptr<Record> r = newRecord();
    r->begin = [] {};
    r->apply = [set = std::move(set), startValue, end](float k) {
        if (set) set(startValue + (end - startValue) * k);
    };
    return add(std::move(r), o);
}

namespace {

enum class Channel { World, Local, Scale };

Vec3 read(GameObject& o, Channel c) {
    switch (c) {
        case Channel::World: return o.transform().position();
        case Channel::Local: return o.transform().localPosition();
        case Channel::Scale: return o.transform().localScale();
    }
    return Vec3{0.f};
}

void write(GameObject& o, Channel c, const Vec3& v) {
    switch (c) {
        case Channel::World: o.transform().setPosition(v); break;
        case Channel::Local: o.transform().setLocalPosition(v); break;
        case Channel::Scale: o.transform().setLocalScale(v); break;
    }
}

}  // namespace

void Tweens::bindTransform(Record& r, GameObject& object, int channel, const Vec3& end) {
    r.channel = channel;
    r.to = end;
    const ObjectRef ref(&object);
    Record* rec = &r;  // the functions are the record's own: it outlives them
    r.begin = [ref, rec] {
        if (GameObject* o = ref.get()) rec->from = read(*o, static_cast<Channel>(rec->channel));
    };
    r.apply = [ref, rec](float k) {
        if (GameObject* o = ref.get()) write(*o, static_cast<Channel>(rec->channel), rec->from + (rec->to - rec->from) * k);
    };
}

TweenId Tweens::move(GameObject& object, const Vec3& end, TweenOptions o) {
    std::unique_ptr<Record> r = newRecord();
    bindTransform(*r, object, static_cast<int>(Channel::World), end);
    o.target = &object;
    return add(std::move(r), o);
}

TweenId Tweens::moveLocal(GameObject& object, const Vec3& end, TweenOptions o) {
    std::unique_ptr<Record> r = newRecord();
    bindTransform(*r, object, static_cast<int>(Channel::Local), end);
    o.target = &object;
    return add(std::move(r), o);
}

TweenId Tweens::scale(GameObject& object, const Vec3& end, TweenOptions o) {
    std::unique_ptr<Record> r = newRecord();
    bindTransform(*r, object, static_cast<int>(Channel::Scale), end);
    o.target = &object;
    return add(std::move(r), o);
}

TweenId Tweens::counter(int startValue, int end, std::function<void(int)> set, TweenOptions o) {
    std::unique_ptr<Record> r = newRecord();
    r->begin = [] {};
    r->apply = [set = std::move(set), startValue, end](float k) {
        const double v = startValue + (static_cast<double>(end) - startValue) * static_cast<double>(k);
        if (set) set(static_cast<int>(std::lround(v)));
    };
    return add(std::move(r), o);
}

Tweens::Record* Tweens::find(TweenId id) const {
    if (!id.valid() || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    if (s.generation != id.generation || !s.record || !s.record->alive || s.record->completing) return nullptr;
    return s.record;
}

bool Tweens::targetGone(const Record& r) const { return r.hasTarget && detail::resolveObject(r.target) == nullptr; }

// Ends a record: its id reads as not playing from now on. The record itself is freed
// after the update that is running (or at once outside one).
void Tweens::finish(Record& r) {
    if (!r.alive) return;
    r.alive = false;
    Slot& s = slots_[r.slot];
    s.record = nullptr;
    if (++s.generation == 0) s.generation = 1;
    freeSlots_.push_back(r.slot);
}

// Frees ended records; only at points where no callback can still be holding one.
// Ended records are kept (cleared) for the next tweens: starting one allocates no record.
void Tweens::collect() {
    if (updating_ || callbackDepth_ > 0) return;
    auto keepEnded = [this](std::vector<std::unique_ptr<Record>>& list) {
        for (std::unique_ptr<Record>& p : list)
            if (!p->alive) {
                *p = Record{};
                spare_.push_back(std::move(p));
            }
        std::erase(list, nullptr);
    };
    keepEnded(records_);
    keepEnded(joining_);
}

std::unique_ptr<Tweens::Record> Tweens::newRecord() {
    if (spare_.empty()) return std::make_unique<Record>();
    std::unique_ptr<Record> r = std::move(spare_.back());
    spare_.pop_back();
    return r;
}

// Runs a callback of the record; an exception from it is logged and ends the tween.
template <class F>
bool Tweens::guarded(Record& r, F&& f) {
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(v) { ++d; }
        ~Depth() { --d; }
    };
    try {
        Depth depth(callbackDepth_);
        f();
        return true;
    } catch (...) {
        engine_.log().fault("tween callback", describeCurrentException());
        finish(r);
        return false;
    }
}

void Tweens::complete(Record& r) {
    if (!r.started) {
        r.begin();
        r.started = true;
    }
    // While its last callbacks run the tween reads as ended, so a kill from inside them
    // cannot complete it a second time.
    r.completing = true;
    r.elapsed = r.duration;
    r.apply(1.f);
    auto onComplete = std::move(r.onComplete);
    const bool ok = !r.onUpdate || guarded(r, r.onUpdate);
    finish(r);
    if (ok && onComplete) guarded(r, onComplete);
}

bool Tweens::kill(TweenId id, bool completeIt) {
    Record* r = find(id);
    if (!r) return false;
    if (targetGone(*r)) {
        finish(*r);
        collect();
        return false;
    }
    if (completeIt) complete(*r);
    else finish(*r);
    collect();
    return true;
}

int Tweens::killTarget(const GameObject& object, bool completeIt) {
    std::vector<TweenId> ids;
    for (auto* list : {&records_, &joining_}) {
        for (const auto& r : *list) {
            if (r->alive && r->hasTarget && r->target == object.id()) ids.push_back({r->slot, slots_[r->slot].generation});
        }
    }
    int n = 0;
    for (TweenId id : ids) n += kill(id, completeIt) ? 1 : 0;
    collect();
    return n;
}

void Tweens::killAll() {
    for (auto* list : {&records_, &joining_}) {
        for (const auto& r : *list) finish(*r);
    }
    collect();
}

bool Tweens::isPlaying(TweenId id) const {
    const Record* r = find(id);
    return r && !targetGone(*r);
}

float Tweens::elapsedFraction(TweenId id) const {
    if (!id.valid() || id.index >= slots_.size()) return 0.f;
    const Slot& s = slots_[id.index];
    if (s.generation != id.generation || !s.record) return 0.f;
    const Record& r = *s.record;
    if (r.duration <= 0.f) return r.started ? 1.f : 0.f;
    return std::clamp(r.elapsed / r.duration, 0.f, 1.f);
}

int Tweens::completedLoops(TweenId id) const {
    const Record* r = find(id);
    return r ? r->loopsDone : 0;
}

size_t Tweens::playingCount() const {
    size_t n = 0;
    for (auto* list : {&records_, &joining_}) {
        for (const auto& r : *list) n += (r->alive && !targetGone(*r)) ? 1 : 0;
    }
    return n;
}

void Tweens::advance(Record& r, float dt) {
    if (r.delayLeft > 0.f) {
        r.delayLeft -= dt;
        if (r.delayLeft > 0.f) return;
        dt = -r.delayLeft;  // the part of the frame after the delay counts for the run
        r.delayLeft = 0.f;
    }
    if (!r.started) {
        r.begin();
        r.started = true;
    }
    r.elapsed += dt;
    for (int runs = 0; r.alive; ++runs) {
        if (r.duration > 0.f && r.elapsed < r.duration) {
            r.apply(evaluateEase(r.ease, r.elapsed / r.duration));
            if (r.onUpdate) guarded(r, r.onUpdate);
            return;
        }
        // A run ends in this update.
        r.apply(1.f);
        ++r.loopsDone;
        if (r.onUpdate && !guarded(r, r.onUpdate)) return;
        if (!r.alive) return;  // killed by its own callback
        if (r.onStepComplete && !guarded(r, r.onStepComplete)) return;
        if (!r.alive) return;
        if (r.loops > 0 && r.loopsDone >= r.loops) {
            auto onComplete = std::move(r.onComplete);
            r.elapsed = r.duration;
            finish(r);
            if (onComplete) guarded(r, onComplete);
            return;
        }
        // Restart from the start value with whatever time is left of this frame.
        if (r.duration <= 0.f || runs + 1 >= kMaxRunsPerUpdate) {
            r.elapsed = 0.f;
            r.apply(0.f);
            return;
        }
        r.elapsed -= r.duration;
    }
}

void Tweens::update(float deltaTime) {
    if (updating_) return;  // a hand-driven update from inside a callback is ignored
    updating_ = true;
    const float dt = std::max(deltaTime, 0.f);
    for (size_t i = 0; i < records_.size(); ++i) {
        Record& r = *records_[i];
        if (!r.alive) continue;
        if (targetGone(r)) {
            finish(r);
            continue;
        }
        advance(r, dt);
    }
    updating_ = false;
    collect();
    for (auto& r : joining_) {
        if (r->alive) records_.push_back(std::move(r));
    }
    joining_.clear();
}

}  // namespace engine
