#pragma once
// A particle effect drawn inside the interface. The model only keeps whether it plays and how
// often it was started; the renderer animates it.

#include <cstdint>

#include "platform/core/Component.h"

namespace engine {

class UiParticle : public Component {
public:
    void play() {
        playing_ = true;
        ++plays_;
    }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    uint64_t playCount() const { return plays_; }

private:
    bool playing_ = false;
    uint64_t plays_ = 0;
};

}  // namespace engine
