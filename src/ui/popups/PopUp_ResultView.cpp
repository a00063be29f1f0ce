// The template of "PopUp_Result": the star bar with its counter, the gold counter, a skip
// control over the whole popup with its hint, and the buttons that "ButtonsOn" reveals in the
// hint's stead.
#include "platform/core/Engine.h"
#include "platform/fx/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "ui/popups/PopUp_Result.h"
#include "ui/popups/PopupShells.h"
#include "ui/layout/ScaleToFitParent.h"
#include "ui/popups/PopupViewBuild.h"

namespace duvuzev {

namespace {

using popupview::Sprite;
using popupview::label;
using popupview::sprite;
using popupview::spriteButton;

constexpr Sprite kSkip{"UI/Common/Transparent", {0.f, 0.f, 0.f, 0.f}};
// Opaque: the menu's labels and buttons under the popup showed through it as ghosts.
constexpr Sprite kPanel{"UI/PopUp_Result/Panel", {0.12f, 0.14f, 0.22f, 1.f}};
constexpr Sprite kStarIcon{"UI/Icons/StarPoint", {0.98f, 0.90f, 0.30f, 1.f}};
constexpr Sprite kGoldIcon{"UI/Icons/Item_ETC_Gold", {0.98f, 0.78f, 0.18f, 1.f}};
constexpr Sprite kBarTrack{"UI/PopUp_Result/StarBar_Track", {0.08f, 0.09f, 0.14f, 1.f}};
constexpr Sprite kBarHandle{"UI/PopUp_Result/StarBar_Fill", {0.98f, 0.85f, 0.25f, 1.f}};
constexpr Sprite kAd{"UI/PopUp_Result/Btn_AD_DoubleGold", {0.56f, 0.30f, 0.70f, 1.f}};
constexpr Sprite kMenu{"UI/PopUp_Result/Btn_MainMenu", {0.30f, 0.70f, 0.36f, 1.f}};

}  // namespace

engine::GameObject* PopUp_Result::BuildView(engine::Engine& e) {
    engine::GameObject* root = buildPopupShell(e, kPopupName);
    auto& popup = root->addComponent<PopUp_Result>();
    auto& animator = root->addComponent<engine::Animator>();
    animator.addParameter(kButtonsOn, engine::AnimatorParameterKind::Bool);
    popup.animatorPopUpResult = &animator;

    // A press anywhere that no button takes skips the counting.
    engine::GameObject* skip = engine::createStretchedUiObject(e, "Btn_Skip", root);
    skip->addComponent<engine::Image>().color = kSkip.color;
    skip->addComponent<engine::Button>().onClick.bind(popup, "FinishTweenerStarPointCounter",
                                                      &PopUp_Result::FinishTweenerStarPointCounter);

    engine::GameObject* panel = &sprite(e, "Panel", root, {0, 0}, {700, 460}, kPanel, false).gameObject();
    panel->addComponent<ScaleToFitParent>();  // whole on low and narrow screens
    label(e, "Text_Title", panel, {0, 190}, {400, 56}, "Text_PopUp_Result_Title");

    label(e, "Text_StarLabel", panel, {-230, 100}, {180, 44}, "Text_PopUp_Result_StarPoint");
    sprite(e, "Img_Star", panel, {-110, 100}, {40, 40}, kStarIcon, false);
    popup.textStarPointCount = &label(e, "Text_StarPointCount", panel, {-30, 100}, {120, 44}, {}, "0");
    engine::GameObject* track = popupview::element(e, "Scrollbar_StarPoint", panel, {0, 40}, {560, 30});
    auto& bar = track->addComponent<engine::Scrollbar>();
    bar.interactable = false;  // the bar only shows the count
    sprite(e, "Track", track, {0, 0}, {560, 30}, kBarTrack, false);
    // The fill grows with the count from the left.
    engine::Image& handle = sprite(e, "Handle", track, {0, 0}, {0, 0}, kBarHandle, false);
    bar.setHandleRect(handle.gameObject().getComponent<engine::RectTransform>());
    bar.setSize(0.f);
    popup.scrollbarStarPointCount = &bar;

    label(e, "Text_GoldLabel", panel, {-230, -30}, {180, 44}, "Text_PopUp_Result_Gold");
    sprite(e, "Img_Gold", panel, {-110, -30}, {40, 40}, kGoldIcon, false);
    popup.textGoldCount = &label(e, "Text_GoldCount", panel, {-30, -30}, {120, 44}, {}, "0");
    popup.skipHint = &label(e, "Text_Skip", panel, {0, -90}, {400, 30}, "Text_PopUp_Result_Skip").gameObject();

    engine::GameObject* buttons = popupview::element(e, "Buttons", panel, {0, -170}, {700, 90});
    engine::Button& ad = spriteButton(e, "Btn_AdGetDoubleGold", buttons, {-150, 0}, {240, 76}, kAd);
    ad.onClick.bind(popup, "Click_AdGetDoubleGold", &PopUp_Result::Click_AdGetDoubleGold);
    label(e, "Text_Label", &ad.gameObject(), {0, 0}, {230, 70}, "Text_PopUp_Result_Btn_AdDoubleGold");
    engine::Button& menu = spriteButton(e, "Btn_MainMenu", buttons, {150, 0}, {240, 76}, kMenu);
    menu.onClick.bind(popup, "Click_MainMenu", &PopUp_Result::Click_MainMenu);
    label(e, "Text_Label", &menu.gameObject(), {0, 0}, {230, 70}, "Text_PopUp_Result_Btn_MainMenu");
    buttons->setActive(false);
    popup.buttons = buttons;
    return root;
}

}  // namespace duvuzev
