/*
 * Checks the buying of status levels in the two places that offer it, the status popup and the
 * panel on the main menu, against one price rule. Tests put a level and an amount of gold into the
 * store, show the popup, and then read the texts and markers or press a button. A purchase has to
 * change level, gold, both screens and the save file together, while a refused one must change
 * none of them. The popup's hint is tested on its own timer, including a hide and show in the
 * middle of the wait.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/NumberFormat.h"
#include "app/StaticSet.h"
#include "platform/storage/SaveFiles.h"
#include "ui/MenuFixture.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/mainmenu/UI_MainMenuStatus.h"
#include "ui/popups/PopUp_Status.h"
#include "ui/popups/StatusGrowthShop.h"

namespace duvuzev {
namespace {

using engine::UiActResult;

// Growth line 0 of the shipped sheet: MaxLV 100, price (10 k)^1.2 + 100 for level k:
// level 1 costs 116, levels 1-10 2269, levels 11-20 5268, level 100 4081, level 101 4129.
class StatusGrowthTest : public testing::MenuTest {
protected:
    static constexpr const char* kPanel = "MainMenu/UI_MainMenuStatus/Panel/";
    static constexpr const char* kPopup = "Core/PopUpCanvas/SafeArea/PopUp_Status(Clone)/Panel/";

    // Writes straight to the store and past the purchase code, so nothing is charged and no limit
    // is checked.
    void setLevel(int line, int level) { store().SetStatusGrowthLevel(line, level); }
    int level(int line) { return static_cast<int>(store().GetStatusGrowthLevel(line, 0)); }
    std::string line(int i, const std::string& leaf) { return std::string(kPopup) + "Line_" + std::to_string(i) + "/" + leaf; }
    std::string panel(int i, const std::string& leaf) { return std::string(kPanel) + "Line_" + std::to_string(i) + "/" + leaf; }
    // The extra frame lets the popup settle before a test reads its texts.
    void showPopup() {
        popups().Show("PopUp_Status", true);
        step();
    }
    PopUp_Status& popup() { return *popups().Get<PopUp_Status>("PopUp_Status"); }
    float price(int from, int count) { return growthshop::PriceOf(*growthshop::Row(0), from, count); }
};

TEST_F(StatusGrowthTest, TheScreensShowLevelsPricesAndMarkersUnderThePurchaseRule) {
    struct Case {
        const char* name;
        int level;
        double gold;  // < 0: exactly the price of the next level
        // popup
        const char* popupLv;
        // Expected on both screens: popup and panel show the same price for the next level.
        const char* gold1;
        // The ten and hundred buttons need both the gold and the room. From level 0 a hundred
        // levels end exactly at 100 and are offered; from 99 even ten would pass the maximum, so
        // both buttons are hidden however rich the user is.
        bool lack, max, btn10, btn100;
        // panel
        const char* panelLv;
        // The panel shows the level to be bought, one above the stored level. Its maximum marker
        // wins over the lack marker, whereas the popup shows both to a poor user at the maximum.
        bool panelLack, panelMax;
    };
    const Case cases[] = {
        {"level 0, no gold", 0, 0, "Lv.0", "116", true, false, false, false, "Lv.1", true, false},
        {"gold exactly the next price", 0, -1, "Lv.0", "116", false, false, false, false, "Lv.1", false, false},
        {"rich at level 0", 0, 1e9, "Lv.0", "116", false, false, true, true, "Lv.1", false, false},
        // The panel marks the maximum at its next level, one level before the popup does.
        {"one below the maximum", 99, 1e9, "Lv.99", "4081", false, false, false, false, "Lv.100", false, true},
        {"at the maximum", 100, 1e9, "Lv.100", "4129", false, true, false, false, "Lv.101", false, true},
        {"at the maximum and poor", 100, 0, "Lv.100", "4129", true, true, false, false, "Lv.101", false, true},
    };
    openMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLevel(0, c.level);
        // The exact price is about 115.85 although the text says 116, so the boundary case takes
        // the computed value. Having exactly the price counts as enough.
        setGold(c.gold < 0 ? static_cast<double>(price(c.level, 1)) : c.gold);
        showPopup();
        EXPECT_EQ(text(line(0, "Text_LV")), c.popupLv);
        EXPECT_EQ(text(line(0, "Btn_LvUp_1/Text_Gold1")), c.gold1);
        EXPECT_EQ(ui().active(line(0, "Btn_LackOfGold")), c.lack);
        EXPECT_EQ(ui().active(line(0, "Btn_MaxLv")), c.max);
        EXPECT_EQ(ui().active(line(0, "Btn_LvUp_10")), c.btn10);
        EXPECT_EQ(ui().active(line(0, "Btn_LvUp_100")), c.btn100);
        EXPECT_EQ(text(panel(0, "Text_LV")), c.panelLv);
        EXPECT_EQ(text(panel(0, "Btn_LvUp_1/Text_Gold1")), c.gold1);
        EXPECT_EQ(ui().active(panel(0, "Btn_LackOfGold")), c.panelLack);
        EXPECT_EQ(ui().active(panel(0, "Btn_MaxLv")), c.panelMax);
        popups().Hide("PopUp_Status");
    }
}

TEST_F(StatusGrowthTest, EachShowRefreshesThroughItsLoggedStepsAndShowsTheHintAgain) {
    // Switched on before the menu opens, so that the refresh steps looked for below are written to
    // the debug log.
    StaticSet::IsLog = true;
    openMenu();
    showPopup();
    // The last entry belongs to the panel, so showing the popup has to refresh that screen as
    // well.
    for (const char* line : {"#PopUp_Status#GetStatusLvUpGold", "#PopUp_Status#SetBtnStatusLvUp10",
                             "#PopUp_Status#SetBtnStatusLvUp100", "#UI_MainMenuStatus#GetStatusLvUpGold"})
        EXPECT_TRUE(logged(engine::LogChannel::Debug, line)) << line;
    const std::string hint = std::string(kPopup) + "Hint_LvUp";
    EXPECT_TRUE(ui().active(hint));
    advance(3.2);
    EXPECT_FALSE(ui().active(hint));  // hidden after its 3 s
    popups().Hide("PopUp_Status");
    showPopup();
    EXPECT_TRUE(ui().active(hint));  // seen again at the next show
    // Two seconds before the hide and two after it make four in all. Had the first wait lived on,
    // it would have hidden the hint at three; a fresh wait has one second left.
    advance(2.0);
    popups().Hide("PopUp_Status");
    showPopup();
    advance(2.0);
    EXPECT_TRUE(ui().active(hint));  // the wait started over
    advance(1.2);
    EXPECT_FALSE(ui().active(hint));
}

TEST_F(StatusGrowthTest, BuyingTenLevelsChargesTheirSumAndRefreshesEveryPrice) {
    openMenu();
    // Enough for the first ten levels at 2269, but the remaining 4731 falls short of the 5268 for
    // the next ten.
    setGold(7000);
    showPopup();
    EXPECT_EQ(text(line(0, "Btn_LvUp_10/Text_Gold10")), "2269");
    EXPECT_EQ(text(line(1, "Btn_LvUp_10/Text_Gold10")), "2269");  // every line priced from the first show
    ASSERT_EQ(ui().click(line(0, "Btn_LvUp_10")), UiActResult::Done) << ui().dump();
    EXPECT_EQ(level(0), 10);
    // The sum is computed in float, hence the long fraction and the tolerance.
    EXPECT_NEAR(store().GetGold(), 7000.0 - 2269.004150390625, 1e-3);
    EXPECT_EQ(text(line(0, "Text_LV")), "Lv.10");
    EXPECT_EQ(text(line(0, "Btn_LvUp_10/Text_Gold10")), "5268");
    // What is left (4731) no longer covers the next ten, so their button goes.
    EXPECT_FALSE(ui().active(line(0, "Btn_LvUp_10")));
    // The gold change redrew the panel after the level was stored.
    EXPECT_EQ(text(panel(0, "Text_LV")), "Lv.11");
    EXPECT_EQ(text(kPopup + std::string("textGoldCount")), "4.73a");
    // The purchase is on storage at once, not at the next pause.
    engine::SaveFiles disk(dataDir());
    // A second reader on the same directory sees what was really written and not the values the
    // running game holds in memory.
    EXPECT_EQ(disk.loadString(UserSecureDataManager::kDefaultFileName, "USD_UserStatusGrowthLevel_Status_Growth_0"), "10");
    EXPECT_EQ(disk.loadString(UserSecureDataManager::kDefaultFileName, "USD_Item_ETC_Gold"),
              numfmt::toText(store().GetGold()));
}

TEST_F(StatusGrowthTest, RefusedPurchasesChangeNothing) {
    openMenu();
    struct Case {
        const char* name;
        int level;
        double gold;
        // The handlers are called directly because several of these buttons would be hidden or
        // covered; the refusal must come from the handler and not from the screen.
        void (PopUp_Status::*press)();
    };
    // Level 1 costs 115.85, so 115 is just short. Levels 1 to 9 cost about 1918, so 2000 would pay
    // for nine, but a purchase of ten is never cut down to a smaller one.
    const Case cases[] = {
        {"one level without the gold", 0, 115, &PopUp_Status::Btn_StatusGrowth0_LvUp_1},
        {"ten levels with gold for nine", 0, 2000, &PopUp_Status::Btn_StatusGrowth0_LvUp_10},
        {"a hundred levels one below the maximum", 99, 1e12, &PopUp_Status::Btn_StatusGrowth0_LvUp_100},
        {"one level at the maximum", 100, 1e12, &PopUp_Status::Btn_StatusGrowth0_LvUp_1},
        {"line 7 is not sold", 0, 1e12, &PopUp_Status::Btn_StatusGrowth7_LvUp_1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLevel(0, c.level);
        setLevel(7, 0);
        setGold(c.gold);
        showPopup();
        // Taken after the popup is shown, so that only the press itself could raise it.
        size_t sounds = clicks();
        (popup().*c.press)();
        EXPECT_EQ(level(0), c.level);
        EXPECT_EQ(level(7), 0);
        // Compared exactly, since a refusal must not do any arithmetic on the balance.
        EXPECT_EQ(store().GetGold(), c.gold);
        EXPECT_EQ(clicks(), sounds);
        popups().Hide("PopUp_Status");
    }
    // The panel refuses the same way.
    setLevel(1, 100);
    setGold(1e12);
    MainMenu::Instance()->uiMainMenuStatus->Btn_StatusGrowth1_LvUp_1();
    EXPECT_EQ(level(1), 100);
    EXPECT_EQ(store().GetGold(), 1e12);
}

TEST_F(StatusGrowthTest, ThePanelBuysOneLevelAndRedraws) {
    openMenu();
    // Pays for level 1 at 116 but not for level 2 at 136, so one press leads from buyable to
    // lacking.
    setGold(200);
    // The stored level is 0; the panel shows the next one.
    EXPECT_EQ(text(panel(2, "Text_LV")), "Lv.1");
    size_t sounds = clicks();
    ASSERT_EQ(ui().click(panel(2, "Btn_LvUp_1")), UiActResult::Done) << ui().dump();
    EXPECT_EQ(level(2), 1);
    EXPECT_EQ(clicks(), sounds + 1);
    EXPECT_NEAR(store().GetGold(), 200.0 - 115.84893035888672, 1e-3);
    EXPECT_EQ(text(panel(2, "Text_LV")), "Lv.2");
    EXPECT_EQ(text(panel(2, "Btn_LvUp_1/Text_Gold1")), "136");
    // 84 gold left: the lack marker now covers the button and takes the press.
    EXPECT_TRUE(ui().active(panel(2, "Btn_LackOfGold")));
    EXPECT_EQ(ui().click(panel(2, "Btn_LvUp_1")), UiActResult::Blocked);
    EXPECT_EQ(level(2), 1);
}

TEST_F(StatusGrowthTest, TheHintHidesItselfAfterItsTime) {
    openMenu();
    showPopup();
    const std::string hint = std::string(kPopup) + "Hint_LvUp";
    EXPECT_TRUE(ui().active(hint));
    // 2.9 s and then 3.1 s enclose the three-second limit from both sides.
    advance(2.9);
    EXPECT_TRUE(ui().active(hint));
    advance(0.2);
    EXPECT_FALSE(ui().active(hint));
}

}  // namespace
}  // namespace duvuzev
