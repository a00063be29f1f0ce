/*
 * Plays the engine's voices on SDL_mixer channels. start() loads the clip through a cache, takes a
 * free channel and records the pairing both ways, by voice index and by channel. The other calls
 * find their channel through channelOf(), which checks both records, so a voice whose channel has
 * passed to another is ignored.
 */
#include "platform/window/MixerSoundBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/sound/SoundLibrary.h"

namespace engine {

// Each failure undoes the steps before it, so a null result leaves no audio subsystem held;
// `error` may be null.
std::unique_ptr<MixerSoundBackend> MixerSoundBackend::open(const Resources& resources, Log* log, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = fmt::format("no audio ({})", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = fmt::format("no audio device ({})", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const int channels = Mix_AllocateChannels(static_cast<int>(SoundLibrary::kMaxVoices));
    return std::unique_ptr<MixerSoundBackend>(new MixerSoundBackend(resources, log, channels));
}

MixerSoundBackend::MixerSoundBackend(const Resources& resources, Log* log, int channels)
    : resources_(resources), log_(log), channelOwner_(static_cast<size_t>(std::max(channels, 0))) {}

MixerSoundBackend::~MixerSoundBackend() {
    // Playback stops before the clips are freed, because a playing channel reads from its chunk.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerSoundBackend::driverName() const {
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? d : "";
}

Mix_Chunk* MixerSoundBackend::clip(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (auto bytes = resources_.loadBytes(path)) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        // The 1 makes SDL_mixer close `rw` itself, even on failure. The file's bytes can go after
        // this branch.
        chunk = Mix_LoadWAV_RW(rw, 1);  // decodes into a buffer of its own
        if (!chunk && log_) log_->error(fmt::format("Sound / clip '{}' cannot be decoded: {}", path, Mix_GetError()));
    } else if (log_) {
        log_->error(fmt::format("Sound / clip '{}' is missing", path));
    }
    // A missing or broken clip is cached as nullptr, so it is logged and tried only once.
    chunks_.emplace(path, chunk);
    return chunk;
}

// If voice A ends on channel 3 and voice B then starts there, A's entry still says 3 but the owner
// is B. The result is -1, so stopping A does not cut off B.
int MixerSoundBackend::channelOf(VoiceId voice) const {
    auto it = voiceChannel_.find(voice.index);
    if (it == voiceChannel_.end()) return -1;
    const int ch = it->second;
    if (ch < 0 || static_cast<size_t>(ch) >= channelOwner_.size() || !(channelOwner_[static_cast<size_t>(ch)] == voice))
        return -1;
    return ch;
}

void MixerSoundBackend::start(VoiceId voice, const SoundDef& sound, const std::string& path) {
    // The old entry goes first, so a start that fails below leaves the voice without a channel.
    voiceChannel_.erase(voice.index);
    if (path.empty()) return;
    Mix_Chunk* chunk = clip(path);
    if (!chunk) return;
    // The first -1 takes any free channel; as a loop count, -1 repeats endlessly and 0 plays once.
    // With no channel free the voice stays silent.
    const int ch = Mix_PlayChannel(-1, chunk, sound.loop ? -1 : 0);
    if (ch < 0 || static_cast<size_t>(ch) >= channelOwner_.size()) return;
    // Set at every start because a channel keeps its last volume; 0.5 becomes 64 of 128.
    Mix_Volume(ch, static_cast<int>(std::clamp(sound.volume, 0.f, 1.f) * MIX_MAX_VOLUME));
    channelOwner_[static_cast<size_t>(ch)] = voice;
    voiceChannel_[voice.index] = ch;
}

void MixerSoundBackend::stop(VoiceId voice) {
    if (int ch = channelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channelOwner_[static_cast<size_t>(ch)] = VoiceId{};
    }
    voiceChannel_.erase(voice.index);
}

void MixerSoundBackend::pause(VoiceId voice) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Pause(ch);
}

void MixerSoundBackend::resume(VoiceId voice) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Resume(ch);
}

bool MixerSoundBackend::isPlaying(VoiceId voice) const {
    const int ch = channelOf(voice);
    // Mix_Playing also counts paused channels, so the pause state is tested separately.
    return ch >= 0 && Mix_Playing(ch) != 0 && Mix_Paused(ch) == 0;
}

bool MixerSoundBackend::isPaused(VoiceId voice) const {
    const int ch = channelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0 && Mix_Paused(ch) != 0;
}

}  // namespace engine
