#pragma once
// A silent backend that writes down every call, for tests and headless runs.
// The record is bounded: past kMaxEvents the oldest half is dropped (a long headless run keeps
// a constant footprint).

#include <cstddef>
#include <string>
#include <vector>

#include "platform/sound/SoundBackend.h"

namespace engine {

class RecordingSoundBackend final : public SoundBackend {
public:
    enum class Kind { Start, Stop, Pause, Resume };
    struct Event {
        Kind kind;
        VoiceId voice;
        std::string sound;  // the sound's name
        std::string category;
        std::string clip;
    };
    static constexpr size_t kMaxEvents = 4096;

    void start(VoiceId voice, const SoundDef& sound, const std::string& clip) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;

    const std::vector<Event>& events() const { return events_; }
    // How many events of this kind name this sound.
    size_t count(Kind kind, const std::string& sound) const;
    void clear() { events_.clear(); }

private:
    struct Known {
        VoiceId voice;
        std::string sound;
        std::string category;
        std::string clip;
    };
    void push(Kind kind, VoiceId voice);

    std::vector<Event> events_;
    std::vector<Known> known_;  // voices started and not yet stopped
};

}  // namespace engine
