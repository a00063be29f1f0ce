#include "app/GameSoundManager.h"

#include "app/Core.h"
#include "app/StaticSet.h"
#include "platform/core/Engine.h"
#include "platform/sound/SoundLibrary.h"
#include "platform/storage/Preferences.h"

namespace duvuzev {

engine::SoundLibrary& GameSoundManager::library() const { return engine::SoundLibrary::of(engine()); }

StaticSet* GameSoundManager::settings() const {
    Core* core = Core::Instance();
    return core ? core->staticSet.get() : nullptr;
}

// A switch that did not reach storage comes back at the next launch: worth an always-on line,
// as a failed commit of the user data is.
void GameSoundManager::savePreferences(std::string_view origin) {
    if (auto saved = engine::preferences().save(); !saved) engine::log().fault(origin, saved.error);
}

bool GameSoundManager::GetSound() const { return engine::preferences().getInt(kMusicPreference, 1) != 0; }
bool GameSoundManager::GetFx() const { return engine::preferences().getInt(kFxPreference, 1) != 0; }

void GameSoundManager::SetSound(bool on) {
    if (StaticSet* s = settings()) s->IsMusic = on;
    engine::preferences().setInt(kMusicPreference, on ? 1 : 0);
    // A toggle is rare and the player expects it to stick even if the app is killed.
    savePreferences("GameSoundManager / SetSound");
    if (on) library().unpauseCategory(engine::kSoundCategoryMusic);
    else library().pauseCategory(engine::kSoundCategoryMusic);
}

void GameSoundManager::SetFx(bool on) {
    if (StaticSet* s = settings()) s->IsSoundEffect = on;
    engine::preferences().setInt(kFxPreference, on ? 1 : 0);
    savePreferences("GameSoundManager / SetFx");
    if (!on) library().stopCategory(engine::kSoundCategorySfx);
}

void GameSoundManager::Play_BGM(std::string_view name) {
    StaticSet* s = settings();
    if (s && !s->IsMusic) return;
    library().stopAll();
    library().play(name);
}

void GameSoundManager::Play_Fx(std::string_view name) {
    StaticSet* s = settings();
    if (s && !s->IsSoundEffect) return;
    library().play(name);
}

void GameSoundManager::Stop(std::string_view name) { library().stop(name); }

}  // namespace duvuzev
