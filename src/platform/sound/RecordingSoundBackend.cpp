/*
 * Writes each backend call into a bounded event list, with names looked up from the voices started
 * and not yet stopped. A voice needs its start first, or its later events carry empty names.
 */
#include "platform/sound/RecordingSoundBackend.h"

#include <algorithm>

namespace engine {

void RecordingSoundBackend::start(VoiceId voice, const SoundDef& sound, const std::string& clip) {
    known_.reserve(kKnownRoom);
    known_.push_back({voice, intern(sound.name), intern(sound.category), intern(clip)});
    push(Kind::Start, voice);
}

void RecordingSoundBackend::stop(VoiceId voice) {
    // Written before the voice is forgotten, as push takes the names from known_.
    push(Kind::Stop, voice);
    known_.erase(std::remove_if(known_.begin(), known_.end(), [&](const Known& k) { return k.voice == voice; }),
                 known_.end());
}

void RecordingSoundBackend::pause(VoiceId voice) { push(Kind::Pause, voice); }
void RecordingSoundBackend::resume(VoiceId voice) { push(Kind::Resume, voice); }

std::string_view RecordingSoundBackend::intern(const std::string& name) {
    for (const std::string& n : names_)
        if (n == name) return n;
    return names_.emplace_back(name);
}

void RecordingSoundBackend::push(Kind kind, VoiceId voice) {
    if (events_.capacity() < kMaxEvents) events_.reserve(kMaxEvents);  // once: the record's whole room
    // At 4096 events the first 2048 go, so the new one becomes number 2049.
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    Event e{kind, voice, {}, {}, {}};
    // No early exit: if a voice was started twice without a stop, the later names win.
    for (const Known& k : known_)
        if (k.voice == voice) {
            e.sound = k.sound;
            e.category = k.category;
            e.clip = k.clip;
        }
    events_.push_back(std::move(e));
}

size_t RecordingSoundBackend::count(Kind kind, const std::string& sound) const {
    return static_cast<size_t>(
        std::count_if(events_.begin(), events_.end(), [&](const Event& e) { return e.kind == kind && e.sound == sound; }));
}

}  // namespace engine
