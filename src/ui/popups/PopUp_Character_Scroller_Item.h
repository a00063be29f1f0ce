#pragma once
// One cell of the character list: the character's model, three base-status lines and the one
// button that fits its state: select (owned), the selected mark, buy with gold or diamonds,
// the lack-of-currency button, or the ad button with the ads watched so far.
//
// A fill (SetData) reflects the balances of that moment; the buy handlers spend only through
// the currency manager's checked spend, so a press never spends what the balance no longer
// holds. The ad button remembers the character it was pressed for: the reward arrives later,
// when this recycled cell may show another character.
//
// Lifetime: a copy of the cell template under the list's container, kept by the list. The list
// that handed it out (its scroller) is observed, not owned.

#include <array>
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CellView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/Text.h"
#include "ui/popups/PopUp_Character_Scroller_Item_Data.h"

namespace duvuzev {

class PopUp_Character_Scroller;

class PopUp_Character_Scroller_Item : public engine::CellView {
public:
    static constexpr int kStatusLines = 3;

    std::array<engine::Ref<engine::Text>, kStatusLines> textCharacterStatus;
    engine::Ref<engine::ModelView> uiCharacter3D;
    engine::Ref<engine::Image> uiCharacter3DImage;  // the model view's image; nothing reads it
    engine::Ref<engine::Button> btnBuyGold;
    engine::Ref<engine::Button> btnBuyDiamond;
    engine::Ref<engine::Button> btnLackOfGold;
    engine::Ref<engine::Button> btnLackOfDiamond;
    engine::Ref<engine::Button> btnBuyAD_Count;
    engine::Ref<engine::Button> btnSelected;
    engine::Ref<engine::Button> btnSelect;
    engine::Ref<engine::Text> textGoldCount;
    engine::Ref<engine::Text> textDiamondCount;
    engine::Ref<engine::Text> textADCount;
    std::string characterKey;
    float useCount = 0.f;
    PopUp_Character_Scroller_Item_Data data;

    // Set by the list when it hands the cell out: the cells it refreshes after a change.
    engine::Ref<PopUp_Character_Scroller> scroller;

    void SetData(const PopUp_Character_Scroller_Item_Data& entry);
    void refreshCellView() override { RefreshCellView(); }
    void RefreshCellView();

    void OnClickBtnBuyGold();
    void OnClickBtnBuyDiamond();
    void OnClickBtnBuyADCount();
    void OnClickBtnSelected();
    void OnClickBtnSelect();

private:
    void setStatusLines(const MSP_Character& row);
    void hideAllButtons();
    void showButtonsFor(const MSP_Character& row);
    void refreshList();
};

}  // namespace duvuzev
