#include <gtest/gtest.h>

#include <SDL.h>

#include "VirtualDisplay.h"
#include "platform/sound/SoundLibrary.h"
#include "platform/window/MixerSoundBackend.h"
#include "support/EngineTest.h"

namespace engine::testing {
namespace {

// The sound library on a real mixer, SDL's dummy audio driver standing in for a sound card.
class MixerSoundBackendTest : public EngineTest {
protected:
    void SetUp() override {
        ensureVirtualDisplay();  // also chooses the dummy audio driver
        std::string error;
        auto backend = MixerSoundBackend::open(engine().resources(), &engine().log(), &error);
        ASSERT_TRUE(backend) << error;
        mixer = backend.get();
        SoundLibrary::of(engine()).setBackend(std::move(backend));
    }
    ~MixerSoundBackendTest() override { shutdown(); }

    SoundLibrary& library() { return SoundLibrary::of(engine()); }
    // Real time passes for the mixer thread; the library is not stepped.
    bool waitUntil(const std::function<bool()>& cond, int ms) {
        for (int t = 0; t < ms; t += 10) {
            if (cond()) return true;
            SDL_Delay(10);
        }
        return cond();
    }

    MixerSoundBackend* mixer = nullptr;
};

// Every clip of the shipped configuration is made by the build, decodes, and lasts as long as
// the library believes (it ends the voice after `length`); the music loops are whole tunes.
TEST_F(MixerSoundBackendTest, EveryConfiguredClipIsMadeAtItsLength) {
    auto text = engine().resources().loadText(SoundLibrary::kConfigPath);
    ASSERT_TRUE(text);
    ASSERT_EQ(library().loadConfig(*text), std::nullopt);
    const char* names[] = {"BGM_MainMenu_Loop", "BGM_InGame_Loop", "SFX_Button_0", "SFX_Attack_0",
                           "SFX_Hit_0", "SFX_Get_Heal_0", "SFX_Get_Star_0", "SFX_Get_Jewelry_0"};
    for (const char* name : names) {
        const SoundDef* def = library().find(name);
        ASSERT_NE(def, nullptr) << name;
        ASSERT_FALSE(def->clips.empty()) << name;
        for (const std::string& clip : def->clips) {
            auto bytes = engine().resources().loadBytes(clip);
            ASSERT_TRUE(bytes) << clip;
            SDL_AudioSpec spec;
            Uint8* buf = nullptr;
            Uint32 len = 0;
            ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, &spec, &buf, &len), nullptr)
                << clip;
            const double seconds = len / static_cast<double>(spec.freq * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8));
            SDL_FreeWAV(buf);
            if (def->loop) EXPECT_GT(seconds, 4.0) << clip;
            else EXPECT_NEAR(seconds, def->length, 0.02) << clip;
        }
        EXPECT_TRUE(library().play(name).valid()) << name;
    }
    EXPECT_EQ(mixer->loadedClipCount(), std::size(names));
    EXPECT_FALSE(logged(LogChannel::Error, "Sound /"));
}

// Voices start, pause with their category, resume where they were and stop; a clip that ended
// by itself leaves its channel to the next voice, which a late stop of the old one never cuts.
TEST_F(MixerSoundBackendTest, VoicesPlayPauseResumeAndStopOnTheDevice) {
    ASSERT_EQ(library().loadConfig(*engine().resources().loadText(SoundLibrary::kConfigPath)), std::nullopt);

    VoiceId click = library().play("SFX_Button_0");
    ASSERT_TRUE(click.valid());
    EXPECT_TRUE(mixer->isPlaying(click));
    EXPECT_TRUE(waitUntil([&] { return !mixer->isPlaying(click); }, 2000)) << "a 0.2 s clip ends by itself";

    VoiceId music = library().play("BGM_MainMenu_Loop");
    ASSERT_TRUE(mixer->isPlaying(music));
    mixer->stop(click);  // the library's late end of the clip that already finished
    EXPECT_TRUE(mixer->isPlaying(music));

    library().pauseCategory(kSoundCategoryMusic);
    EXPECT_TRUE(mixer->isPaused(music));
    library().unpauseCategory(kSoundCategoryMusic);
    EXPECT_TRUE(mixer->isPlaying(music));
    SDL_Delay(300);
    EXPECT_TRUE(mixer->isPlaying(music)) << "music loops";
    library().stop("BGM_MainMenu_Loop");
    EXPECT_FALSE(mixer->isPlaying(music));
    EXPECT_FALSE(mixer->isPaused(music));
}

// A configured sound whose clip is missing plays nothing and says so once.
TEST_F(MixerSoundBackendTest, AMissingClipPlaysNothing) {
    library().configure({{"SFX_Nothing", kSoundCategorySfx, {"Sound/Nothing.wav"}, 1.f, false, 0.3}});
    VoiceId v = library().play("SFX_Nothing");
    EXPECT_FALSE(mixer->isPlaying(v));
    library().play("SFX_Nothing");
    EXPECT_EQ(logs().count(LogChannel::Error), 1u);
    EXPECT_TRUE(logged(LogChannel::Error, "Sound/Nothing.wav"));
    EXPECT_EQ(faultCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
