#include "ui/mainmenu/MainMenuScene.h"

#include <fmt/format.h>
#include <memory>

#include "app/Core.h"
#include "app/EtcItemManager.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "ui/popups/PopupViewBuild.h"
#include "platform/ui/UiBuild.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/mainmenu/MenuCharacterView.h"
#include "ui/mainmenu/MenuCurrencyScreens.h"
#include "ui/mainmenu/NickNameInput.h"
#include "ui/mainmenu/UI_MainMenu.h"
#include "ui/mainmenu/UI_MainMenuStatus.h"

namespace duvuzev {

namespace {

using popupview::Sprite;
using popupview::label;
using popupview::pin;
using popupview::sprite;
using popupview::spriteButton;
using V2 = engine::Vec2;

constexpr Sprite kBackground{"UI/MainMenu/BG", {0.16f, 0.22f, 0.34f, 1.f}};
constexpr Sprite kBar{"UI/MainMenu/TopBar", {0.08f, 0.10f, 0.16f, 0.85f}};
constexpr Sprite kGoldIcon{"UI/Icons/Item_ETC_Gold", {0.98f, 0.78f, 0.18f, 1.f}};
constexpr Sprite kDiamondIcon{"UI/Icons/Item_ETC_Diamond", {0.36f, 0.82f, 0.98f, 1.f}};
constexpr Sprite kPlay{"UI/MainMenu/Btn_GameStart", {0.30f, 0.78f, 0.32f, 1.f}};
constexpr Sprite kMenuButton{"UI/MainMenu/Btn_Menu", {0.26f, 0.40f, 0.66f, 1.f}};
constexpr Sprite kSmallButton{"UI/MainMenu/Btn_Small", {0.34f, 0.36f, 0.44f, 1.f}};
// White: the painted settings button (a cog) carries its own colours.
constexpr Sprite kOption{"UI/MainMenu/Btn_Option", {1.f, 1.f, 1.f, 1.f}};
constexpr Sprite kField{"UI/MainMenu/InputField", {0.94f, 0.94f, 0.96f, 1.f}};
constexpr Sprite kPanel{"UI/MainMenu/StatusPanel", {0.10f, 0.12f, 0.20f, 0.80f}};
// A deep amber, as the character list's gold buy button, so that the gold coin on it shows.
constexpr Sprite kLvUp{"UI/MainMenu/Btn_LvUp", {0.62f, 0.40f, 0.10f, 1.f}};
// Opaque, as the max-level mark: each lies over the level-up button, whose price showed
// through it.
constexpr Sprite kLackOfGold{"UI/Common/Mark_LackOfGold", {0.40f, 0.40f, 0.42f, 1.f}};
constexpr Sprite kMaxLv{"UI/Common/Mark_MaxLv", {0.56f, 0.30f, 0.70f, 1.f}};
constexpr Sprite kWidget{"UI/MainMenu/Crosspromotion", {0.f, 0.f, 0.f, 0.f}};

engine::CanvasScalerSettings menuCanvas() {
    return {engine::CanvasScaleMode::ScaleWithScreenSize, 1.f, {1024.f, 600.f}, 0.5f};
}

// Every element keeps to the edge or corner it belongs to, inside the safe area, so that the
// menu is whole from 4:3 to beyond 2:1: the bar along the top, the menu column at the left
// edge, the status panel along the bottom and the play button in the lower-right corner.
constexpr float kEdge = 16.f;

void buildTopBar(engine::Engine& e, engine::GameObject* parent, UI_MainMenu& view) {
    engine::GameObject* bar = &sprite(e, "TopBar", parent, {0, 0}, {0, 60}, kBar, false).gameObject();
    auto* barRect = bar->getComponent<engine::RectTransform>();
    barRect->setAnchors({0.f, 1.f}, {1.f, 1.f});
    barRect->setPivot({0.5f, 1.f});
    pin(sprite(e, "Img_Gold", bar, {}, {40, 40}, kGoldIcon, false).gameObject(), popupview::kLeft, {kEdge, 0});
    view.textGoldCount = &label(e, "Text_GoldCount", bar, {}, {130, 44}, {}, "0");
    pin(view.textGoldCount->gameObject(), popupview::kLeft, {kEdge + 44.f, 0});
    engine::Button& diamond = spriteButton(e, "Btn_Diamond", bar, {}, {170, 48}, kSmallButton);
    pin(diamond.gameObject(), popupview::kLeft, {kEdge + 184.f, 0});
    diamond.onClick.bind(view, "Btn_Diamond", &UI_MainMenu::Btn_Diamond);
    sprite(e, "Img_Diamond", &diamond.gameObject(), {-60, 0}, {36, 36}, kDiamondIcon, false);
    view.textDiamondCount = &label(e, "Text_DiamondCount", &diamond.gameObject(), {20, 0}, {110, 44}, {}, "0");
    engine::Button& option = spriteButton(e, "Btn_Option", bar, {}, {48, 48}, kOption);
    pin(option.gameObject(), popupview::kRight, {-kEdge, 0});
    option.onClick.bind(view, "Btn_Option", &UI_MainMenu::Btn_Option);
}

void buildNickName(engine::Engine& e, engine::GameObject* parent, UI_MainMenu& view) {
    engine::GameObject* holder = popupview::element(e, "NickName", parent, {}, {300, 48});
    pin(*holder, popupview::kTop, {120, -6});
    auto& nick = holder->addComponent<NickNameInput>();
    engine::Image& fieldLook = sprite(e, "InputField_NickName", holder, {0, 0}, {300, 44}, kField);
    auto& field = fieldLook.gameObject().addComponent<engine::InputField>();
    field.setCharacterLimit(NickNameInput::kCharacterLimit);
    nick.nickNameInputField = &field;
    view.nickNameInput = &nick;
}

void buildButtons(engine::Engine& e, engine::GameObject* parent, UI_MainMenu& view) {
    engine::Button& play = spriteButton(e, "Btn_GameStart", parent, {}, {220, 96}, kPlay);
    pin(play.gameObject(), popupview::kBottomRight, {-kEdge, kEdge});
    play.onClick.bind(view, "Click_GameStart", &UI_MainMenu::Click_GameStart);
    label(e, "Text_Label", &play.gameObject(), {0, 0}, {200, 76}, "Text_MainMenu_Btn_GameStart");

    struct Entry {
        const char* name;
        const char* term;
        void (UI_MainMenu::*handler)();
        const char* handlerName;
    };
    const Entry entries[] = {
        {"Btn_Status", "Text_MainMenu_Btn_Status", &UI_MainMenu::Btn_Status, "Btn_Status"},
        {"Btn_Character", "Text_MainMenu_Btn_Character", &UI_MainMenu::Btn_Character, "Btn_Character"},
        {"Btn_Shop", "Text_MainMenu_Btn_Shop", &UI_MainMenu::Btn_Shop, "Btn_Shop"},
        {"Btn_TimeGold", "Text_MainMenu_Btn_TimeGold", &UI_MainMenu::Btn_TimeGold, "Btn_TimeGold"},
        {"Btn_AD_Gold", "Text_MainMenu_Btn_AD_Gold", &UI_MainMenu::Btn_AD_Gold, "Btn_AD_Gold"},
    };
    // Centred on the left edge's middle, clear of the top bar on the lowest screens.
    float y = 144;
    for (const Entry& entry : entries) {
        engine::Button& b = spriteButton(e, entry.name, parent, {}, {140, 60}, kMenuButton);
        pin(b.gameObject(), popupview::kLeft, {kEdge, y});
        b.onClick.bind(view, entry.handlerName, entry.handler);
        label(e, "Text_Label", &b.gameObject(), {0, 0}, {130, 52}, entry.term);
        y -= 72;
    }
}

// The user's character in the open middle: right of the menu column, above the status panel
// and below the nickname field on every shape from 4:3 to beyond 2:1.
void buildCharacterView(engine::Engine& e, engine::GameObject* parent) {
    engine::GameObject* holder = popupview::element(e, "UICharacter3D", parent, {40, 40}, {260, 300});
    auto& view = holder->addComponent<MenuCharacterView>();
    view.modelView = &holder->addComponent<engine::ModelView>();
}

void buildStatusPanel(engine::Engine& e, engine::GameObject* parent, UI_MainMenuStatus& panel) {
    // Along the bottom, right of the menu column; on a 4:3 screen (905 canvas units wide) it
    // still ends left of the play button, so the panel never takes its presses.
    engine::GameObject* box = &sprite(e, "Panel", parent, {}, {480, 150}, kPanel, false).gameObject();
    pin(*box, popupview::kBottomLeft, {kEdge + 150.f, 12.f});
    void (UI_MainMenuStatus::*handlers[])() = {&UI_MainMenuStatus::Btn_StatusGrowth0_LvUp_1,
                                              &UI_MainMenuStatus::Btn_StatusGrowth1_LvUp_1,
                                              &UI_MainMenuStatus::Btn_StatusGrowth2_LvUp_1};
    for (int i = 0; i < UI_MainMenuStatus::kLines; ++i) {
        engine::GameObject* line = popupview::element(e, fmt::format("Line_{}", i), box, {-160.f + 160.f * i, 0}, {155, 140});
        label(e, "Text_Name", line, {0, 52}, {160, 28}, fmt::format("Text_StatusGrowth_Name_{}", i));
        panel.textStatusGrowthLV[i] = &label(e, "Text_LV", line, {0, 22}, {160, 28});
        engine::Button& up = spriteButton(e, "Btn_LvUp_1", line, {0, -32}, {140, 60}, kLvUp);
        up.onClick.bind(panel, fmt::format("Btn_StatusGrowth{}_LvUp_1", i), handlers[i]);
        sprite(e, "Img_Gold", &up.gameObject(), {-50, 0}, {28, 28}, kGoldIcon, false);
        panel.textStatusGrowthGold1[i] = &label(e, "Text_Gold1", &up.gameObject(), {15, 0}, {100, 40});
        panel.btnLvUp1[i] = &up.gameObject();
        // The markers lie over the button and take its presses while shown.
        engine::Image& lack = sprite(e, "Btn_LackOfGold", line, {0, -32}, {140, 60}, kLackOfGold);
        label(e, "Text_Label", &lack.gameObject(), {0, 0}, {140, 56}, "Text_PopUp_Status_LackOfGold");
        lack.gameObject().setActive(false);
        panel.btnLackOfGold[i] = &lack.gameObject();
        engine::Image& max = sprite(e, "Btn_MaxLv", line, {0, -32}, {140, 60}, kMaxLv);
        label(e, "Text_Label", &max.gameObject(), {0, 0}, {140, 56}, "Text_PopUp_Status_MaxLv");
        max.gameObject().setActive(false);
        panel.btnMaxLv[i] = &max.gameObject();
    }
}

}  // namespace

engine::GameObject* buildMainMenu(engine::Engine& e) {
    engine::GameObject* root = engine::createCanvas(e, MainMenu::kObjectName, nullptr, menuCanvas(), kMainMenuSortingOrder);
    auto& menu = root->addComponent<MainMenu>();
    engine::GameObject* bg = engine::createStretchedUiObject(e, "BG", root);
    auto& bgImage = bg->addComponent<engine::Image>();
    bgImage.setSpriteId(std::string(kBackground.id));
    bgImage.color = kBackground.color;

    engine::GameObject* viewObj = engine::createStretchedUiObject(e, "UI_MainMenu", root);
    viewObj->addComponent<engine::SafeArea>();
    auto& view = viewObj->addComponent<UI_MainMenu>();
    buildTopBar(e, viewObj, view);
    buildNickName(e, viewObj, view);
    buildButtons(e, viewObj, view);
    buildCharacterView(e, viewObj);

    engine::GameObject* panelObj = engine::createStretchedUiObject(e, "UI_MainMenuStatus", root);
    panelObj->addComponent<engine::SafeArea>();
    auto& panel = panelObj->addComponent<UI_MainMenuStatus>();
    buildStatusPanel(e, panelObj, panel);

    menu.uiMainMenu = &view;
    menu.uiMainMenuStatus = &panel;
    engine::GameObject* place = &sprite(e, "Crosspromotion", viewObj, {}, {140, 140}, kWidget, false).gameObject();
    pin(*place, popupview::kRight, {-kEdge, 60});
    // The widget comes from the cross-promotion module, by its template's name, when that module
    // is part of the game; it fills its place.
    engine::GameObject* widget = nullptr;
    if (e.resources().hasTemplate(kCrosspromotionWidgetTemplate))
        widget = e.instantiate(kCrosspromotionWidgetTemplate, place);
    menu.crosspromotion = widget ? widget : place;
    return root;
}

CoreExtension mainMenuCoreExtension() {
    return {.name = "main menu", .build = [](engine::Engine&, engine::GameObject&, Core& core) {
                if (core.etcItemManager) core.etcItemManager->SetScreens(std::make_unique<MenuCurrencyScreens>());
            }};
}

void registerMainMenu(engine::Engine& e) {
    CoreExtensions::Add(mainMenuCoreExtension());
    e.scenes().add(MainMenu::kSceneName, [](engine::Engine& en) { buildMainMenu(en); });
}

}  // namespace duvuzev
