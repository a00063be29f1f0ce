#pragma once
// The shrinking-zone engine: an ordered list of circles; each step waits, then moves and
// shrinks the current circle onto the next one over a set time, raising events that the
// scene's listeners use. With N circles there are N - 1 shrinks; the last circle stays.
//
// The wait and the shrink are per-frame sequences run on the zone's object; stopping that
// object's sequences stops the zone and changes no value. Time is the engine's game time.
//
// Lifetime: the scene's one zone (Instance() is set when it is created, cleared when it is
// destroyed and with every engine). Events are made at start, so raising one never fails.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/fx/Curve.h"

namespace duvuzev {

class ZoneCircle;

class Zone : public engine::Component {
public:
    struct ZoneCircleBase {
        engine::Vec3 Position{0.f};
        float Radius = 0;
    };
    struct ZoneCircleInfo {
        ZoneCircleBase PositionAndRadius;
        float StartDelay = 0;
        float ShrinkingTime = 0;
        float MoveSpeedRange = 1;
    };
    struct Timer {
        float CurrentTime = 0;
        float EndTime = 0;
    };
    struct ZoneEvents {
        engine::Event<const Timer&> AreaIsShrinking;
        engine::Event<const Timer&> WaitingForShrinking;
        engine::Event<const Timer&> AreaStartShrinking;
        engine::Event<const Timer&> StartWaitingForShrinking;
        engine::Event<const Timer&> EndOfLastStep;
    };
    static constexpr const char* kWaitSequence = "WaitForNewSafeZone";
    static constexpr const char* kShrinkSequence = "ChangeRadius";

    int StepsToEnd = 6;
    bool ResetupZoneCirclesOnStart = true;
    bool StartupTheZoneOnStart = true;
    std::vector<engine::Ref<ZoneCircle>> LastZoneCircle;
    std::vector<engine::Ref<ZoneCircle>> FirstZoneCircle;
    ZoneCircleBase CurrentSafeZone;
    ZoneCircleBase NextSafeZone;
    std::vector<ZoneCircleInfo> ZoneCircles;
    engine::Curve ZoneCirclesSizeCurve = engine::Curve::linear(0.f, 0.f, 1.f, 1.f);
    ZoneEvents Events;
    bool ShowStepsCircles = true;
    bool ShowCurrentStepCircle = false;
    bool ShowNextStepCircle = false;

    static Zone* Instance() { return _instance.get(); }
    static void ResetForTests() { _instance.reset(); }

    int CurStep() const { return curStep_; }
    bool IsShrinking() const { return _isShrinking; }
    void SetIsShrinking(bool v) { _isShrinking = v; }
    const Timer& timer() const { return _timer; }

    void SetupCircles();
    void StartWaitingForNewSafeZone();
    void StartShrinkingSafeZone(int step);
    engine::Sequence WaitForNewSafeZone(float timeToMove);
    engine::Sequence ChangeRadius(engine::Vec3 position, float radius, float timeToChange);
    void CreateEvents();
    // Stops the running wait or shrink; no value changes.
    void StopAll();
    bool running() const;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void StartWait(float seconds);
    void StartShrink(int target, float seconds);
    int ClampStep(int i) const;
    float Now() const;

    static engine::Ref<Zone> _instance;
    Timer _timer;
    bool _isShrinking = false;
    int curStep_ = 0;
};

}  // namespace duvuzev
