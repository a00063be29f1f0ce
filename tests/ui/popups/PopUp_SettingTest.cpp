#include <gtest/gtest.h>

#include "app/GameSoundManager.h"
#include "app/StaticSet.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"
#include "ui/popups/PopUp_Setting.h"
#include "ui/popups/PopupScreenFixture.h"

namespace duvuzev {
namespace {

constexpr const char* kPopup = "PopUp_Setting";

class SettingTest : public testing::PopupScreenTest {
protected:
    GameSoundManager& sound() { return *Core::Instance()->gameSoundManager; }
    // "on" or "off" by the faces of a switch; "both"/"none" when they disagree.
    std::string face(const char* sw) {
        bool on = ui().active(path(kPopup, std::string("Panel/Btn_") + sw + "/On"));
        bool off = ui().active(path(kPopup, std::string("Panel/Btn_") + sw + "/Off"));
        return on && !off ? "on" : off && !on ? "off" : on ? "both" : "none";
    }
    void press(const char* sw) {
        ASSERT_EQ(ui().click(path(kPopup, std::string("Panel/Btn_") + sw)), engine::UiActResult::Done);
    }
};

TEST_F(SettingTest, TheSwitchesRoundTripTheStoredValues) {
    sound().SetFx(false);  // stored before the popup ever opened
    show<PopUp_Setting>(kPopup);
    EXPECT_EQ(face("BGM"), "on");
    EXPECT_EQ(face("SFX"), "off");

    press("BGM");
    EXPECT_EQ(face("BGM"), "off");
    EXPECT_FALSE(sound().GetSound());
    EXPECT_EQ(prefs().getInt(GameSoundManager::kMusicPreference, -1), 0);
    EXPECT_FALSE(Core::Instance()->staticSet->IsMusic);
    press("BGM");
    EXPECT_EQ(face("BGM"), "on");
    EXPECT_TRUE(sound().GetSound());

    press("SFX");
    EXPECT_EQ(face("SFX"), "on");
    EXPECT_TRUE(sound().GetFx());

    // Hidden and shown again: the popup keeps its own state, which matches the stored one.
    ASSERT_EQ(ui().click(path(kPopup, "Panel/Btn_Close")), engine::UiActResult::Done);
    EXPECT_FALSE(shown(kPopup));
    show<PopUp_Setting>(kPopup);
    EXPECT_EQ(face("BGM"), "on");
    EXPECT_EQ(face("SFX"), "on");
}

TEST_F(SettingTest, UserIdAndVersion) {
    auto* p = show<PopUp_Setting>(kPopup);
    EXPECT_EQ(p->text_UserID.get()->text(), "0");  // no unique id is stored on a device
    EXPECT_EQ(p->text_Version.get()->text(), Core::Instance()->staticSet->AppVersion);
}

}  // namespace
}  // namespace duvuzev
