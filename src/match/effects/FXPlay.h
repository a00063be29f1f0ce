#pragma once
// The particle systems of one effect template. An effect taken from its pool is restarted by
// Play (each system stopped, then played) instead of being created anew.
//
// Life: a pooled effect is handed out again and again; `life` counts its spawns (each enable),
// so a plain timer that will return it can tell whether it is still the spawn it was started
// for before it touches it.
//
// Lifetime: a component of a pooled effect object, never destroyed during a match.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace duvuzev {

class FXPlay : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    void Play();

    uint64_t life() const { return life_; }
    void onEnable() override { ++life_; }

private:
    uint64_t life_ = 0;
};

}  // namespace duvuzev
