/*
 * Plays the main menu as a user would, pressing buttons and typing a nickname by object path, then
 * checks the popups, texts, sounds and stored values that result. The tests share the menu
 * fixture: openMenu() brings the menu up, and the popup, currency and core accessors show what a
 * press changed behind the screen. Gold and diamond changes travel from the currency manager to
 * the visible counters, while the nickname goes from the field through cleaning into storage and
 * returns to the field on activation. Only the cleaning test runs without the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameSoundManager.h"
#include "app/InstantDeviceID.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"
#include "ui/MenuFixture.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/mainmenu/NickNameInput.h"
#include "ui/mainmenu/UI_MainMenu.h"

namespace duvuzev {
namespace {

using engine::UiActResult;
using testing::MenuTest;

constexpr const char* kMenu = "MainMenu/UI_MainMenu/";
constexpr const char* kField = "MainMenu/UI_MainMenu/NickName/InputField_NickName";

TEST_F(MenuTest, EachMenuButtonOpensItsPopupWithTheClickSound) {
    openMenu();
    struct Case {
        const char* button;
        const char* popup;
    };
    // Two buttons lead to the same shop popup, so the popup's name alone doesn't tell which one
    // was pressed.
    const Case cases[] = {
        {"Btn_Status", "PopUp_Status"},       {"Btn_Character", "PopUp_Character"},
        {"Btn_Shop", "PopUp_Shop"},           {"TopBar/Btn_Diamond", "PopUp_Shop"},
        {"TopBar/Btn_Option", "PopUp_Setting"}, {"Btn_TimeGold", "PopUp_TimeLoginReward"},
        {"Btn_AD_Gold", "PopUp_AD_Gold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The click count keeps growing through the loop, so each case compares with its own
        // starting value.
        size_t before = clicks();
        ASSERT_EQ(ui().click(std::string(kMenu) + c.button), UiActResult::Done) << ui().dump();
        EXPECT_TRUE(popups().CheckIsView(c.popup));
        EXPECT_EQ(clicks(), before + 1);
        // A shown popup covers the menu: nothing beneath it can be pressed.
        EXPECT_EQ(ui().click(std::string(kMenu) + "Btn_Character"), UiActResult::Blocked);
        EXPECT_EQ(ui().click(std::string(kMenu) + "Btn_GameStart"), UiActResult::Blocked);
        // Left open, this popup would block the next case's button.
        popups().Hide(c.popup);
    }
}

// Nothing of the menu lies over another button's rectangle: a press anywhere on a button, even
// at its corners, reaches that button.
TEST_F(MenuTest, EveryButtonTakesPressesOverItsWholeRectangle) {
    openMenu();
    for (const char* path : {"Btn_Status", "Btn_Character", "Btn_Shop", "Btn_TimeGold", "Btn_AD_Gold",
                             "Btn_GameStart", "TopBar/Btn_Diamond", "TopBar/Btn_Option"}) {
        SCOPED_TRACE(path);
        engine::GameObject* button = ui().find(std::string(kMenu) + path);
        ASSERT_NE(button, nullptr);
        const engine::Rect r = button->getComponent<engine::RectTransform>()->screenRect();
        // One unit inside each corner, so that the point belongs to this button and not to an edge
        // it may share with a neighbour.
        const float inset = 1.f;
        for (engine::Vec2 p : {engine::Vec2{r.x + inset, r.y + inset}, engine::Vec2{r.x + r.width - inset, r.y + inset},
                               engine::Vec2{r.x + inset, r.y + r.height - inset},
                               engine::Vec2{r.x + r.width - inset, r.y + r.height - inset}}) {
            const auto hit = engine::raycastTop(engine(), p);
            ASSERT_TRUE(hit.has_value());
            bool onButton = false;
            // The topmost graphic may be a child of the button, as Text_DiamondCount is under
            // Btn_Diamond, so the walk goes up through the parents and accepts the button at any
            // level.
            for (engine::GameObject* o = &hit->graphic->gameObject(); o; o = o->parent()) onButton |= o == button;
            EXPECT_TRUE(onButton) << "at " << p.x << "," << p.y << " the top is " << hit->graphic->gameObject().name();
        }
    }
}

TEST_F(MenuTest, WithEffectsOffTheButtonsOpenTheirPopupsSilently) {
    core->gameSoundManager->SetFx(false);
    openMenu();
    size_t before = clicks();
    ASSERT_EQ(ui().click(std::string(kMenu) + "Btn_Status"), UiActResult::Done);
    EXPECT_TRUE(popups().CheckIsView("PopUp_Status"));
    EXPECT_EQ(clicks(), before);
}

TEST_F(MenuTest, PlayWithoutAPreparedMatchDoesNothing) {
    openMenu();
    size_t before = clicks();
    // Done means that the press reached the button, so the missing sound and the menu still
    // standing come from its handler and not from something covering it.
    EXPECT_EQ(ui().click(std::string(kMenu) + "Btn_GameStart"), UiActResult::Done);
    EXPECT_EQ(clicks(), before);
    EXPECT_TRUE(engine().find("MainMenu"));
}

TEST_F(MenuTest, CountersShowTheBalancesAndNeverANegativeAmount) {
    openMenu();
    // The view is called directly to give it values such as -1 without touching the balance.
    UI_MainMenu& view = *MainMenu::Instance()->uiMainMenu;
    struct Case {
        double value;
        const char* shown;
    };
    // From a thousand on, amounts are shown in thousands with the suffix a and at most two
    // decimals here: 1234 becomes 1.23a.
    const Case cases[] = {{-1, "0"}, {0, "0"}, {999, "999"}, {1234, "1.23a"}};
    for (const Case& c : cases) {
        view.SetGoldCountText(c.value);
        view.SetDiamondCountText(c.value);
        EXPECT_EQ(text(std::string(kMenu) + "TopBar/Text_GoldCount"), c.shown) << c.value;
        EXPECT_EQ(text(std::string(kMenu) + "TopBar/Btn_Diamond/Text_DiamondCount"), c.shown) << c.value;
    }
    // The currency manager keeps them current.
    currency().IncreaseOrDecreaseGold(1500);
    currency().IncreaseOrDecreaseDiamond(30);
    // The direct calls above changed only the text. The last one showed 1234, yet adding 1500
    // gives 1.5a and not 2.73a, because the balance itself was still 0.
    EXPECT_EQ(text(std::string(kMenu) + "TopBar/Text_GoldCount"), "1.5a");
    EXPECT_EQ(text(std::string(kMenu) + "TopBar/Btn_Diamond/Text_DiamondCount"), "30");
}

TEST_F(MenuTest, AGoldChangeReachesTheStatusPopupWhileItIsShown) {
    openMenu();
    ASSERT_EQ(ui().click(std::string(kMenu) + "Btn_Status"), UiActResult::Done);
    // The popup is already open and is not shown again, so the new amount has to be pushed to it.
    currency().IncreaseOrDecreaseGold(2500);
    EXPECT_EQ(text("Core/PopUpCanvas/SafeArea/PopUp_Status(Clone)/Panel/textGoldCount"), "2.5a") << ui().dump();
    EXPECT_EQ(text(std::string(kMenu) + "TopBar/Text_GoldCount"), "2.5a");
}

TEST_F(MenuTest, TheNicknameIsTypedStoredAndShownAgain) {
    openMenu();
    ASSERT_EQ(ui().submit(kField, "Duvu"), UiActResult::Done);
    EXPECT_EQ(core->instantDeviceID->GetNickName(), "Duvu");

    // Re-activation: one listener, the stored name shown.
    engine::GameObject* root = engine().find("MainMenu");
    auto* field = engine().find("MainMenu")->find("UI_MainMenu/NickName/InputField_NickName")->getComponent<engine::InputField>();
    // Changes the stored name behind the field's back; the field takes it over at the next
    // activation.
    core->instantDeviceID->SetNickName("Other");
    root->setActive(false);
    // The listener must go with deactivation. If it stayed, the next activation would add a second
    // one and each submit would be handled twice.
    EXPECT_EQ(field->onEndEdit.listenerCount(), 0u);
    root->setActive(true);
    EXPECT_EQ(field->onEndEdit.listenerCount(), 1u);
    EXPECT_EQ(text(kField), "Other");

    // The empty name is accepted and shown empty at the next activation.
    ASSERT_EQ(ui().submit(kField, ""), UiActResult::Done);
    EXPECT_EQ(core->instantDeviceID->GetNickName(), "");
    // The round trip shows that the empty name is read back as a real value and not replaced by
    // the earlier one.
    root->setActive(false);
    root->setActive(true);
    EXPECT_EQ(text(kField), "");
}

TEST(NickNameClean, KeepsOneShortLineOfValidText) {
    struct Case {
        // Not a plain C string, because one input holds a NUL in the middle and needs its explicit
        // length of 6 to survive.
        std::string in;
        std::string out;
    };
    // Control characters and broken UTF-8 are dropped without a space in their place, and the rest
    // is cut to 12 characters. The Korean row has 14 characters and keeps 12, which are 36 bytes.
    const Case cases[] = {
        {"Duvu", "Duvu"},
        {"", ""},
        {"<b>Bold</b>", "<b>Bold</b>"},  // shown as typed: no markup is parsed
        {"abcdefghijklmnop", "abcdefghijkl"},
        {"가나다라마바사아자차카타파하", "가나다라마바사아자차카타"},  // limit in characters, not bytes
        {"two\nlines\r", "twolines"},
        {std::string("nul\0in", 6), "nulin"},
        {"tab\there", "tabhere"},
        {"bad\xff\xfe" "byte", "badbyte"},
        {"cut\xe2\x82", "cut"},  // a multi-byte character cut short
        {"\xed\xa0\x80surrogate", "surrogate"},
    };
    for (const Case& c : cases) EXPECT_EQ(NickNameInput::Clean(c.in), c.out) << c.in;
}

TEST_F(MenuTest, TheStoredNicknameIsCleanWhateverTheHandlerIsGiven) {
    openMenu();
    auto* nick = engine().find("MainMenu")->find("UI_MainMenu/NickName")->getComponent<NickNameInput>();
    // Calls the handler directly, so no limit of the input field itself can help. The line break
    // goes before the characters are counted: the result has 12 characters, while cutting first
    // would leave only "linebreak a".
    nick->OnEndEdit("line\nbreak and a very long tail");
    EXPECT_EQ(core->instantDeviceID->GetNickName(), "linebreak an");
    EXPECT_EQ(text(kField), "linebreak an");
}

TEST_F(MenuTest, TheMenuInstanceIsTheSceneRootsAndGoesWithIt) {
    openMenu();
    ASSERT_NE(MainMenu::Instance(), nullptr);
    EXPECT_EQ(&MainMenu::Instance()->gameObject(), engine().find("MainMenu"));
    engine().destroy(engine().find("MainMenu"));
    // The destroy request takes effect with this frame; after it the instance has to be null and
    // not point at the destroyed menu.
    step();
    EXPECT_EQ(MainMenu::Instance(), nullptr);
}

}  // namespace
}  // namespace duvuzev
