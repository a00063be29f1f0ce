// The menu's popups played by clicks, as a player meets them: the login reward pays into the
// menu's counter and shows the reward popup above itself.
#include <gtest/gtest.h>

#include "ui/MenuFixture.h"

namespace duvuzev {
namespace {

using engine::UiActResult;
constexpr const char* kMenu = "MainMenu/UI_MainMenu/";
constexpr const char* kSafeArea = "Core/PopUpCanvas/SafeArea/";

class MenuPopupsPlayTest : public testing::MenuTest {
protected:
    UiActResult press(const std::string& path) { return ui().click(path); }
};

TEST_F(MenuPopupsPlayTest, TheLoginRewardPaysIntoTheMenuAndShowsTheReward) {
    clock.set(*engine::DateTime::fromCivil(2024, 5, 2, 7, 30, 0, engine::DateTimeKind::Local));
    openMenu();
    ASSERT_EQ(press(std::string(kMenu) + "Btn_TimeGold"), UiActResult::Done);
    const std::string login = std::string(kSafeArea) + "PopUp_TimeLoginReward(Clone)/Panel/";
    EXPECT_EQ(text(login + "TimeLine_0/Text_Time"), "06:00 - 09:00");
    ASSERT_EQ(press(login + "Btn_GetReward"), UiActResult::Done);
    EXPECT_EQ(text(std::string(kMenu) + "TopBar/Text_GoldCount"), "100");

    // The reward popup lies above the login reward until it is closed.
    const std::string reward = std::string(kSafeArea) + "PopUp_GetItem(Clone)/Panel/";
    EXPECT_EQ(text(reward + "Text_RewardCount"), "100");
    EXPECT_EQ(press(login + "Btn_Close"), UiActResult::Blocked);
    ASSERT_EQ(press(reward + "Btn_Close"), UiActResult::Done);
    EXPECT_FALSE(ui().active(login + "Btn_GetReward"));
    ASSERT_EQ(press(login + "Btn_Close"), UiActResult::Done);
    EXPECT_FALSE(popups().IsViewPopUps());
    EXPECT_EQ(press(std::string(kMenu) + "Btn_Status"), UiActResult::Done);  // the menu is free again
}

}  // namespace
}  // namespace duvuzev
