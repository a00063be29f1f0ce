#pragma once
// Sounds by name: each name of the configuration maps to its clips and a category ("Music",
// "SFX"). Play, stop by name, stop all, and pause, unpause and stop by category.
//
// Rules:
// - A name the configuration does not know plays nothing (an invalid VoiceId).
// - A sound started while its category is paused starts paused; unpausing resumes every voice
//   of the category where it stopped.
// - A looping sound plays until stopped; any other ends after its length of unscaled time
//   (paused time does not count).
// - At most kMaxVoices play at once; a new one then ends the oldest voice first.
//
// Ownership: the library owns its voices and its backend. As an engine service (of()) it is
// advanced by a LateUpdate frame hook and destroyed with the engine. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/sound/SoundBackend.h"
#include "platform/sound/SoundTypes.h"

namespace engine {

class Engine;
class Random;

class SoundLibrary {
public:
    static constexpr size_t kMaxVoices = 32;
    static constexpr const char* kConfigPath = "Sound/SoundLibrary.json";

    // The engine's library, added on first use with the configuration resource kConfigPath and
    // the recording backend (the real device backend replaces it through setBackend).
    static SoundLibrary& of(Engine& engine);

    explicit SoundLibrary(std::unique_ptr<SoundBackend> backend);
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // Replaces the configuration (voices already playing go on). A JSON text of the form
    //   {"sounds": [{"name": "...", "category": "Music", "clips": ["..."], "volume": 1,
    //                "loop": true, "length": 0}]}
    // nullopt on success, else what is wrong (the old configuration stays).
    std::optional<std::string> loadConfig(std::string_view json);
    void configure(std::vector<SoundDef> sounds);
    const SoundDef* find(std::string_view name) const;

    // The random source for the choice between clips (the engine's, when a service).
    void setRandom(Random* random) { random_ = random; }
    void setBackend(std::unique_ptr<SoundBackend> backend);
    SoundBackend& backend() { return *backend_; }

    VoiceId play(std::string_view name);
    void stop(std::string_view name);
    void stop(VoiceId voice);
    void stopAll();
    void pauseCategory(std::string_view category);
    void unpauseCategory(std::string_view category);
    void stopCategory(std::string_view category);

    bool isPlaying(std::string_view name) const;  // a voice of the name exists and is not paused
    bool isPaused(std::string_view name) const;   // a voice of the name exists and is paused
    bool categoryPaused(std::string_view category) const;
    size_t voiceCount() const;
    bool valid(VoiceId voice) const;

    // Advances the clips' play time by `seconds` of unscaled time and ends finished voices.
    void update(double seconds);

private:
    struct Voice {
        uint32_t generation = 0;
        bool live = false;
        bool paused = false;
        uint64_t serial = 0;  // start order, for the voice limit
        const SoundDef* def = nullptr;
        double remaining = 0;
    };
    VoiceId idOf(uint32_t index) const { return {index, voices_[index].generation}; }
    void end(uint32_t index);
    uint32_t freeSlot();

    std::unique_ptr<SoundBackend> backend_;
    std::map<std::string, SoundDef, std::less<>> sounds_;
    std::vector<Voice> voices_;
    std::set<std::string, std::less<>> pausedCategories_;
    uint64_t nextSerial_ = 1;
    Random* random_ = nullptr;
    ListenerId hook_ = 0;
};

}  // namespace engine
