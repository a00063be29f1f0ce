/*
 * Implements the stateless helpers that other code calls for logging, object trees, random choice,
 * collider queries, texts, rounding and time. Engine services such as the physics world, the clock
 * and the timers are fetched at the moment of each call, so the helpers that use them need those
 * services to be available then. The templates in the header narrow their component type to a
 * plain function pointer and pass it to the collider tests here. Text formatting, rounding and
 * weighted choice each funnel into one shared rule, so a change to that rule reaches all their
 * callers.
 */
#include "app/GameUtils.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <memory>

#include "app/Core.h"
#include "app/Localization.h"
#include "app/NumberFormat.h"
#include "app/StaticSet.h"
#include "platform/core/Engine.h"
#include "platform/core/Timers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Clock.h"
#include "platform/storage/DateTime.h"

namespace duvuzev {

void GameUtils::Log(std::string_view l) { engine::log().developer(l); }

void GameUtils::Error(std::string_view l) { engine::log().developerError(l); }

// Works before the core or its settings exist by answering with the default version.
std::string GameUtils::GetGameVersion() {
    Core* core = Core::Instance();
    if (!core || !core->staticSet) return StaticSet::kDefaultAppVersion;
    return core->staticSet->AppVersion;
}

void GameUtils::ResetTransform(engine::Transform& item) {
    item.setLocalPosition(engine::Vec3(0.f));
    item.setLocalScale(engine::Vec3(1.f));
    item.setLocalEulerAngles(engine::Vec3(0.f));
}

void GameUtils::SetLayerRecursively(engine::GameObject& go, int layerNumber) {
    go.setLayer(layerNumber);
    for (engine::GameObject* c : go.children()) SetLayerRecursively(*c, layerNumber);
}

void GameUtils::SetTagRecursively(engine::GameObject& go, const std::string& tag) {
    go.setTag(tag);
    for (engine::GameObject* c : go.children()) SetTagRecursively(*c, tag);
}

// Each pass takes child 0, so the loop advances only because detaching shrinks the child list at
// once; destruction itself waits for the end of the frame. The pass limit is 100 up to 100
// children, and 300 for 150 children.
void GameUtils::DestroyChilds(engine::Transform& tr) {
    engine::GameObject& owner = tr.gameObject();
    int limit = 100;
    if (owner.childCount() > 100) limit = 2 * owner.childCount();
    for (int pass = 0; pass < limit && owner.childCount() > 0; ++pass) {
        engine::GameObject* first = owner.child(0);
        first->setParent(nullptr);
        if (first->parent() == &owner) break;  // could not be detached; the error line below tells
        owner.engine().destroy(first);
    }
    if (owner.childCount() > 0)
        Error(fmt::format("DestroyChilds 무한루프 문제체크 필요 {0} {1}", owner.name(), owner.childCount()));
}

void GameUtils::Destroy(engine::GameObject* obj) {
    if (!obj) return;
    // Detached first so the parent's child list no longer holds obj during the rest of the frame.
    obj->setParent(nullptr);
    obj->engine().destroy(obj);
}

std::optional<std::vector<uint8_t>> GameUtils::Resources_Load(std::string_view path) {
    return engine::Engine::current().resources().loadBytes(path);
}

// The disc's second coordinate goes to z and the height of rootPos is kept. With rad 4, a draw of
// (0.5, -0.5) moves the point by +2 in x and -2 in z.
engine::Vec3 GameUtils::RandomPositionInCircle(const engine::Vec3& rootPos, float rad, engine::Random& random) {
    engine::Vec2 u = random.insideUnitCircle();
    return rootPos + engine::Vec3(u.x * rad, 0.f, u.y * rad);
}

// With weights {1, 3, 1}, r = 0.5 gives index 0, r = 1 gives 1 because the comparison is strict,
// and r = 4.2 gives 2. An r equal to the sum exceeds no running total and falls to the last index.
int GameUtils::WeightedIndex(const std::vector<float>& list, float r) {
    if (list.empty()) return -1;
    float running = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        running += list[i];
        if (running > r) return static_cast<int>(i);
    }
    return static_cast<int>(list.size()) - 1;
}

int GameUtils::WeightedIndex(const std::vector<int>& list, int r) {
    if (list.empty()) return -1;
    // Summed in 64 bits so that large weights cannot overflow the running total.
    int64_t running = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        running += list[i];
        if (running > r) return static_cast<int>(i);
    }
    return static_cast<int>(list.size()) - 1;
}

int GameUtils::RandomWeightedList(const std::vector<float>& list, engine::Random& random) {
    if (list.empty()) return -1;
    float sum = 0;
    for (float w : list) sum += w;
    return WeightedIndex(list, random.range(0.f, sum));
}

int GameUtils::RandomWeightedList(const std::vector<int>& list, engine::Random& random) {
    if (list.empty()) return -1;
    int64_t sum = 0;
    for (int w : list) sum += w;
    // The random source takes int bounds, so a 64-bit sum is limited to that range before the
    // cast.
    sum = std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return WeightedIndex(list, random.range(0, static_cast<int>(sum)));
}

// The bounds are an axis-aligned box, so the point can lie outside a rotated or round collider.
// The draws go x, y, z; changing their order changes what a seeded source produces.
engine::Vec3 GameUtils::RandomPointInBox(const engine::Collider& c, engine::Random& random) {
    engine::Aabb b = c.bounds();
    float x = random.range(b.min.x, b.max.x);
    float y = random.range(b.min.y, b.max.y);
    float z = random.range(b.min.z, b.max.z);
    return {x, y, z};
}

bool GameUtils::RandomBoolFromPercent(float ratio, engine::Random& random) { return random.value() < ratio; }

bool GameUtils::AnyCarries(const std::vector<engine::Collider*>& colls, Carries has) {
    for (engine::Collider* c : colls)
        if (c && has(c->gameObject())) return true;
    return false;
}

bool GameUtils::AnyCarries(const std::vector<engine::RaycastHit>& hits, Carries has) {
    for (const engine::RaycastHit& h : hits)
        if (h.collider && has(h.collider->gameObject())) return true;
    return false;
}

bool GameUtils::SphereOverlaps(const engine::Vec3& pos, float radius, Carries has) {
    return engine::physics().anyOverlap(pos, radius, [has](engine::Collider& c) { return has(c.gameObject()); });
}

// Looks at every hit along the ray, so a match behind another collider still counts.
bool GameUtils::RayMeets(const engine::Vec3& pos, const engine::Vec3& dir, float distance, Carries has) {
    return AnyCarries(engine::physics().raycastAll(pos, dir, distance), has);
}

// The fixed number of draws keeps a crowded disc from looping forever, at the price that the last
// point may overlap. Each rejected point also uses up draws of the random source.
engine::Vec3 GameUtils::PositionClearOf(const engine::Vec3& rootPos, float circleRad, float collisionRad,
                                        engine::Random& random, Carries has) {
    for (int draw = 0; draw < kExceptCollisionTestedDraws; ++draw) {
        engine::Vec3 p = RandomPositionInCircle(rootPos, circleRad, random);
        if (!SphereOverlaps(p, collisionRad, has)) return p;
    }
    Log("RandomPositionInCircleExceptCollision / 루프 넘음");
    return RandomPositionInCircle(rootPos, circleRad, random);
}

// The bound starts at range and shrinks to the best distance so far. With range 5 and distances 5,
// 3, 3 the second element wins: the first is not strictly inside, the third not strictly nearer.
// The template in the header repeats this loop, so keep both alike.
engine::Transform* GameUtils::FindNearestObject(const std::vector<engine::Transform*>& objects,
                                                const engine::Transform* target, float range) {
    if (!target) return nullptr;
    engine::Vec3 from = target->position();
    engine::Transform* best = nullptr;
    float bound = range;
    for (engine::Transform* o : objects) {
        if (!o || o == target) continue;
        float d = engine::distance(from, o->position());
        if (d < bound) {
            bound = d;
            best = o;
        }
    }
    return best;
}

// Compares the transform's right axis with h, the horizontal right that belongs to its flattened
// forward. When the transform is upside down, s reverses that forward and h with it, so a level
// transform rolled by 120 degrees measures 60. The sign comes from right.y.
float GameUtils::GetRoll(const engine::Transform& transform) {
    engine::Vec3 up = transform.up();
    engine::Vec3 forward = transform.forward();
    engine::Vec3 right = transform.right();
    float s = up.y >= 0 ? 1.f : -1.f;
    engine::Vec3 f(forward.x * s, 0.f, forward.z * s);
    engine::Vec3 h = engine::safeNormalize(glm::cross(engine::kUp, f));
    float denom = glm::length(h) * glm::length(right);
    float angle = 0;
    // Without a usable horizontal direction the division is skipped and the angle stays 0.
    if (denom > 1e-15f) {
        // Rounding can push the cosine slightly past 1, where acos would return NaN.
        float c = std::clamp(glm::dot(h, right) / denom, -1.f, 1.f);
        angle = glm::degrees(std::acos(c));
    }
    return right.y < 0 ? -angle : angle;
}

// Arguments are applied in index order over the whole text, so "{[1]}" inside args[0] is itself
// replaced in the next pass. Placeholders without an argument stay as they are.
std::string GameUtils::ReplacePlaceholders(std::string text, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        // Doubled braces are fmt's escape for literal ones: index 0 gives "{[0]}".
        std::string placeholder = fmt::format("{{[{0}]}}", i);
        size_t at = 0;
        while ((at = text.find(placeholder, at)) != std::string::npos) {
            text.replace(at, placeholder.size(), args[i]);
            at += args[i].size();  // an argument holding its own placeholder does not loop
        }
    }
    return text;
}

std::string GameUtils::LocFormat(std::string_view key, std::string_view replaceText_0) {
    return ReplacePlaceholders(Localization::current().translate(key), {std::string(replaceText_0)});
}

std::string GameUtils::LocFormat(std::string_view key, std::string_view replaceText_0,
                                 std::string_view replaceText_1) {
    return ReplacePlaceholders(Localization::current().translate(key),
                               {std::string(replaceText_0), std::string(replaceText_1)});
}

std::string GameUtils::LocFormat(std::string_view key, const std::vector<std::string>& args) {
    return ReplacePlaceholders(Localization::current().translate(key), args);
}

std::string GameUtils::StringSum(std::string_view a, std::string_view b) {
    std::string out(a);
    out += b;
    return out;
}

// 2.5 becomes 2 and 3.5 becomes 4, while 3e9 stops at 2147483647. NaN is caught first because it
// would fail both limit checks and reach a cast that is undefined for it.
int32_t GameUtils::roundHalfEvenSaturated(double v) {
    if (std::isnan(v)) return 0;
    double r = std::nearbyint(v);  // the default rounding mode: halves to even
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

// Goes through the decimal text, so the number equals what the text version shows: 1.25 with digit
// 1 gives "1.2" and then 1.2.
float GameUtils::FloatRound(float source, int digit) {
    if (digit <= 0) return static_cast<float>(roundHalfEvenSaturated(source));
    std::string text = FloatRoundAndToString(source, digit);
    return numfmt::parseFloat(text).value_or(0.f);
}

std::string GameUtils::FloatRoundAndToString(float source, int digit) {
    if (digit <= 0) return numfmt::toText(roundHalfEvenSaturated(source));
    float scale = std::pow(10.f, static_cast<float>(digit));
    // The scaled value has to fit 32 bits: with digit 2, magnitudes above about 21.47 million
    // saturate.
    int32_t n = roundHalfEvenSaturated(source * scale);
    float v = static_cast<float>(n) / scale;
    return numfmt::format(v, fmt::format("F{}", digit));
}

// With currentLv 20, var_1 10, var_2 3, var_3 1 and var_0 5, x is 2, the powers are 8 and 2, and
// the result is 4 + 5 = 9.
float GameUtils::Calculate_NeedCost(float currentLv, float var_0, float var_1, float var_2, float var_3) {
    float x = currentLv / var_1;
    float a = static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(var_2)));
    float b = static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(var_3)));
    float ratio = a / b;
    return ratio + var_0;
}

int GameUtils::SecToMin(int sec) { return sec / 60; }

engine::DateTime GameUtils::GetGameTime() { return engine::clock().localNow(); }

engine::DateTime GameUtils::ConvertFromUnixTimestamp(double milliseconds) {
    engine::DateTime epoch = *engine::DateTime::fromTicks(engine::DateTime::kUnixEpochTicks);
    if (!std::isfinite(milliseconds)) return epoch;
    // Past +-1e15 ms the calendar's ends are reached anyway; the clamp keeps llround defined.
    double ms = std::clamp(std::round(milliseconds), -1e15, 1e15);
    return epoch.addTicks(static_cast<int64_t>(ms) * 10000);
}

int32_t GameUtils::GetServerTimeMin() {
    int64_t minutes = engine::clock().localNow().ticks() / engine::DateTime::kTicksPerMinute;
    // Minutes since year 1 pass the 32-bit limit only after some 4,080 years; from there the value
    // stays at the maximum.
    return static_cast<int32_t>(std::min<int64_t>(minutes, std::numeric_limits<int32_t>::max()));
}

int64_t GameUtils::GetServerTimeMs() { return engine::clock().localNow().ticks() / 10000; }

namespace {
// Ticks carry no zone, so a UTC value must meet the UTC clock; the local one would shift the span
// by the zone offset.
int64_t ticksUntil(const engine::DateTime& timeValue) {
    const engine::Clock& c = engine::clock();
    engine::DateTime now = timeValue.kind() == engine::DateTimeKind::Utc ? c.utcNow() : c.localNow();
    return timeValue.ticks() - now.ticks();
}
}  // namespace

// Division and remainder both truncate toward zero: 29.5 hours ahead gives {1, 5}, and 30 hours
// ago gives {-1, -6}.
std::array<int32_t, 2> GameUtils::GetCompareTime(const engine::DateTime& timeValue) {
    int64_t span = ticksUntil(timeValue);
    return {static_cast<int32_t>(span / engine::DateTime::kTicksPerDay),
            static_cast<int32_t>(span % engine::DateTime::kTicksPerDay / engine::DateTime::kTicksPerHour)};
}

std::array<int32_t, 2> GameUtils::GetCompareTimeMinutes(const engine::DateTime& timeValue) {
    int64_t span = ticksUntil(timeValue);
    return {static_cast<int32_t>(span / engine::DateTime::kTicksPerHour),
            static_cast<int32_t>(span % engine::DateTime::kTicksPerHour / engine::DateTime::kTicksPerMinute)};
}

std::string GameUtils::ConvertTimeLine(int startTime, int endTime) {
    // The second modulo brings negative hours into range: 25 prints as 01:00 and -1 as 23:00.
    auto hhmm = [](int hours) { return fmt::format("{:02}:00", ((hours % 24) + 24) % 24); };
    return hhmm(startTime) + " - " + hhmm(endTime);
}

engine::Subscription GameUtils::Action_AfterCondition(bool condition, std::function<void()> action,
                                                      std::function<void()> complete) {
    (void)complete;
    // The callback holds its own handle so it can end the timer; the record frees both.
    auto self = std::make_shared<engine::Subscription>();
    *self = engine::Engine::current().timers().interval(0.01, [condition, action = std::move(action), self](int64_t) {
        if (!condition) return;
        // The timer ends before action runs, so action is not repeated by a later check.
        self->dispose();
        if (action) action();
    });
    return *self;
}

}  // namespace duvuzev
