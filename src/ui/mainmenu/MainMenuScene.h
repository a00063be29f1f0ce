#pragma once
// The scene "MainMenu" as an interface tree, and the registration of the menu module at the
// game's composition root.
//
//   MainMenu (canvas, MainMenu)
//     UI_MainMenu (UI_MainMenu)
//       TopBar: Img_Gold, Text_GoldCount, Btn_Diamond (Img_Diamond, Text_DiamondCount), Btn_Option
//       NickName (NickNameInput) / InputField_NickName
//       Btn_GameStart, Btn_Status, Btn_Character, Btn_Shop, Btn_TimeGold, Btn_AD_Gold
//     UI_MainMenuStatus (UI_MainMenuStatus)
//       Line_0 ... Line_2: Text_LV, Btn_LvUp_1 (Text_Gold1), Btn_LackOfGold, Btn_MaxLv
//     Crosspromotion (the cross-promotion widget's place; a copy of the template
//       "UI/Crosspromotion" inside it when that template is registered)
//
// The menu canvas sorts below the popup canvas, so a shown popup covers the menu and takes
// every press aimed at it.

#include "app/CoreExtensions.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace duvuzev {

inline constexpr int kMainMenuSortingOrder = 0;
inline constexpr const char* kCrosspromotionWidgetTemplate = "UI/Crosspromotion";

engine::GameObject* buildMainMenu(engine::Engine& engine);

// The menu's core extension: the currency manager's screens are the menu's and the popups'.
CoreExtension mainMenuCoreExtension();
// The extension and the scene "MainMenu"; once per engine, before the core is built.
void registerMainMenu(engine::Engine& engine);

}  // namespace duvuzev
