#pragma once
// A particle effect as recorded state: playing or stopped, and how often each happened.
// A renderer draws from it; the game only plays and stops it (an effect from a pool is
// stopped and played again so that it starts over).

#include "platform/core/Component.h"
#include "platform/render/SceneDrawables.h"

namespace engine {

class ParticleSystem : public Component {
public:
    void play();
    // Stops emitting; with clear, the particles already out vanish at once as well.
    void stop(bool clear = false);
    void clear() { ++clears_; }

    bool isPlaying() const { return playing_; }
    int playCount() const { return plays_; }
    int stopCount() const { return stops_; }
    int clearCount() const { return clears_; }

    // Starts by itself each time the object is enabled, as effect templates usually do.
    bool playOnEnable = false;
    void onEnable() override {
        listSceneDrawable(*this, SceneDrawKind::Particles);
        if (playOnEnable) play();
    }
    void onDisable() override { unlistSceneDrawable(*this); }

private:
    bool playing_ = false;
    int plays_ = 0;
    int stops_ = 0;
    int clears_ = 0;
};

}  // namespace engine
