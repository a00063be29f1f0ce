/*
 * Produces random numbers and points from four 32-bit words of state. The other draws are built on
 * nextUInt and advance the same state, so an added or dropped call shifts the results that follow.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace engine {

void Random::setSeed(uint32_t seed) {
    // Linear-congruential spread of the seed over the four words.
    s_[0] = seed;
    s_[1] = s_[0] * 1812433253u + 1u;
    s_[2] = s_[1] * 1812433253u + 1u;
    s_[3] = s_[2] * 1812433253u + 1u;
    // From four zero words the generator would return zero forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[3] = 1;
}

uint32_t Random::nextUInt() {
    uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

float Random::value() {
    // 23 bits over [0, 2^23 - 1] so both ends are reachable and exact in float.
    return static_cast<float>(nextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::range(float a, float b) { return a + (b - a) * value(); }

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Computed in 64 bits because b - a can exceed int: from -2147483648 to 2147483647 the span is
    // 4294967295.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // For range(2, 5) the span is 3, and a draw of 7 gives 2 + 1 = 3.
    return static_cast<int>(a + static_cast<int64_t>(nextUInt() % span));
}

Vec2 Random::insideUnitCircle() {
    // The square root spreads points evenly by area: a value of 0.25 gives radius 0.5, which
    // encloses a quarter of the disc.
    float r = std::sqrt(value());
    float theta = value() * 6.28318530717958647692f;
    return {r * std::cos(theta), r * std::sin(theta)};
}

Vec3 Random::onUnitSphere() {
    float z = range(-1.f, 1.f);
    float theta = value() * 6.28318530717958647692f;
    float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(theta), r * std::sin(theta), z};
}

// The cube root does the same for volume: 0.125 gives half the radius, which encloses an eighth of
// the ball.
Vec3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

namespace {
Random* g_current = nullptr;
}

Random& random() {
    static Random fallback(1);
    return g_current ? *g_current : fallback;
}
// The pointer is not owned and must stay valid while set; null brings back the fallback.
void setCurrentRandom(Random* r) { g_current = r; }

}  // namespace engine
