#pragma once
// The character popup "PopUp_Character": the list of every character (PopUp_Character_Scroller)
// with buying, ad unlocks and selection, above it the gold and diamond counters and the seven
// growth values. Closing it sets the user player waiting behind the menu up again with the
// selected character.
//
// While it is shown the currency manager also writes its counters (the objects named
// "textGoldCount" and "textDiamondCount").

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace duvuzev {

class PopUp_Character : public engine::Component {
public:
    static constexpr const char* kPopupName = "PopUp_Character";
    static constexpr const char* kCellTemplate = "PopUpPools/PopUp_Character_Cell";
    static constexpr int kGrowthLines = 7;

    engine::Ref<engine::Text> textDiamondCount;
    engine::Ref<engine::Text> textGoldCount;
    std::vector<engine::Ref<engine::Text>> textLabelStatusGrowthVar = std::vector<engine::Ref<engine::Text>>(kGrowthLines);
    int currentStatusIndex = 0;

    void Hide();
    void OpenPopUpAdGold();

    void onEnable() override;

    // The templates of the popup and of one list cell.
    static engine::GameObject* BuildView(engine::Engine& e);
    static engine::GameObject* BuildCell(engine::Engine& e);
};

}  // namespace duvuzev
