#pragma once
// The status panel on the main menu: growth lines 0 to 2, each with its next level, the price
// of that level and a button that buys it. It refreshes when the menu is enabled, after each
// of its purchases, and whenever the gold changes (the currency manager calls DefaultSetting).
//
// A line's maximum marker shows when one more level would pass the row's MaxLV, its
// lack-of-gold marker when the gold does not cover the price (and the line is not at its
// maximum): the same test that a purchase passes (StatusGrowthShop), so a marker covers its
// button exactly when a press would be refused.

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace duvuzev {

class UI_MainMenuStatus : public engine::Component {
public:
    static constexpr int kLines = 3;

    std::vector<engine::Ref<engine::Text>> textStatusGrowthLV = std::vector<engine::Ref<engine::Text>>(kLines);
    std::vector<engine::Ref<engine::Text>> textStatusGrowthGold1 = std::vector<engine::Ref<engine::Text>>(kLines);
    std::vector<engine::ObjectRef> btnLvUp1 = std::vector<engine::ObjectRef>(kLines);  // no operation uses it
    std::vector<engine::ObjectRef> btnLackOfGold = std::vector<engine::ObjectRef>(kLines);
    std::vector<engine::ObjectRef> btnMaxLv = std::vector<engine::ObjectRef>(kLines);
    int currentStatusIndex = 0;
    std::vector<int> currentStatusLv = std::vector<int>(kLines, 0);

    void DefaultSetting();

    void Btn_StatusGrowth0_LvUp_1();
    void Btn_StatusGrowth1_LvUp_1();
    void Btn_StatusGrowth2_LvUp_1();

    float GetStatusLvUpGold(int statusIndex, float statusLv);
    // True when the level was bought.
    bool SetUserStatusGrowthLvUp(int statusIndex, int lvUpCount);

    void onEnable() override;

private:
    void buyOne(int line, const char* handler);
};

}  // namespace duvuzev
