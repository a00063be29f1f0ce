/*
 * Checks the tween service of an engine: value, move, scale and counter tweens, their delays and
 * loops, and the ways they can end. A tween is created with options and identified by a TweenId;
 * each update advances it, calls its setter and then reports through callbacks. Most tests here
 * call update by hand to control time exactly, while the last one lets the frame loop do it.
 * Callbacks capture locals by reference or pointer, so a tween must not be updated after those
 * locals are gone.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/fx/Tweens.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class TweensTest : public testing::EngineTest {
protected:
    Tweens& tweens() { return Tweens::of(engine()); }
};

// What one tween did, seen through its callbacks.
struct Probe {
    float value = -1.f;  // -1: the setter never ran
    int updates = 0;
    int steps = 0;
    int completes = 0;

    // Takes the options by value and replaces the three callbacks, leaving the rest as given. The
    // callbacks hold this probe's address, so it must stay in place for as long as the tween can
    // run.
    TweenOptions wire(TweenOptions o) {
        o.onUpdate = [this] { ++updates; };
        o.onStepComplete = [this] { ++steps; };
        o.onComplete = [this] { ++completes; };
        return o;
    }
    std::function<void(float)> setter() {
        return [this](float v) { value = v; };
    }
};

// Options that name no ease get the default one (a fast start), for every kind of tween.
TEST_F(TweensTest, DefaultOptionsUseTheDefaultEase) {
    const float half = 10.f * evaluateEase(kDefaultEase, 0.5f);
    // Guards the test itself: with a linear default, half would be 5 and an ignored ease could not
    // be noticed. OutQuad gives 7.5.
    ASSERT_NE(half, 5.f);
    Probe p;
    float got = -1.f;
    GameObject* o = engine().createObject("O");
    tweens().fromTo(0.f, 10.f, p.setter(), {.duration = 1.f});
    // This form reads its start value through the getter, where fromTo is given it.
    tweens().to([] { return 0.f; }, [&](float v) { got = v; }, 10.f, {.duration = 1.f});
    tweens().move(*o, Vec3(10.f, 0.f, 0.f), {.duration = 1.f});
    tweens().update(0.5f);
    EXPECT_FLOAT_EQ(p.value, half);
    EXPECT_FLOAT_EQ(got, half);
    EXPECT_FLOAT_EQ(o->transform().position().x, half);
}

TEST_F(TweensTest, RunsDelaysAndLoops) {
    struct Case {
        const char* name;
        float duration;
        float delay;
        int loops;
        std::vector<float> frames;   // seconds of each update
        std::vector<float> values;   // value after each update
        int steps;
        int completes;
        bool playing;
    };
    // In the first row 0.25 s falls inside the delay, so the setter has not run; at 0.75 s the
    // tween is 0.25 s in and gives 2.5. In the second, 1.25 s is a quarter into loop two, again
    // 2.5. Time beyond a loop carries into the next one, and a large step can finish several: 2.5
    // s of endless loops counts two steps.
    const Case cases[] = {
        {"delay first", 1.f, 0.5f, 1, {0.25f, 0.5f, 0.5f, 0.5f}, {-1.f, 2.5f, 7.5f, 10.f}, 1, 1, false},
        {"loops restart from the start", 1.f, 0.f, 3, {0.5f, 0.75f, 1.f, 1.f}, {5.f, 2.5f, 2.5f, 10.f}, 3, 1, false},
        {"delay only before the first loop", 1.f, 1.f, 2, {1.5f, 1.f, 0.5f}, {5.f, 5.f, 10.f}, 2, 1, false},
        {"zero duration ends at the next update", 0.f, 0.f, 1, {0.016f}, {10.f}, 1, 1, false},
        {"endless loops", 1.f, 0.f, -1, {2.5f}, {5.f}, 2, 0, true},
        {"zero loops count as one", 1.f, 0.f, 0, {1.f}, {10.f}, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe p;
        const TweenId id = tweens().fromTo(
            0.f, 10.f, p.setter(), p.wire({.duration = c.duration, .ease = Ease::Linear, .delay = c.delay, .loops = c.loops}));
        for (size_t i = 0; i < c.frames.size(); ++i) {
            tweens().update(c.frames[i]);
            EXPECT_NEAR(p.value, c.values[i], 1e-4f) << "after update " << i;
        }
        EXPECT_EQ(p.steps, c.steps);
        EXPECT_EQ(p.completes, c.completes);
        EXPECT_EQ(tweens().isPlaying(id), c.playing);
        // The endless row is still playing here and points at this round's probe, which is about
        // to go out of scope.
        tweens().killAll();
    }
}

TEST_F(TweensTest, KillWithAndWithoutCompletion) {
    struct Case {
        const char* name;
        bool complete;
        float value;
        int completes;
    };
    const Case cases[] = {
        {"kill leaves the value and calls nothing", false, 2.5f, 0},
        {"kill with completion jumps to the end", true, 10.f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe p;
        const TweenId id = tweens().fromTo(0.f, 10.f, p.setter(), p.wire({.duration = 1.f, .ease = Ease::Linear, .loops = 3}));
        tweens().update(0.25f);
        // A completing kill sets the end value and reports one more update and one completion, but
        // no step, even with loops left. A plain kill reports nothing.
        const int updatesBefore = p.updates;
        EXPECT_TRUE(tweens().kill(id, c.complete));
        EXPECT_FALSE(tweens().isPlaying(id));
        EXPECT_FALSE(tweens().kill(id, c.complete));  // already gone
        // Time after the kill must change neither the value nor the counts.
        tweens().update(1.f);
        EXPECT_FLOAT_EQ(p.value, c.value);
        EXPECT_EQ(p.completes, c.completes);
        EXPECT_EQ(p.updates, updatesBefore + (c.complete ? 1 : 0));
        EXPECT_EQ(p.steps, 0);
    }
}

TEST_F(TweensTest, DestroyedTargetStopsWithoutCallingBack) {
    GameObject* obj = engine().createObject("Target");
    int calls = 0;
    const auto count = [&calls] { ++calls; };
    const TweenId move = tweens().move(*obj, {10.f, 0.f, 0.f}, {.duration = 1.f, .onUpdate = count, .onComplete = count});
    Probe p;
    // A plain value tween has no object of its own; the target option ties its life to one.
    const TweenId value = tweens().fromTo(0.f, 1.f, p.setter(), p.wire({.duration = 1.f, .target = obj}));
    tweens().update(0.5f);
    calls = 0;
    // Clears the counts in place. The probe keeps its address, so the wired callbacks still reach
    // it and a late call would show.
    p = Probe{};
    engine().destroyImmediate(obj);
    EXPECT_FALSE(tweens().isPlaying(move));
    EXPECT_FALSE(tweens().kill(value, true));  // no completion for a dead target either
    tweens().update(1.f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(p.updates + p.completes, 0);
    EXPECT_EQ(tweens().playingCount(), 0u);
}

TEST_F(TweensTest, KillEveryTweenOfATarget) {
    GameObject* a = engine().createObject("A");
    GameObject* b = engine().createObject("B");
    const TweenId a1 = tweens().move(*a, {1.f, 0.f, 0.f}, {.duration = 1.f});
    const TweenId a2 = tweens().scale(*a, {2.f, 2.f, 2.f}, {.duration = 1.f});
    const TweenId b1 = tweens().moveLocal(*b, {1.f, 0.f, 0.f}, {.duration = 1.f});
    // Returns how many tweens it ended. Completion puts both at their end values at once, though
    // no update has run.
    EXPECT_EQ(tweens().killTarget(*a, true), 2);
    EXPECT_FALSE(tweens().isPlaying(a1));
    EXPECT_FALSE(tweens().isPlaying(a2));
    EXPECT_TRUE(tweens().isPlaying(b1));
    EXPECT_EQ(a->transform().position(), Vec3(1.f, 0.f, 0.f));
    EXPECT_EQ(a->transform().localScale(), Vec3(2.f));
}

TEST_F(TweensTest, CounterRoundsAndReportsItsFraction) {
    std::vector<int> seen;
    float lastFraction = -1.f;
    // Declared ahead of the tween because onUpdate looks it up by reference; it is filled before
    // the first update calls back.
    TweenId id;
    id = tweens().counter(1, 5, [&](int v) { seen.push_back(v); },
                          {.duration = 1.f, .ease = Ease::Linear, .onUpdate = [&] { lastFraction = tweens().elapsedFraction(id); }});
    tweens().update(0.375f);  // 2.5 rounds to 3
    tweens().update(0.125f);  // 3
    EXPECT_FLOAT_EQ(lastFraction, 0.5f);
    tweens().update(0.5f);
    // The setter runs on each update, even when the rounded value repeats. The tween goes 1 + 4 *
    // 0.375 = 2.5, then 3, then 5.
    EXPECT_EQ(seen, (std::vector<int>{3, 3, 5}));
    // The id can still be queried during the final onUpdate, when the fraction is 1.
    EXPECT_FLOAT_EQ(lastFraction, 1.f);
}

TEST_F(TweensTest, CallbacksMayKillAndStartTweens) {
    Probe second;
    TweenId first;
    TweenId next;
    // A null setter is allowed: such a tween only keeps time and calls back.
    first = tweens().fromTo(0.f, 1.f, nullptr,
                            {.duration = 1.f, .loops = 5, .onStepComplete = [&] {
                                 // Four loops remain at this point, so only the kill can end the
                                 // tween. The new one is added while the update is still running.
                                 tweens().kill(first);  // a completion that stops its own tween
                                 next = tweens().fromTo(0.f, 10.f, second.setter(), second.wire({.duration = 1.f, .ease = Ease::Linear}));
                             }});
    tweens().update(1.f);
    EXPECT_FALSE(tweens().isPlaying(first));
    EXPECT_TRUE(tweens().isPlaying(next));
    EXPECT_EQ(second.value, -1.f);  // made during the update: first runs in the next one
    tweens().update(0.5f);
    EXPECT_FLOAT_EQ(second.value, 5.f);
}

TEST_F(TweensTest, KillWithCompletionFromItsOwnUpdateCompletesOnce) {
    int completes = 0;
    TweenId id;
    // The kill comes from inside the tween's own update, halfway through. The second update would
    // reach the natural end, and must not complete it again.
    id = tweens().fromTo(0.f, 1.f, nullptr,
                         {.duration = 1.f, .onUpdate = [&] { tweens().kill(id, true); }, .onComplete = [&] { ++completes; }});
    tweens().update(0.5f);
    tweens().update(0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tweens().isPlaying(id));
}

TEST_F(TweensTest, ThrowingCallbackEndsOnlyThatTween) {
    Probe ok;
    // Created before the good tween, so the update has to carry on past the exception for the
    // other one to reach 5.
    const TweenId bad = tweens().fromTo(0.f, 1.f, nullptr, {.duration = 1.f, .onUpdate = [] { throw std::runtime_error("boom"); }});
    tweens().fromTo(0.f, 10.f, ok.setter(), ok.wire({.duration = 1.f, .ease = Ease::Linear}));
    tweens().update(0.5f);
    EXPECT_FALSE(tweens().isPlaying(bad));
    EXPECT_EQ(faultCount(), 1u);
    EXPECT_FLOAT_EQ(ok.value, 5.f);
}

TEST_F(TweensTest, TheFrameLoopDrivesTweens) {
    GameObject* obj = engine().createObject("Mover");
    bool done = false;
    const TweenId id = tweens().move(*obj, {10.f, 0.f, 0.f}, {.duration = 0.5f, .onComplete = [&] { done = true; }});
    step();
    EXPECT_TRUE(tweens().isPlaying(id));
    EXPECT_GT(obj->transform().position().x, 0.f);
    ASSERT_TRUE(runUntil([&] { return done; }));
    // Exact equality: the last update sets the end position itself, whatever the frame times add
    // up to.
    EXPECT_EQ(obj->transform().position(), Vec3(10.f, 0.f, 0.f));
}

}  // namespace
}  // namespace engine
