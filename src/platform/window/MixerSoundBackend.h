#pragma once
// The sound library's output on a real audio device, through SDL2_mixer. Each voice plays on a
// mixer channel of its own (as many channels as the library has voices); clips are resource
// paths of WAV files, decoded once and kept. A clip that is missing or broken plays nothing
// and is reported once through the log.
//
// Channels are taken back by the mixer when a clip ends by itself, so each channel remembers
// which voice it was last given: stopping or pausing a voice whose clip has ended never touches
// the voice that plays on that channel now.
//
// Lifetime: open() initialises SDL's audio and the mixer; the destructor halts every channel,
// frees the clips and closes the device. Owned by the sound library (setBackend), so it goes
// with the engine's services. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/SoundBackend.h"

struct Mix_Chunk;

namespace engine {

class Resources;
class Log;

class MixerSoundBackend final : public SoundBackend {
public:
    // nullptr and `error` set when no audio device can be opened.
    static std::unique_ptr<MixerSoundBackend> open(const Resources& resources, Log* log, std::string* error = nullptr);
    ~MixerSoundBackend() override;
    MixerSoundBackend(const MixerSoundBackend&) = delete;
    MixerSoundBackend& operator=(const MixerSoundBackend&) = delete;

    void start(VoiceId voice, const SoundDef& sound, const std::string& clip) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;

    // What the device does with a voice now (the clip may have ended by itself).
    bool isPlaying(VoiceId voice) const;
    bool isPaused(VoiceId voice) const;
    size_t loadedClipCount() const { return chunks_.size(); }
    // The driver SDL opened ("pulseaudio", "alsa", "dummy" ...).
    std::string driverName() const;

private:
    MixerSoundBackend(const Resources& resources, Log* log, int channels);
    Mix_Chunk* clip(const std::string& path);
    int channelOf(VoiceId voice) const;  // -1 when the voice no longer owns a channel

    const Resources& resources_;
    Log* log_;
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr = failed once, not tried again
    std::vector<VoiceId> channelOwner_;
    std::map<uint32_t, int> voiceChannel_;  // by voice slot index
};

}  // namespace engine
