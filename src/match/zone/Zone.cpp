/*
 * Runs the shrinking circle as two alternating sequences, a wait and a shrink, that start each
 * other until the last step. SetupCircles builds the list of circles they read; the wait announces
 * the next circle, and the shrink moves the current one onto it and advances curStep_. Both share
 * _timer and report progress through Events, which listeners use to follow the zone. Circles must
 * be set up before a sequence starts, since with an empty list nothing runs.
 */
#include "match/zone/Zone.h"

#include <algorithm>

#include "match/zone/ZoneCircle.h"
#include "platform/core/Engine.h"

namespace duvuzev {

engine::Ref<Zone> Zone::_instance;

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
    engine::Statics::registerReset([] { Zone::ResetForTests(); });
    return true;
}();

// A uniformly drawn live marker of the list, or none.
ZoneCircle* drawMarker(const std::vector<engine::Ref<ZoneCircle>>& list) {
    if (list.empty()) return nullptr;
    int i = engine::random().range(0, static_cast<int>(list.size()));
    return list[static_cast<size_t>(i)].get();
}
}  // namespace

void Zone::onCreate() {
    // The first zone created keeps the place; a later one does not replace it.
    if (!_instance) _instance = this;
}

void Zone::onDestroy() {
    // Only the registered zone clears the reference, so destroying another leaves it intact.
    if (_instance.get() == this) _instance.reset();
}

void Zone::onStart() {
    CreateEvents();
    if (ResetupZoneCirclesOnStart) SetupCircles();
    if (StartupTheZoneOnStart) StartWaitingForNewSafeZone();
}

void Zone::CreateEvents() { _timer = Timer{0.f, 0.f}; }

float Zone::Now() const { return static_cast<float>(engine().time().time); }

// With five steps the result lies in 0 to 4; with none it is 0.
int Zone::ClampStep(int i) const { return std::clamp(i, 0, std::max(0, StepsToEnd - 1)); }

void Zone::SetupCircles() {
    ZoneCircles.clear();
    ZoneCircle* first = drawMarker(FirstZoneCircle);
    engine::Vec3 startPos = first ? first->transform().position() : engine::Vec3(0.f);
    ZoneCircle* last = drawMarker(LastZoneCircle);
    engine::Vec3 endPos = last ? last->transform().position() : engine::Vec3(0.f);
    if (first) ZoneCircles.push_back({{startPos, first->Radius}});
    float firstR = first ? first->Radius : 0.f;
    float lastR = last ? last->Radius : 0.f;
    float y = transform().position().y;
    // Five steps give three circles here, sampled at 0.2, 0.4 and 0.6 of the curve; the two
    // markers supply the first and last.
    for (int i = 1; i <= StepsToEnd - 2; ++i) {
        float t = static_cast<float>(i) * (1.f / static_cast<float>(StepsToEnd));
        float k = std::clamp(ZoneCirclesSizeCurve.evaluate(t), 0.f, 1.f);
        engine::Vec3 c{startPos.x + (endPos.x - startPos.x) * k, y, startPos.z + (endPos.z - startPos.z) * k};
        ZoneCircles.push_back({{c, firstR + (lastR - firstR) * k}});
    }
    if (last) ZoneCircles.push_back({{endPos, last->Radius}});
    int count = static_cast<int>(ZoneCircles.size());
    for (int j = 0; j < count; ++j) {
        // The last circle is compared with itself and so gets a shrink time of 0. Others take 1.5
        // seconds per unit of radius lost: 100 to 60 takes 60 seconds.
        int next = std::min(j + 1, count - 1);
        ZoneCircles[static_cast<size_t>(j)].ShrinkingTime =
            (ZoneCircles[static_cast<size_t>(j)].PositionAndRadius.Radius -
             ZoneCircles[static_cast<size_t>(next)].PositionAndRadius.Radius) * 1.5f;
        ZoneCircles[static_cast<size_t>(j)].StartDelay = 5.f;
    }
    if (count > 0) CurrentSafeZone = ZoneCircles[0].PositionAndRadius;
    if (count > 1) NextSafeZone = ZoneCircles[1].PositionAndRadius;
}

void Zone::StartWaitingForNewSafeZone() {
    curStep_ = 0;
    StartWait(ZoneCircles.empty() ? 0.f : ZoneCircles.front().StartDelay);
}

void Zone::StartShrinkingSafeZone(int step) {
    curStep_ = step;
    // Both sequences are stopped so that a pending wait cannot start a second shrink beside this
    // one.
    StopAll();
    if (ZoneCircles.empty()) return;
    size_t cur = std::min(static_cast<size_t>(std::max(curStep_, 0)), ZoneCircles.size() - 1);
    _isShrinking = true;
    StartShrink(ClampStep(curStep_ + 1), ZoneCircles[cur].ShrinkingTime);
}

// Ends the sequences only: the step, the timer and the current circle keep their last values.
void Zone::StopAll() {
    engine().sequences().stop(gameObject(), kWaitSequence);
    engine().sequences().stop(gameObject(), kShrinkSequence);
}

bool Zone::running() const {
    return engine().sequences().isRunning(gameObject(), kWaitSequence) ||
           engine().sequences().isRunning(gameObject(), kShrinkSequence);
}

void Zone::StartWait(float seconds) {
    engine().sequences().start(gameObject(), kWaitSequence, WaitForNewSafeZone(seconds));
}

void Zone::StartShrink(int target, float seconds) {
    if (ZoneCircles.empty()) return;
    size_t t = std::min(static_cast<size_t>(target), ZoneCircles.size() - 1);
    const ZoneCircleBase& c = ZoneCircles[t].PositionAndRadius;
    // The target is handed over by value, so the shrink keeps its goal even if the circle list is
    // rebuilt meanwhile.
    engine().sequences().start(gameObject(), kShrinkSequence, ChangeRadius(c.Position, c.Radius, seconds));
}

engine::Sequence Zone::WaitForNewSafeZone(float timeToMove) {
    if (ZoneCircles.empty()) co_return;
    // Only the first step resets the current circle to the start; later waits keep it where the
    // last shrink left it.
    if (curStep_ <= 0) CurrentSafeZone = ZoneCircles[0].PositionAndRadius;
    _isShrinking = false;
    int target = ClampStep(curStep_ + 1);
    float now = Now();
    _timer = Timer{now, now + timeToMove};
    // Set before the event is raised, so listeners already see the coming circle.
    NextSafeZone = ZoneCircles[std::min(static_cast<size_t>(target), ZoneCircles.size() - 1)].PositionAndRadius;
    Events.StartWaitingForShrinking(_timer);
    while (_timer.CurrentTime < _timer.EndTime) {
        _timer.CurrentTime = Now();
        Events.WaitingForShrinking(_timer);
        co_await engine::seq::nextFrame();
    }
    size_t cur = std::min(static_cast<size_t>(std::max(curStep_, 0)), ZoneCircles.size() - 1);
    // Marked before the start: a shrink of no time ends inside the call and the next wait
    // clears the mark, which must then stay cleared.
    _isShrinking = true;
    StartShrink(target, ZoneCircles[cur].ShrinkingTime);
}

engine::Sequence Zone::ChangeRadius(engine::Vec3 position, float radius, float timeToChange) {
    // Starts from the circle as it is now, not from the list, so a forced step during a shrink
    // continues without a jump.
    engine::Vec3 startPos = CurrentSafeZone.Position;
    float startRadius = CurrentSafeZone.Radius;
    float now = Now();
    _timer = Timer{now, now + timeToChange};
    Events.AreaStartShrinking(_timer);
    while (_timer.CurrentTime < _timer.EndTime) {
        _timer.CurrentTime = Now();
        // The division is reached only while time remains, so a duration of 0 never gets here. The
        // last pass comes out at 1 or more and the clamp lands the circle exactly on its target.
        float a = 1.f - (_timer.EndTime - _timer.CurrentTime) / timeToChange;
        float k = std::clamp(a, 0.f, 1.f);
        CurrentSafeZone.Position = startPos + (position - startPos) * k;
        CurrentSafeZone.Radius = startRadius + (radius - startRadius) * k;
        Events.AreaIsShrinking(_timer);
        co_await engine::seq::nextFrame();
    }
    curStep_ += 1;
    // With five steps the fourth shrink brings curStep_ to 4, which ends the chain without another
    // wait.
    if (curStep_ >= StepsToEnd - 1) {
        Events.EndOfLastStep(_timer);
        co_return;
    }
    size_t cur = std::min(static_cast<size_t>(curStep_), ZoneCircles.size() - 1);
    StartWait(ZoneCircles.empty() ? 0.f : ZoneCircles[cur].StartDelay);
}

}  // namespace duvuzev
