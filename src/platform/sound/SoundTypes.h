#pragma once
// Value types of the sound library: what a named sound is, and the handle of one playing voice.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The two categories the game uses; the library accepts any category name.
inline constexpr const char* kSoundCategoryMusic = "Music";
inline constexpr const char* kSoundCategorySfx = "SFX";

// One named sound of the configuration.
struct SoundDef {
    std::string name;
    std::string category;
    std::vector<std::string> clips;  // resource paths; one is drawn per play
    float volume = 1.f;
    bool loop = false;
    double length = 0;  // seconds a non-looping clip plays; 0 = ends at the library's next update
};

// Weak handle of one voice: a slot index plus a generation (a stopped voice's id goes stale).
struct VoiceId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = never valid
    bool valid() const { return generation != 0; }
    friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

}  // namespace engine
