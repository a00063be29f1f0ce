#pragma once
// What the sound library drives: an output that starts, stops, pauses and resumes voices.
// The library owns all bookkeeping (names, categories, ends of clips); a backend only makes
// sound, so a recording backend and a real audio device behave the same to the game.

#include <string>

#include "platform/sound/SoundTypes.h"

namespace engine {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void start(VoiceId voice, const SoundDef& sound, const std::string& clip) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
};

}  // namespace engine
