#include <gtest/gtest.h>

#include <string>

#include "app/GameUtils.h"
#include "platform/ui/ModelView.h"
#include "ui/hud/Player_UI.h"
#include "ui/layout/UIFollowTarget.h"
#include "ui/popups/GameFixture.h"
#include "ui/popups/PopUp_Character.h"
#include "ui/popups/PopUp_Character_Scroller.h"
#include "ui/popups/PopUp_Character_Scroller_Item.h"

namespace duvuzev {
namespace {

using engine::UiActResult;
using Item = PopUp_Character_Scroller_Item;

constexpr const char* kPopup = "PopUp_Character";
constexpr const char* kButtons[] = {"Btn_BuyGold",     "Btn_BuyDiamond", "Btn_LackOfGold", "Btn_LackOfDiamond",
                                    "Btn_BuyAD_Count", "Btn_Select",     "Btn_Selected"};

class CharacterPopupTest : public testing::GameTest {
protected:
    CharacterPopupTest() {
        useCharacters({characterRow("Character_0", 4, 0), characterRow("Character_1", 2, 500),
                       characterRow("Character_2", 3, 300), characterRow("Character_3", 1, 3),
                       characterRow("Character_4", 4, 0), withUnlabelledStatus(characterRow("Character_5", 9, 0))});
    }
    static MSP_Character withUnlabelledStatus(MSP_Character r) {
        // A status without a short label ("Text_None") in the middle.
        (*r.StatusType)[1] = "Status_Type_DashDuration";
        return r;
    }

    // Through the menu's character button (hidden first, so the show handler runs).
    void open() {
        popups().Hide(kPopup);
        ASSERT_TRUE(tap("MainMenu/UI_MainMenu/Btn_Character")) << ui.dump();
        step();  // the list fills at its first start
    }
    std::string cell(int i, const std::string& rel = "") {
        std::string p = popupPath(kPopup, "Panel/CharacterScroller/Container/Cell " + std::to_string(i));
        return rel.empty() ? p : p + "/" + rel;
    }
    Item& item(int i) { return *ui.find(cell(i))->getComponent<Item>(); }
    // The buttons the cell shows, joined by blanks.
    std::string shown(int i) {
        std::string s;
        for (const char* b : kButtons)
            if (ui.active(cell(i, b))) s += (s.empty() ? "" : " ") + std::string(b);
        return s;
    }
};

TEST_F(CharacterPopupTest, EachCellShowsTheButtonOfItsKindBalanceAndPrice) {
    start();
    setGold(500);
    setDiamonds(299);
    open();
    struct Case {
        int cell;
        const char* buttons;
        const char* priceText;  // the price or ad text the cell shows, "" for none
    } cases[] = {
        {0, "Btn_Selected", ""},             // granted, and the default selection
        {1, "Btn_BuyGold", "500"},           // 500 gold buys it
        {2, "Btn_LackOfDiamond", ""},        // 299 of 300 diamonds
        {3, "Btn_BuyAD_Count", "0/3"},       // no ad watched yet
        {4, "", ""},                         // granted: owned from this fill, no button yet
        {5, "", ""},                         // no way of getting it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(shown(c.cell), c.buttons);
        if (std::string(c.buttons) == "Btn_BuyGold") {
            EXPECT_EQ(text(cell(c.cell, "Btn_BuyGold/Text_Price")), c.priceText);
        }
        if (std::string(c.buttons) == "Btn_BuyAD_Count") {
            EXPECT_EQ(text(cell(c.cell, "Btn_BuyAD_Count/Text_ADCount")), c.priceText);
        }
    }
    EXPECT_EQ(text(popupPath(kPopup, "Panel/textGoldCount")), "500");
    EXPECT_EQ(text(popupPath(kPopup, "Panel/textDiamondCount")), "299");
    EXPECT_TRUE(store().GetCharacterPossession("Character_4"));
    EXPECT_FALSE(store().GetCharacterPossession("Character_5"));
    // A base-status line names its status and value; one without a label is empty.
    EXPECT_EQ(text(cell(1, "Text_Status_0")), GameUtils::LocFormat("Text_Status_ATK_Rate", "10%"));
    EXPECT_EQ(text(cell(5, "Text_Status_0")), GameUtils::LocFormat("Text_Status_ATK_Rate", "10%"));
    EXPECT_EQ(text(cell(5, "Text_Status_1")), "");
    EXPECT_EQ(text(cell(5, "Text_Status_2")), GameUtils::LocFormat("Text_Status_DEF_Rate", "0%"));

    // The lack button cannot buy; it shows its hint, which goes after a second.
    ASSERT_EQ(ui.click(cell(2, "Btn_LackOfDiamond")), UiActResult::Done);
    EXPECT_TRUE(ui.active(cell(2, "Hint_LackOfDiamond")));
    advance(1.1);
    EXPECT_FALSE(ui.active(cell(2, "Hint_LackOfDiamond")));
    EXPECT_EQ(store().GetDiamond(), 299);

    // Buying with exactly the price leaves nothing, owns and selects; every visible cell redraws.
    ASSERT_EQ(ui.click(cell(1, "Btn_BuyGold")), UiActResult::Done);
    EXPECT_EQ(store().GetGold(), 0);
    EXPECT_EQ(store().GetCharacterSelected(), "Character_1");
    EXPECT_EQ(shown(1), "Btn_Selected");
    EXPECT_EQ(shown(0), "Btn_Select");
    EXPECT_EQ(shown(4), "Btn_Select");  // the granted one, from its second fill on
    EXPECT_EQ(text(popupPath(kPopup, "Panel/textGoldCount")), "0");

    // With the full price in diamonds the cell offers the purchase at the next show.
    setDiamonds(300);
    open();
    EXPECT_EQ(shown(2), "Btn_BuyDiamond");
    EXPECT_EQ(text(cell(2, "Btn_BuyDiamond/Text_Price")), "300");
    ASSERT_EQ(ui.click(cell(2, "Btn_BuyDiamond")), UiActResult::Done);
    EXPECT_EQ(store().GetDiamond(), 0);
    EXPECT_EQ(shown(2), "Btn_Selected");
    EXPECT_EQ(shown(1), "Btn_Select");

    // Select moves the mark back.
    ASSERT_EQ(ui.click(cell(0, "Btn_Select")), UiActResult::Done);
    EXPECT_EQ(store().GetCharacterSelected(), "Character_0");
    EXPECT_EQ(shown(0), "Btn_Selected");
    EXPECT_EQ(shown(2), "Btn_Select");
}

TEST_F(CharacterPopupTest, ABuyPressTestsTheBalanceOfThatMoment) {
    start();
    setGold(500);
    setDiamonds(300);
    open();
    ASSERT_EQ(shown(1), "Btn_BuyGold");
    ASSERT_EQ(shown(2), "Btn_BuyDiamond");
    // The balances drop after the cells were filled (nothing redraws them).
    store().AddGold(-1);
    store().AddDiamond(-1);
    item(1).OnClickBtnBuyGold();
    item(2).OnClickBtnBuyDiamond();
    EXPECT_EQ(store().GetGold(), 499);
    EXPECT_EQ(store().GetDiamond(), 299);
    EXPECT_FALSE(store().GetCharacterPossession("Character_1"));
    EXPECT_FALSE(store().GetCharacterPossession("Character_2"));
    EXPECT_EQ(store().GetCharacterSelected(), "Character_0");
}

TEST_F(CharacterPopupTest, ThreeWatchedAdsUnlockAndSelect) {
    start();
    open();
    const std::string count = cell(3, "Btn_BuyAD_Count/Text_ADCount");
    for (const char* expected : {"1/3", "2/3"}) {
        ASSERT_EQ(ui.click(cell(3, "Btn_BuyAD_Count")), UiActResult::Done);
        step(3);  // shown and rewarded by the network, then the reward action a frame later
        EXPECT_EQ(text(count), expected);
        EXPECT_FALSE(store().GetCharacterPossession("Character_3"));
    }
    ASSERT_EQ(ui.click(cell(3, "Btn_BuyAD_Count")), UiActResult::Done);
    step(3);
    EXPECT_TRUE(store().GetCharacterPossession("Character_3"));
    EXPECT_EQ(store().GetCharacterSelected(), "Character_3");
    EXPECT_EQ(shown(3), "Btn_Selected");
    EXPECT_EQ(store().GetCharacterAdCount("Character_3"), 3);
}

TEST_F(CharacterPopupTest, AnAdRewardCountsForTheCharacterOfThePressNotOfTheRecycledCell) {
    start();
    open();
    ads().showScript.push_back(engine::ScriptedAdBackend::ShowOutcome::Hold);
    ASSERT_EQ(ui.click(cell(3, "Btn_BuyAD_Count")), UiActResult::Done);
    step(2);
    // Before the reward arrives the cell is handed out for another character.
    Item& reused = item(3);
    auto& scroller = *ui.find(popupPath(kPopup, "Panel/CharacterScroller"))->getComponent<PopUp_Character_Scroller>();
    reused.SetData(scroller._data[1]);
    ASSERT_EQ(reused.characterKey, "Character_1");
    ASSERT_TRUE(ads().finishShow(engine::AdSdk::of(engine()), true));
    step(3);
    EXPECT_EQ(store().GetCharacterAdCount("Character_3"), 1);
    EXPECT_EQ(store().GetCharacterAdCount("Character_1"), 0);
}

// A purchase is on storage at once: a crash before the next pause keeps what was bought.
TEST_F(CharacterPopupTest, EveryPurchaseIsOnStorageAtOnce) {
    start();
    setGold(500);
    setDiamonds(300);
    open();
    auto onDisk = [&](const std::string& key) {
        return engine::SaveFiles(dataDir()).loadString(UserSecureDataManager::kDefaultFileName, "USD_" + key, "-");
    };
    ASSERT_EQ(ui.click(cell(1, "Btn_BuyGold")), UiActResult::Done);
    EXPECT_EQ(onDisk("CharacterPossession_Character_1"), "True");
    EXPECT_EQ(onDisk("Item_ETC_Gold"), "0");
    ASSERT_EQ(ui.click(cell(2, "Btn_BuyDiamond")), UiActResult::Done);
    EXPECT_EQ(onDisk("CharacterPossession_Character_2"), "True");
    EXPECT_EQ(onDisk("Item_ETC_Diamond"), "0");
    EXPECT_EQ(onDisk("CharacterSelected"), "Character_2");
    // Each watched ad counts toward its character, and is kept like a payment.
    ASSERT_EQ(ui.click(cell(3, "Btn_BuyAD_Count")), UiActResult::Done);
    step(3);
    EXPECT_EQ(onDisk("CharacterAdCount_Character_3"), "1");
}

TEST_F(CharacterPopupTest, TheModelLoadsAgainOnlyForAnotherCharacter) {
    start();
    open();
    Item& c = item(1);
    engine::GameObject* model = c.uiCharacter3D->model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(c.uiCharacter3D->modelPath(), "3D/Characters/Character_1");
    c.RefreshCellView();
    EXPECT_EQ(c.uiCharacter3D->model(), model);  // same key: the same model object
    auto& scroller = *ui.find(popupPath(kPopup, "Panel/CharacterScroller"))->getComponent<PopUp_Character_Scroller>();
    c.SetData(scroller._data[2]);
    step();
    EXPECT_EQ(c.uiCharacter3D->modelPath(), "3D/Characters/Character_2");
    EXPECT_NE(c.uiCharacter3D->model(), nullptr);
    EXPECT_NE(c.uiCharacter3D->model(), model);
}

TEST_F(CharacterPopupTest, ClosingAppliesTheSelectionToTheWaitingMatch) {
    start();
    store().SetCharacterPossession("Character_2");
    open();
    ASSERT_EQ(ui.click(cell(2, "Btn_Select")), UiActResult::Done);
    EXPECT_EQ(user().characterKey, "Character_0");  // only the close applies it
    ASSERT_TRUE(tap(popupPath(kPopup, "Panel/Btn_Close")));
    EXPECT_FALSE(popups().CheckIsView(kPopup));
    EXPECT_EQ(user().characterKey, "Character_2");
    Player_UI* bar = Player_UI::Of(user());
    ASSERT_TRUE(bar && bar->uiFollowTarget);
    EXPECT_FLOAT_EQ(bar->uiFollowTarget->yOffset, Player_UI::kPreparationYOffset);
    // And the match started next is played with it.
    ASSERT_TRUE(tap("MainMenu/UI_MainMenu/Btn_GameStart"));
    EXPECT_EQ(user().characterKey, "Character_2");
}

}  // namespace
}  // namespace duvuzev

namespace duvuzev {
namespace {

// The shipped table has more characters than the list shows at once: the arrows reach them.
class ShippedCharactersTest : public testing::GameTest {};

TEST_F(ShippedCharactersTest, TheArrowsBringEveryCharacterIntoView) {
    start();
    ASSERT_TRUE(tap("MainMenu/UI_MainMenu/Btn_Character"));
    step();
    const std::string list = popupPath(kPopup, "Panel/CharacterScroller/Container/");
    auto visible = [&](int i) { return ui.active(list + "Cell " + std::to_string(i)); };
    EXPECT_TRUE(visible(0));
    EXPECT_FALSE(visible(7));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(tap(popupPath(kPopup, "Panel/Btn_ScrollRight")));
    EXPECT_TRUE(visible(7));
    EXPECT_FALSE(visible(0));
    // The last one (granted) is owned from its first fill.
    EXPECT_TRUE(store().GetCharacterPossession("Character_7"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(tap(popupPath(kPopup, "Panel/Btn_ScrollLeft")));
    EXPECT_TRUE(visible(0));
    EXPECT_TRUE(ui.active(list + "Cell 0/Btn_Selected"));
}

}  // namespace
}  // namespace duvuzev
