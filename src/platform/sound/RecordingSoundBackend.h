#pragma once
// A silent backend that writes down every call, for tests and headless runs.
// The record is bounded: past kMaxEvents the oldest half is dropped (a long headless run keeps
// a constant footprint). Names are kept once each (the record's entries view them), so a
// headless match that plays its sounds again and again writes them down without allocating.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/SoundBackend.h"

namespace engine {

class RecordingSoundBackend final : public SoundBackend {
public:
    enum class Kind { Start, Stop, Pause, Resume };
    struct Event {
        Kind kind;
        VoiceId voice;
        std::string_view sound;  // the sound's name (valid for the backend's life)
        std::string_view category;
        std::string_view clip;
    };
    static constexpr size_t kMaxEvents = 4096;
    // Voices playing at once that the record takes room for at its first (a library plays at
    // most 32; more only grow the list).
    static constexpr size_t kKnownRoom = 32;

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
        std::string_view sound;
        std::string_view category;
        std::string_view clip;
    };
    void push(Kind kind, VoiceId voice);
    // The kept copy of `name` (made at its first sighting).
    std::string_view intern(const std::string& name);

    std::vector<Event> events_;
    std::vector<Known> known_;  // voices started and not yet stopped
    std::deque<std::string> names_;  // every name seen; a deque, so the views stay valid
};

}  // namespace engine
