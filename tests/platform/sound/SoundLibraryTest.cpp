/*
 * Runs the sound library against a backend that records what it is told, so a test can check both
 * the library's state and the calls it made. Time passes only through explicit updates in the
 * first group of tests, which use a small table of two looping music tracks and one short effect.
 * The last test uses a running engine instead, with its own configuration and frame hook.
 */
#include <gtest/gtest.h>

#include "platform/sound/RecordingSoundBackend.h"
#include "platform/sound/SoundLibrary.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using Kind = RecordingSoundBackend::Kind;

class SoundLibraryTest : public ::testing::Test {
protected:
    SoundLibraryTest() : lib(std::make_unique<RecordingSoundBackend>()) {
        // The last two values are the loop flag and the length in seconds: the music loops with no
        // length, the effect ends after 0.5.
        lib.configure({
            {"BGM_A", kSoundCategoryMusic, {"a.ogg"}, 1.f, true, 0},
            {"BGM_B", kSoundCategoryMusic, {"b.ogg"}, 1.f, true, 0},
            {"SFX_X", kSoundCategorySfx, {"x1.ogg", "x2.ogg"}, 1.f, false, 0.5},
        });
    }
    // The cast holds because the constructor hands the library this very backend type.
    RecordingSoundBackend& rec() { return static_cast<RecordingSoundBackend&>(lib.backend()); }
    SoundLibrary lib;
};

TEST_F(SoundLibraryTest, PlayStopAndUnknownNames) {
    VoiceId a = lib.play("BGM_A");
    EXPECT_TRUE(lib.valid(a));
    EXPECT_TRUE(lib.isPlaying("BGM_A"));
    EXPECT_FALSE(lib.play("Nope").valid());
    lib.stop("BGM_B");  // not playing: nothing
    EXPECT_EQ(rec().count(Kind::Stop, "BGM_B"), 0u);
    lib.stop("BGM_A");
    EXPECT_FALSE(lib.valid(a));
    EXPECT_EQ(rec().count(Kind::Stop, "BGM_A"), 1u);
    lib.play("BGM_A");
    lib.play("SFX_X");
    // One music and one effect voice are playing, so this must reach across categories.
    lib.stopAll();
    EXPECT_EQ(lib.voiceCount(), 0u);
}

TEST_F(SoundLibraryTest, CategoryPauseResumesWhereItStopped) {
    lib.play("BGM_A");
    lib.play("SFX_X");
    lib.pauseCategory(kSoundCategoryMusic);
    EXPECT_TRUE(lib.isPaused("BGM_A"));
    EXPECT_TRUE(lib.isPlaying("SFX_X"));
    lib.play("BGM_B");  // a paused category starts its new voices paused
    EXPECT_TRUE(lib.isPaused("BGM_B"));
    lib.unpauseCategory(kSoundCategoryMusic);
    EXPECT_TRUE(lib.isPlaying("BGM_A"));
    EXPECT_EQ(rec().count(Kind::Resume, "BGM_A"), 1u);
    EXPECT_EQ(rec().count(Kind::Start, "BGM_A"), 1u);  // resumed, not restarted
    lib.stopCategory(kSoundCategorySfx);
    EXPECT_FALSE(lib.isPlaying("SFX_X"));
    EXPECT_TRUE(lib.isPlaying("BGM_B"));
}

// Only unpaused time counts: 0.3 s leaves the effect playing, the 10 s while paused add nothing,
// and another 0.3 s makes 0.6, past its length of 0.5.
TEST_F(SoundLibraryTest, EffectsEndAfterTheirLengthButNotWhilePaused) {
    lib.play("SFX_X");
    lib.update(0.3);
    EXPECT_TRUE(lib.isPlaying("SFX_X"));
    lib.pauseCategory(kSoundCategorySfx);
    lib.update(10);
    EXPECT_TRUE(lib.isPaused("SFX_X"));
    lib.unpauseCategory(kSoundCategorySfx);
    lib.update(0.3);
    EXPECT_EQ(lib.voiceCount(), 0u);
    lib.play("BGM_A");
    lib.update(1000);
    EXPECT_TRUE(lib.isPlaying("BGM_A"));  // loops play until stopped
}

TEST_F(SoundLibraryTest, VoiceLimitEndsTheOldest) {
    VoiceId first = lib.play("SFX_X");
    // Counts from 1 because the first voice already takes a place. The table is then exactly full,
    // and one more play, even of another sound, pushes out the earliest voice.
    for (size_t i = 1; i < SoundLibrary::kMaxVoices; ++i) lib.play("SFX_X");
    EXPECT_EQ(lib.voiceCount(), SoundLibrary::kMaxVoices);
    VoiceId extra = lib.play("BGM_A");
    EXPECT_TRUE(lib.valid(extra));
    EXPECT_FALSE(lib.valid(first));
    EXPECT_EQ(lib.voiceCount(), SoundLibrary::kMaxVoices);
}

TEST_F(SoundLibraryTest, ConfigurationErrorsKeepTheOldOne) {
    // A returned value is an error. An entry without a name and text that is not JSON both leave
    // the old table in place, while a good configuration replaces it whole, so BGM_A is gone
    // afterwards.
    EXPECT_TRUE(lib.loadConfig("{\"sounds\": [{\"category\": \"SFX\"}]}").has_value());
    EXPECT_TRUE(lib.loadConfig("not json").has_value());
    EXPECT_NE(lib.find("BGM_A"), nullptr);
    EXPECT_FALSE(lib.loadConfig("{\"sounds\": [{\"name\": \"S\", \"category\": \"SFX\", \"length\": 1}]}").has_value());
    EXPECT_NE(lib.find("S"), nullptr);
    EXPECT_EQ(lib.find("BGM_A"), nullptr);
}

class SoundServiceTest : public testing::EngineTest {};

TEST_F(SoundServiceTest, TheShippedConfigurationNamesEveryGameSound) {
    SoundLibrary& lib = SoundLibrary::of(engine());
    // Looks the names up in the engine's own library, so a sound dropped from or renamed in the
    // configuration fails here by name.
    for (const char* n : {"BGM_MainMenu_Loop", "BGM_InGame_Loop", "SFX_Button_0", "SFX_Attack_0", "SFX_Hit_0",
                          "SFX_Get_Heal_0", "SFX_Get_Star_0", "SFX_Get_Jewelry_0"})
        EXPECT_NE(lib.find(n), nullptr) << n;
    EXPECT_EQ(lib.find("BGM_MainMenu_Loop")->category, kSoundCategoryMusic);
    EXPECT_EQ(lib.find("SFX_Hit_0")->category, kSoundCategorySfx);
    EXPECT_EQ(faultCount(), 0u);
    lib.play("SFX_Button_0");
    advance(1.0);  // the frame hook ends the short effect
    EXPECT_EQ(lib.voiceCount(), 0u);
}

}  // namespace
}  // namespace engine
