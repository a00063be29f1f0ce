#pragma once
// A burst of sparks drawn inside the interface, round its element's rectangle. A play lasts
// `duration` seconds of game time and then ends by itself; stop() ends it at once, and so does
// the element leaving the screen. Once it has ended nothing of it is drawn. The renderer
// animates the sparks from `elapsed()`.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiDrawables.h"

namespace engine {

class UiParticle : public Component {
public:
    float duration = 1.f;  // seconds; 0 or less plays until stopped
    Vec4 color{1.f, 0.92f, 0.55f, 0.9f};
    int sparkCount = 10;

    // Starts the burst over (a play while playing restarts it).
    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const;
    // Seconds since the last play.
    float elapsed() const;
    uint64_t playCount() const { return plays_; }

    void onEnable() override { listDrawable(*this, UiDrawKind::Particle); }
    void onDisable() override {
        stop();
        unlistDrawable(*this);
    }

private:
    bool playing_ = false;
    double startedAt_ = 0;
    uint64_t plays_ = 0;
};

}  // namespace engine
