#pragma once
// The player's music and effects switches, and playback by sound name through the sound
// library. The switches live in the preferences ("Game_Sound", "Game_Fx": 1 on, 0 off, 1 when
// absent) and are mirrored in the core's StaticSet (IsMusic, IsSoundEffect), which playback reads.

#include <string_view>

#include "platform/core/Component.h"

namespace engine {
class SoundLibrary;
}

namespace duvuzev {

class StaticSet;

class GameSoundManager : public engine::Component {
public:
    static constexpr const char* kMusicPreference = "Game_Sound";
    static constexpr const char* kFxPreference = "Game_Fx";

    bool GetSound() const;
    bool GetFx() const;
    // Music off pauses the category "Music" (it resumes where it stopped when switched on).
    void SetSound(bool on);
    // Effects off stops every sound of the category "SFX".
    void SetFx(bool on);

    // Only while music is on: stops every sound, then plays name.
    void Play_BGM(std::string_view name);
    // Only while effects are on: plays name over whatever plays.
    void Play_Fx(std::string_view name);
    // Whatever the switches.
    void Stop(std::string_view name);

private:
    engine::SoundLibrary& library() const;
    static void savePreferences(std::string_view origin);
    StaticSet* settings() const;
};

}  // namespace duvuzev
