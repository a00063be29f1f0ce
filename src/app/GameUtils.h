#pragma once
// Shared utilities of every subsystem: the switchable developer log, random placement on the
// horizontal (x-z) plane, nearest-object search, object-tree helpers, the rounding and cost
// formulas of the status screens, localised texts with numbered placeholders ("{[0]}") and
// small time helpers. Stateless; everything runs on the main thread.
//
// Random draws take the random source as an argument (the engine's seeded one by default), so
// a test can inject its own and a seeded headless run replays.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

// Only named here: the log's many users need neither the physics, the calendar nor the timers.
// A caller of the functions that use them includes what it passes or receives.
namespace engine {
class Collider;
struct RaycastHit;
class DateTime;
class Subscription;
}  // namespace engine

namespace duvuzev {

class GameUtils {
public:
    // ---- log: the engine's developer log, written only while StaticSet::IsLog is on ----
    static void Log(std::string_view l);
    static void Error(std::string_view l);

    static std::string GetGameVersion();

    // ---- object tree ----
    static void ResetTransform(engine::Transform& item);
    static void SetLayerRecursively(engine::GameObject& go, int layerNumber);
    static void SetTagRecursively(engine::GameObject& go, const std::string& tag);
    // Detaches and destroys every child, bounded to 100 passes (twice the child count when
    // that is larger); a tree that still has children then gets an error line.
    static void DestroyChilds(engine::Transform& tr);
    // Detaches obj from its parent, then destroys it (at the end of the frame).
    static void Destroy(engine::GameObject* obj);
    // The data resource at path (nullopt when missing).
    static std::optional<std::vector<uint8_t>> Resources_Load(std::string_view path);

    // ---- random placement ----
    static engine::Vec3 RandomPositionInCircle(const engine::Vec3& rootPos, float rad,
                                               engine::Random& random = engine::random());
    // Index drawn with the weights of the list: r uniform in [0, sum]; the first index whose
    // running sum exceeds r, else the last; -1 for an empty list.
    static int RandomWeightedList(const std::vector<float>& list, engine::Random& random = engine::random());
    // r uniform int in [0, sum).
    static int RandomWeightedList(const std::vector<int>& list, engine::Random& random = engine::random());
    // The rule behind RandomWeightedList for a drawn r.
    static int WeightedIndex(const std::vector<float>& list, float r);
    static int WeightedIndex(const std::vector<int>& list, int r);
    // ratio is a fraction (0.25 = one in four).
    static bool RandomBoolFromPercent(float ratio, engine::Random& random = engine::random());

    // ---- collider tests (the engine's physics world) ----
    // True when some collider's object, or one of its ancestors, carries a T (list order).
    template <class T>
    static bool ComponentHitCheck(const std::vector<engine::Collider*>& colls);
    template <class T>
    static bool ComponentHitCheck(const std::vector<engine::RaycastHit>& hits);
    template <class T>
    static bool SphereOverlapedOther(const engine::Vec3& pos, float radius);
    template <class T>
    static bool AheadOther(const engine::Vec3& pos, const engine::Vec3& dir, float distance);
    // A point of the disc whose sphere of collisionRad touches no T: at most 32 draws, of which
    // the first 31 are tested; the 32nd is returned untested (with a log line).
    template <class T>
    static engine::Vec3 RandomPositionInCircleExceptCollision(const engine::Vec3& rootPos, float circleRad,
                                                             float collisionRad,
                                                             engine::Random& random = engine::random());
    static constexpr int kExceptCollisionTestedDraws = 31;
    // Each coordinate uniform between the collider's world bounds.
    static engine::Vec3 RandomPointInBox(const engine::Collider& c, engine::Random& random = engine::random());

    // ---- geometry ----
    // The transform of the element strictly nearest to target within range (earlier wins a
    // tie), skipping target itself; nullptr when none is within range.
    template <class T>
    static engine::Transform* FindNearestObject(const std::vector<T*>& objects, const T* target, float range);
    static engine::Transform* FindNearestObject(const std::vector<engine::Transform*>& objects,
                                                const engine::Transform* target, float range);
    // Roll angle in degrees (-180 to 180) of a transform around its forward axis.
    static float GetRoll(const engine::Transform& transform);

    // ---- texts ----
    // The translation of key in the current language with "{[0]}" (and "{[1]}") replaced.
    static std::string LocFormat(std::string_view key, std::string_view replaceText_0);
    static std::string LocFormat(std::string_view key, std::string_view replaceText_0, std::string_view replaceText_1);
    static std::string LocFormat(std::string_view key, const std::vector<std::string>& args);
    // Replaces "{[i]}" with args[i] in a given text (the rule under LocFormat).
    static std::string ReplacePlaceholders(std::string text, const std::vector<std::string>& args);
    static std::string StringSum(std::string_view a, std::string_view b);

    // ---- numbers ----
    // Rounds to digit decimals, halves to the even neighbour, through a 32-bit integer that
    // saturates (NaN gives 0). A negative digit counts as 0.
    static float FloatRound(float source, int digit);
    static std::string FloatRoundAndToString(float source, int digit);
    // (currentLv / var_1)^var_2 / (currentLv / var_1)^var_3 + var_0, each power in single
    // precision, left to right.
    static float Calculate_NeedCost(float currentLv, float var_0, float var_1, float var_2, float var_3);
    static int SecToMin(int sec);

    // ---- time: calendar time comes from engine::clock() ----
    // The device's local date and time (kind Local).
    static engine::DateTime GetGameTime();
    // 1970-01-01T00:00:00 plus the milliseconds (nearest millisecond), no zone conversion.
    static engine::DateTime ConvertFromUnixTimestamp(double milliseconds);
    // Whole minutes / milliseconds of the local date and time since 0001-01-01.
    static int32_t GetServerTimeMin();
    static int64_t GetServerTimeMs();
    // [whole days, hours of the rest] from now until timeValue (now on the clock of the
    // value's kind); for a time already passed both parts count down (negative).
    static std::array<int32_t, 2> GetCompareTime(const engine::DateTime& timeValue);
    // [whole hours, minutes of the rest] from now until timeValue.
    static std::array<int32_t, 2> GetCompareTimeMinutes(const engine::DateTime& timeValue);
    // Two hours of the day (beyond 23 wrap into the next day) as "HH:mm - HH:mm".
    static std::string ConvertTimeLine(int startTime, int endTime);

    // ---- timers ----
    // condition is taken once; a plain timer checks it every 0.01 s and runs action once at
    // the first check that finds it true. With condition false it checks until disposed.
    // complete is not used.
    static engine::Subscription Action_AfterCondition(bool condition, std::function<void()> action,
                                                      std::function<void()> complete = {});

private:
    static int32_t roundHalfEvenSaturated(double v);

    // The collider tests behind the templates, in GameUtils.cpp: `carries` says whether an
    // object (or one of its ancestors) bears the wanted component.
    using Carries = bool (*)(const engine::GameObject&);
    template <class T>
    static bool carries(const engine::GameObject& go) {
        return go.template getComponentInParent<T>() != nullptr;
    }
    static bool AnyCarries(const std::vector<engine::Collider*>& colls, Carries has);
    static bool AnyCarries(const std::vector<engine::RaycastHit>& hits, Carries has);
    static bool SphereOverlaps(const engine::Vec3& pos, float radius, Carries has);
    static bool RayMeets(const engine::Vec3& pos, const engine::Vec3& dir, float distance, Carries has);
    static engine::Vec3 PositionClearOf(const engine::Vec3& rootPos, float circleRad, float collisionRad,
                                        engine::Random& random, Carries has);
};

template <class T>
bool GameUtils::ComponentHitCheck(const std::vector<engine::Collider*>& colls) {
    return AnyCarries(colls, &carries<T>);
}

template <class T>
bool GameUtils::ComponentHitCheck(const std::vector<engine::RaycastHit>& hits) {
    return AnyCarries(hits, &carries<T>);
}

template <class T>
bool GameUtils::SphereOverlapedOther(const engine::Vec3& pos, float radius) {
    return SphereOverlaps(pos, radius, &carries<T>);
}

template <class T>
bool GameUtils::AheadOther(const engine::Vec3& pos, const engine::Vec3& dir, float distance) {
    return RayMeets(pos, dir, distance, &carries<T>);
}

template <class T>
engine::Vec3 GameUtils::RandomPositionInCircleExceptCollision(const engine::Vec3& rootPos, float circleRad,
                                                              float collisionRad, engine::Random& random) {
    return PositionClearOf(rootPos, circleRad, collisionRad, random, &carries<T>);
}

template <class T>
engine::Transform* GameUtils::FindNearestObject(const std::vector<T*>& objects, const T* target, float range) {
    if (!target) return nullptr;
    engine::Vec3 from = target->transform().position();
    engine::Transform* best = nullptr;
    float bound = range;
    for (T* o : objects) {
        if (!o || o == target) continue;
        float d = engine::distance(from, o->transform().position());
        if (d < bound) {
            bound = d;
            best = &o->transform();
        }
    }
    return best;
}

}  // namespace duvuzev
