/*
 * Carries balance changes from the currency manager to whatever screen can show them. The main
 * menu is reached through MainMenu::Instance and the popups through the popup manager, both looked
 * up afresh on each call, so nothing is cached here. A call whose target screen is absent does
 * nothing, or answers false.
 */
#include "ui/mainmenu/MenuCurrencyScreens.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/mainmenu/UI_MainMenu.h"
#include "ui/mainmenu/UI_MainMenuStatus.h"
#include "ui/popups/PopUp_GetItem.h"
#include "ui/popups/PopupScreenUtils.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {

namespace {

// Depth-first search that tests the root before its children. Among duplicate names the first one
// in child order wins, so a counter name should occur once per popup; null means no match.
engine::GameObject* findNamed(engine::GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (engine::GameObject* child : root.children())
        if (engine::GameObject* hit = findNamed(*child, name)) return hit;
    return nullptr;
}

}  // namespace

bool MenuCurrencyScreens::MainMenuShown() {
    MainMenu* menu = MainMenu::Instance();
    return menu && menu->uiMainMenu;
}

void MenuCurrencyScreens::SetMainMenuGold(double gold) {
    MainMenu* menu = MainMenu::Instance();
    if (!menu) return;
    if (UI_MainMenu* view = menu->uiMainMenu.get()) view->SetGoldCountText(gold);
    // A new gold balance can change which growth lines are affordable, so the status panel is
    // recomputed with the counter. Diamonds price nothing there, hence no such step in the diamond
    // setter.
    if (UI_MainMenuStatus* panel = menu->uiMainMenuStatus.get()) panel->DefaultSetting();
}

void MenuCurrencyScreens::SetMainMenuDiamond(double diamond) {
    MainMenu* menu = MainMenu::Instance();
    if (!menu) return;
    if (UI_MainMenu* view = menu->uiMainMenu.get()) view->SetDiamondCountText(diamond);
}

bool MenuCurrencyScreens::PopupInView(std::string_view popup) {
    UIPopUpManager* popups = popupscreen::Popups();
    return popups && popups->CheckIsView(popup);
}

void MenuCurrencyScreens::SetPopupCounter(std::string_view popup, std::string_view counter, const std::string& text) {
    UIPopUpManager* popups = popupscreen::Popups();
    engine::Component* root = popups ? popups->Get<engine::Component>(popup) : nullptr;
    if (!root) return;
    engine::GameObject* obj = findNamed(root->gameObject(), counter);
    if (engine::Text* t = obj ? obj->getComponent<engine::Text>() : nullptr) t->setText(text);
}

void MenuCurrencyScreens::ShowGetItem(std::string_view iconResource, float itemCount) {
    if (UIPopUpManager* popups = popupscreen::Popups()) PopUp_GetItem::ShowReward(*popups, iconResource, itemCount);
}

}  // namespace duvuzev
