#pragma once
// The popup resource "PopUpPools/PopUp_Status": the popup shell with PopUp_Status at its root.
//
//   PopUp_Status (shell: shade, UIPopUpVisible; PopUp_Status)
//     Panel: Text_Title, Img_Gold, textGoldCount, Btn_AD_Gold, Btn_Close, Hint_LvUp
//       Line_0 ... Line_6: Text_Name, Text_Var, Text_LV, Text_Loc,
//         Btn_LvUp_1 (Text_Gold1), Btn_LvUp_10 (Text_Gold10), Btn_LvUp_100 (Text_Gold100),
//         Btn_LackOfGold (over the one-level button), Btn_MaxLv (over all three)

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace duvuzev {

engine::GameObject* buildPopUpStatus(engine::Engine& engine);

}  // namespace duvuzev
