#pragma once
// Tweens: values that run from a start to an end over a duration, eased, once or in
// loops, updated by the engine's frame loop in its tween phase (after the object
// sequences, before the late updates) with the frame's scaled game time.
//
// Rules of a run:
//   - The delay is waited once, before the first loop. The start value of a getter-based
//     tween (moves, scales, float tweens with a getter) is read when the delay has passed.
//   - loops is the number of runs (1 = once; -1 = without end); each new run restarts from
//     the start value. A zero duration completes one run per update.
//   - At the end of a run: onUpdate (with the end value applied), then onStepComplete, then,
//     after the last run, onComplete.
//   - A tween made during the tween phase (in a callback) first updates in the next frame;
//     one made anywhere else in a frame updates in that frame's tween phase.
//   - kill(id) stops at once without any callback; kill(id, true) applies the end value,
//     calls onUpdate and onComplete, and stops.
//   - A tween with a target object stops without any callback once that object is
//     destroyed. Moves and scales target their object; other kinds may name one.
//   - Tweens update in the order they were made.
// Lifetime: the Tweens service belongs to its Engine (Tweens::of installs it on first use);
// a TweenId is a weak handle that reads as not playing once its tween has ended.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ObjectId.h"
#include "platform/fx/Ease.h"

namespace engine {

class Engine;
class GameObject;

struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = no tween
    bool valid() const { return generation != 0; }
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

struct TweenOptions {
    float duration = 0.f;  // seconds of one run
    Ease ease = kDefaultEase;
    float delay = 0.f;     // seconds before the first run
    int loops = 1;         // runs; -1 = endless, 0 counts as 1
    std::function<void()> onUpdate{};
    std::function<void()> onStepComplete{};
    std::function<void()> onComplete{};
    GameObject* target = nullptr;  // observed weakly: its destruction stops the tween silently
};

class Tweens {
public:
    explicit Tweens(Engine& engine);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The engine's tween service, installed (with its frame hook) on first use.
    static Tweens& of(Engine& engine);
    static Tweens& current();

    TweenId to(std::function<float()> get, std::function<void(float)> set, float end, TweenOptions options);
    TweenId fromTo(float start, float end, std::function<void(float)> set, TweenOptions options);
    // World position, local position and local scale of an object.
    TweenId move(GameObject& object, const Vec3& end, TweenOptions options);
    TweenId moveLocal(GameObject& object, const Vec3& end, TweenOptions options);
    TweenId scale(GameObject& object, const Vec3& end, TweenOptions options);
    // A whole number from start to end, rounded to the nearest at every update.
    TweenId counter(int start, int end, std::function<void(int)> set, TweenOptions options);

    // False when the tween had already ended (or its target is gone: it ends silently).
    bool kill(TweenId id, bool complete = false);
    // Every tween whose target is `object`; returns how many were killed.
    int killTarget(const GameObject& object, bool complete = false);
    void killAll();

    // True from creation (delay included) until it completes or is killed.
    bool isPlaying(TweenId id) const;
    // Elapsed fraction of the current run, 0 to 1: 0 during the delay, 1 in the callbacks at
    // the end of a run (also in those of a kill with completion). Once the tween has ended (in
    // its onComplete too) the id is stale and this reads 0.
    float elapsedFraction(TweenId id) const;
    int completedLoops(TweenId id) const;
    size_t playingCount() const;

    // The frame hook's step; public for tools that drive tweens by hand.
    void update(float deltaTime);

private:
    struct Record;
    TweenId add(std::unique_ptr<Record> r, TweenOptions& options);
    std::unique_ptr<Record> newRecord();
    static void bindTransform(Record& r, GameObject& object, int channel, const Vec3& end);
    Record* find(TweenId id) const;
    bool targetGone(const Record& r) const;
    void finish(Record& r);
    void collect();
    void complete(Record& r);
    void advance(Record& r, float dt);
    template <class F>
    bool guarded(Record& r, F&& f);

    Engine& engine_;
    uint64_t hook_ = 0;
    std::vector<std::unique_ptr<Record>> records_;  // in creation order
    std::vector<std::unique_ptr<Record>> joining_;  // made during an update: join at the next
    std::vector<std::unique_ptr<Record>> spare_;    // ended, cleared, for the next tweens
    struct Slot {
        uint32_t generation = 1;
        Record* record = nullptr;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    bool updating_ = false;
    int callbackDepth_ = 0;  // records are freed only when no callback runs
};

}  // namespace engine
