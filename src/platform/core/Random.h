#pragma once
// The one random source of a run (injectable, seeded). Range rules:
//   range(float a, float b)  includes both ends
//   range(int a, int b)      excludes b (a when b <= a)
//   value()                  in [0, 1], both ends included
// The generator is xorshift128 with a fixed seeding, so the same seed replays the same
// draws on every machine.

#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 1) { setSeed(seed); }
    void setSeed(uint32_t seed);

    uint32_t nextUInt();
    float value();
    float range(float minInclusive, float maxInclusive);
    int range(int minInclusive, int maxExclusive);
    Vec2 insideUnitCircle();
    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();

private:
    uint32_t s_[4];
};

// The random source of the running engine (a seed-1 source before any engine exists).
Random& random();
void setCurrentRandom(Random* r);

}  // namespace engine
