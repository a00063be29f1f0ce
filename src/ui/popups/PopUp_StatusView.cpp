/*
 * Builds the object tree of the status popup and connects it to PopUp_Status in both directions:
 * the popup's references are filled with the new texts, buttons and markers, and the buttons are
 * bound to its handlers. buildPopUpStatus makes the shell, the header row and the hint, and calls
 * buildLine once per growth line. Prices, levels and values are left out here; PopUp_Status writes
 * them when it refreshes.
 */
#include "ui/popups/PopUp_StatusView.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/layout/ScaleToFitParent.h"
#include "ui/popups/PopupViewBuild.h"
#include "ui/popups/PopUp_Status.h"
#include "ui/popups/PopUp_Status_Btn_LvUpTimeHide.h"
#include "ui/popups/PopupShells.h"

namespace duvuzev {

namespace {

using popupview::Sprite;
using popupview::label;
using popupview::sprite;
using popupview::spriteButton;
using Handler = void (PopUp_Status::*)();

// Opaque: the menu's labels and buttons under the popup showed through it as ghosts.
constexpr Sprite kPanel{"UI/PopUp_Status/Panel", {0.12f, 0.14f, 0.22f, 1.f}};
constexpr Sprite kLine{"UI/PopUp_Status/Line", {0.18f, 0.21f, 0.32f, 1.f}};
constexpr Sprite kGoldIcon{"UI/Icons/Item_ETC_Gold", {0.98f, 0.78f, 0.18f, 1.f}};
constexpr Sprite kClose{"UI/Common/Btn_Close", {1.f, 1.f, 1.f, 1.f}};  // drawn by its sprite: a red disk, a white X
constexpr Sprite kAdGold{"UI/PopUp_Status/Btn_AD_Gold", {0.30f, 0.70f, 0.36f, 1.f}};
constexpr Sprite kLvUp1{"UI/PopUp_Status/Btn_LvUp_1", {0.86f, 0.56f, 0.16f, 1.f}};
constexpr Sprite kLvUp10{"UI/PopUp_Status/Btn_LvUp_10", {0.90f, 0.46f, 0.14f, 1.f}};
constexpr Sprite kLvUp100{"UI/PopUp_Status/Btn_LvUp_100", {0.92f, 0.34f, 0.12f, 1.f}};
// Opaque marks: each lies over its level-up button, whose price showed through.
constexpr Sprite kLackOfGold{"UI/Common/Mark_LackOfGold", {0.40f, 0.40f, 0.42f, 1.f}};
constexpr Sprite kMaxLv{"UI/Common/Mark_MaxLv", {0.56f, 0.30f, 0.70f, 1.f}};
// The only look here that is not opaque, with an alpha of 0.6.
constexpr Sprite kHint{"UI/PopUp_Status/Hint", {0.f, 0.f, 0.f, 0.6f}};

// Indexed by line, then by offer in the order 1, 10, 100, which must stay that of counts in
// buildLine. Raising kLines without adding rows still compiles and leaves null handlers in the new
// rows.
constexpr Handler kHandlers[PopUp_Status::kLines][3] = {
    {&PopUp_Status::Btn_StatusGrowth0_LvUp_1, &PopUp_Status::Btn_StatusGrowth0_LvUp_10, &PopUp_Status::Btn_StatusGrowth0_LvUp_100},
    {&PopUp_Status::Btn_StatusGrowth1_LvUp_1, &PopUp_Status::Btn_StatusGrowth1_LvUp_10, &PopUp_Status::Btn_StatusGrowth1_LvUp_100},
    {&PopUp_Status::Btn_StatusGrowth2_LvUp_1, &PopUp_Status::Btn_StatusGrowth2_LvUp_10, &PopUp_Status::Btn_StatusGrowth2_LvUp_100},
    {&PopUp_Status::Btn_StatusGrowth3_LvUp_1, &PopUp_Status::Btn_StatusGrowth3_LvUp_10, &PopUp_Status::Btn_StatusGrowth3_LvUp_100},
    {&PopUp_Status::Btn_StatusGrowth4_LvUp_1, &PopUp_Status::Btn_StatusGrowth4_LvUp_10, &PopUp_Status::Btn_StatusGrowth4_LvUp_100},
    {&PopUp_Status::Btn_StatusGrowth5_LvUp_1, &PopUp_Status::Btn_StatusGrowth5_LvUp_10, &PopUp_Status::Btn_StatusGrowth5_LvUp_100},
    {&PopUp_Status::Btn_StatusGrowth6_LvUp_1, &PopUp_Status::Btn_StatusGrowth6_LvUp_10, &PopUp_Status::Btn_StatusGrowth6_LvUp_100},
};

// i must be within 0 to kLines - 1: it indexes the popup's vectors and kHandlers, neither of which
// checks it.
void buildLine(engine::Engine& e, engine::GameObject* panel, PopUp_Status& popup, int i) {
    engine::GameObject* line = &sprite(e, fmt::format("Line_{}", i), panel, {0.f, 170.f - 58.f * i}, {860, 52}, kLine, false)
                                    .gameObject();
    label(e, "Text_Name", line, {-360, 0}, {130, 44}, fmt::format("Text_StatusGrowth_Name_{}", i));
    popup.textLabelStatusGrowthVar[i] = &label(e, "Text_Var", line, {-255, 0}, {80, 44});
    popup.textLabelStatusGrowthLV[i] = &label(e, "Text_LV", line, {-175, 0}, {80, 44});
    popup.textLabelStatusGrowthLoc[i] = &label(e, "Text_Loc", line, {-35, 0}, {200, 44});

    // These arrays and the columns of kHandlers run in parallel: index k stands for the same offer
    // in each, so an offer has to be added or moved in all of them together.
    const char* names[] = {"Btn_LvUp_1", "Btn_LvUp_10", "Btn_LvUp_100"};
    const char* priceNames[] = {"Text_Gold1", "Text_Gold10", "Text_Gold100"};
    const int counts[] = {1, 10, 100};
    const Sprite looks[] = {kLvUp1, kLvUp10, kLvUp100};
    // Pointers to the popup's own vectors, so that the loop fills the popup; copies would be lost
    // at the end of this function.
    PopUp_Status::Texts* prices[] = {&popup.textLabelStatusGrowthGold1, &popup.textLabelStatusGrowthGold10,
                                     &popup.textLabelStatusGrowthGold100};
    PopUp_Status::Objects* buttons[] = {&popup.btnLvUp1, &popup.btnLvUp10, &popup.btnLvUp100};
    for (int k = 0; k < 3; ++k) {
        // The three buttons lie at x 130, 240 and 350, a step of 110 for a width of 104.
        engine::Button& b = spriteButton(e, names[k], line, {130.f + 110.f * k, 0}, {104, 46}, looks[k]);
        // The name is put together to match the bound method: i = 2 and k = 1 give
        // "Btn_StatusGrowth2_LvUp_10", which is kHandlers[2][1].
        b.onClick.bind(popup, fmt::format("Btn_StatusGrowth{}_LvUp_{}", i, counts[k]), kHandlers[i][k]);
        label(e, "Text_Count", &b.gameObject(), {0, 12}, {100, 20}, {}, fmt::format("+{}", counts[k]));
        (*prices[k])[i] = &label(e, priceNames[k], &b.gameObject(), {0, -10}, {100, 24});
        (*buttons[k])[i] = &b.gameObject();
    }
    // The markers lie over the buttons and take their presses while shown.
    engine::Image& lack = sprite(e, "Btn_LackOfGold", line, {130, 0}, {104, 46}, kLackOfGold);
    label(e, "Text_Label", &lack.gameObject(), {0, 0}, {100, 40}, "Text_PopUp_Status_LackOfGold");
    // Hidden until a refresh finds that the gold does not cover the next level.
    lack.gameObject().setActive(false);
    popup.btnLackOfGold[i] = &lack.gameObject();
    // One marker spans all three buttons: its width of 324 is two steps of 110 plus one button of
    // 104, set at the middle button's x. The lack-of-gold marker has the place and size of the
    // first button only, because the other two are hidden when they cannot be bought.
    engine::Image& max = sprite(e, "Btn_MaxLv", line, {240, 0}, {324, 46}, kMaxLv);
    label(e, "Text_Label", &max.gameObject(), {0, 0}, {300, 40}, "Text_PopUp_Status_MaxLv");
    max.gameObject().setActive(false);
    popup.btnMaxLv[i] = &max.gameObject();
}

}  // namespace

engine::GameObject* buildPopUpStatus(engine::Engine& e) {
    engine::GameObject* root = buildPopupShell(e, PopUp_Status::kPopupName);
    auto& popup = root->addComponent<PopUp_Status>();
    engine::GameObject* panel = &sprite(e, "Panel", root, {0, 0}, {900, 560}, kPanel).gameObject();
    panel->addComponent<ScaleToFitParent>();  // whole on low and narrow screens
    label(e, "Text_Title", panel, {-300, 245}, {260, 50}, "Text_PopUp_Status_Title");
    sprite(e, "Img_Gold", panel, {-20, 245}, {36, 36}, kGoldIcon, false);
    // The object's name matters as well as the reference, since the currency manager finds this
    // text by it; renaming it would cut that link.
    popup.textGoldCount = &label(e, "textGoldCount", panel, {70, 245}, {130, 44}, {}, "0");
    spriteButton(e, "Btn_AD_Gold", panel, {260, 245}, {150, 50}, kAdGold)
        .onClick.bind(popup, "Btn_AD_Gold", &PopUp_Status::Btn_AD_Gold);
    // The button is looked up by name because the chained bind above keeps no reference to it, so
    // both strings must stay equal.
    label(e, "Text_Label", panel->find("Btn_AD_Gold"), {0, 0}, {140, 44}, "Text_MainMenu_Btn_AD_Gold");
    spriteButton(e, "Btn_Close", panel, {410, 245}, {56, 56}, kClose).onClick.bind(popup, "Hide", &PopUp_Status::Hide);
    // The popup's vectors already have kLines elements from their initialisers, so buildLine can
    // assign by index.
    for (int i = 0; i < PopUp_Status::kLines; ++i) buildLine(e, panel, popup, i);
    engine::Image& hint = sprite(e, "Hint_LvUp", panel, {0, -245}, {600, 40}, kHint, false);
    label(e, "Text_Label", &hint.gameObject(), {0, 0}, {580, 36}, "Text_PopUp_Status_Hint_LvUp");
    // ShowHint does nothing until this reference is set.
    popup.lvUpHint = &hint.gameObject().addComponent<PopUp_Status_Btn_LvUpTimeHide>();
    return root;
}

}  // namespace duvuzev
