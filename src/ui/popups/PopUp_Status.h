#pragma once
// The status-growth popup "PopUp_Status": growth lines 0 to 6, each with its value, level,
// description, the price of the next 1, 10 and 100 levels, and buttons that buy them.
//
// Every refresh of all lines (each show that finds the popup hidden, its start, and after each
// purchase) writes every line whole, its 10- and 100-level prices and buttons included, so no
// line shows a price from before a purchase. A line's buttons follow the same test that a
// purchase passes (StatusGrowthShop): the maximum marker shows when one more level would pass
// MaxLV, the lack-of-gold marker when the gold does not cover the next level, and the 10- and
// 100-level buttons only while that many levels are affordable and within MaxLV.
//
// While the popup is shown the currency manager also writes its gold text (the object named
// "textGoldCount").

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace duvuzev {

class PopUp_Status_Btn_LvUpTimeHide;

class PopUp_Status : public engine::Component {
public:
    static constexpr const char* kPopupName = "PopUp_Status";
    static constexpr int kLines = 7;

    using Texts = std::vector<engine::Ref<engine::Text>>;
    using Objects = std::vector<engine::ObjectRef>;

    engine::Ref<engine::Text> textGoldCount;
    Texts textLabelStatusGrowthVar = Texts(kLines);
    Texts textLabelStatusGrowthLV = Texts(kLines);
    Texts textLabelStatusGrowthLoc = Texts(kLines);
    Texts textLabelStatusGrowthGold1 = Texts(kLines);
    Texts textLabelStatusGrowthGold10 = Texts(kLines);
    Texts textLabelStatusGrowthGold100 = Texts(kLines);
    Objects btnLackOfGold = Objects(kLines);
    Objects btnMaxLv = Objects(kLines);
    Objects btnLvUp1 = Objects(kLines);  // no operation uses it
    Objects btnLvUp10 = Objects(kLines);
    Objects btnLvUp100 = Objects(kLines);
    int currentStatusIndex = 0;
    // The level-up hint; shown again for its time at each show of the popup.
    engine::Ref<PopUp_Status_Btn_LvUpTimeHide> lvUpHint;

    void Hide();
    void Btn_AD_Gold();

    void Btn_StatusGrowth0_LvUp_1();
    void Btn_StatusGrowth0_LvUp_10();
    void Btn_StatusGrowth0_LvUp_100();
    void Btn_StatusGrowth1_LvUp_1();
    void Btn_StatusGrowth1_LvUp_10();
    void Btn_StatusGrowth1_LvUp_100();
    void Btn_StatusGrowth2_LvUp_1();
    void Btn_StatusGrowth2_LvUp_10();
    void Btn_StatusGrowth2_LvUp_100();
    void Btn_StatusGrowth3_LvUp_1();
    void Btn_StatusGrowth3_LvUp_10();
    void Btn_StatusGrowth3_LvUp_100();
    void Btn_StatusGrowth4_LvUp_1();
    void Btn_StatusGrowth4_LvUp_10();
    void Btn_StatusGrowth4_LvUp_100();
    void Btn_StatusGrowth5_LvUp_1();
    void Btn_StatusGrowth5_LvUp_10();
    void Btn_StatusGrowth5_LvUp_100();
    void Btn_StatusGrowth6_LvUp_1();
    void Btn_StatusGrowth6_LvUp_10();
    void Btn_StatusGrowth6_LvUp_100();
    // Line 7 is in the data but not sold here: these do nothing.
    void Btn_StatusGrowth7_LvUp_1() {}
    void Btn_StatusGrowth7_LvUp_10() {}
    void Btn_StatusGrowth7_LvUp_100() {}

    void PopUp_StatusGrowth();
    void SetUserGold(double goldValue);
    void UpdateGoldCountText();

    // lvUpCount does not change the refresh (every caller passes 1).
    void SetTextLabelFromUserStatusGrowth(int lvUpCount);
    float GetStatusLvUpGold(int statusIndex, float statusLv);
    // The lack-of-gold marker of the line for a price.
    void SetBtnStatusLvUp(float lvUpGold, int lvUpCount, int statusIndex);
    // The maximum marker of the line.
    void SetBtnStatusLvUpLock(int statusIndex, bool btnOnOff);
    // True when the levels were bought.
    bool SetUserStatusGrowthLvUp(int statusIndex, int lvUpCount);
    void SetBtnStatusLvUp10(int lvUpCount, int statusIndex);
    void SetBtnStatusLvUp100(int lvUpCount, int statusIndex);

    void onEnable() override;
    void onStart() override;

private:
    void LvUp(int line, int count);
    void refreshLine(int line);
    void ShowHint();
    void refreshMany(int line, int count, Texts& prices, Objects& buttons);
};

}  // namespace duvuzev
