// The templates of "PopUp_Character" and of one cell of its character list.
#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/RecycledList.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/Text.h"
#include "ui/popups/PopUp_Character.h"
#include "ui/popups/PopUp_Character_Lack_TimeHide.h"
#include "ui/popups/PopUp_Character_Scroller.h"
#include "ui/popups/PopUp_Character_Scroller_Item.h"
#include "ui/popups/PopupShells.h"
#include "ui/layout/ScaleToFitParent.h"
#include "ui/popups/PopupViewBuild.h"

namespace duvuzev {

namespace {

using popupview::Sprite;
using popupview::label;
using popupview::sprite;
using popupview::spriteButton;
using Item = PopUp_Character_Scroller_Item;

// Opaque: the menu's labels and buttons under the popup showed through it as ghosts.
constexpr Sprite kPanel{"UI/PopUp_Character/Panel", {0.12f, 0.14f, 0.22f, 1.f}};
constexpr Sprite kGrowth{"UI/PopUp_Character/GrowthLine", {0.18f, 0.21f, 0.32f, 1.f}};
constexpr Sprite kList{"UI/PopUp_Character/List", {0.08f, 0.09f, 0.14f, 1.f}};
constexpr Sprite kGoldIcon{"UI/Icons/Item_ETC_Gold", {0.98f, 0.78f, 0.18f, 1.f}};
constexpr Sprite kDiamondIcon{"UI/Icons/Item_ETC_Diamond", {0.40f, 0.80f, 0.98f, 1.f}};
constexpr Sprite kClose{"UI/Common/Btn_Close", {1.f, 1.f, 1.f, 1.f}};  // drawn by its sprite: a red disk, a white X
constexpr Sprite kAdGold{"UI/PopUp_Character/Btn_AD_Gold", {0.30f, 0.70f, 0.36f, 1.f}};
constexpr Sprite kCell{"UI/PopUp_Character/Cell", {0.20f, 0.23f, 0.34f, 1.f}};
constexpr Sprite kModel{"UI/PopUp_Character/ModelView", {0.10f, 0.11f, 0.16f, 1.f}};
// A deep amber, so that the gold coin on it stands out.
constexpr Sprite kBuyGold{"UI/PopUp_Character/Btn_BuyGold", {0.62f, 0.40f, 0.10f, 1.f}};
constexpr Sprite kBuyDiamond{"UI/PopUp_Character/Btn_BuyDiamond", {0.26f, 0.58f, 0.90f, 1.f}};
// Opaque: it lies over the buy button, whose price showed through.
constexpr Sprite kLack{"UI/Common/Mark_LackOfGold", {0.40f, 0.40f, 0.42f, 1.f}};
constexpr Sprite kAd{"UI/PopUp_Character/Btn_AD", {0.56f, 0.30f, 0.70f, 1.f}};
constexpr Sprite kSelect{"UI/PopUp_Character/Btn_Select", {0.30f, 0.70f, 0.36f, 1.f}};
constexpr Sprite kSelected{"UI/PopUp_Character/Mark_Selected", {0.95f, 0.85f, 0.30f, 1.f}};
constexpr engine::Vec4 kOnPale{0.16f, 0.12f, 0.04f, 1.f};
// White: the painted arrows (a slate bar with a white arrow head) carry their own colours.
constexpr Sprite kArrowLeft{"UI/Common/Btn_ArrowLeft", {1.f, 1.f, 1.f, 1.f}};
constexpr Sprite kArrowRight{"UI/Common/Btn_ArrowRight", {1.f, 1.f, 1.f, 1.f}};
constexpr Sprite kHint{"UI/PopUp_Character/Hint", {0.04f, 0.04f, 0.07f, 1.f}};

constexpr engine::Vec2 kButtonPos{0, -135};
constexpr engine::Vec2 kButtonSize{136, 46};

engine::Button& cellButton(engine::Engine& e, engine::GameObject* cell, const char* name, const Sprite& look,
                           std::string_view term, Item& item, const char* handler, void (Item::*fn)()) {
    engine::Button& b = spriteButton(e, name, cell, kButtonPos, kButtonSize, look);
    if (fn) b.onClick.bind(item, handler, fn);
    if (!term.empty()) label(e, "Text_Label", &b.gameObject(), {0, 0}, {130, 40}, term);
    b.gameObject().setActive(false);
    return b;
}

// A hint above the buttons, hidden until its lack button shows it. It covers the status lines
// whole while it shows: over one of them, that line read through it.
PopUp_Character_Lack_TimeHide& hint(engine::Engine& e, engine::GameObject* cell, const char* name, std::string_view term) {
    engine::Image& h = sprite(e, name, cell, {0, -44}, {146, 80}, kHint, false);
    label(e, "Text_Label", &h.gameObject(), {0, 0}, {140, 36}, term);
    auto& c = h.gameObject().addComponent<PopUp_Character_Lack_TimeHide>();
    h.gameObject().setActive(false);
    return c;
}

}  // namespace

engine::GameObject* PopUp_Character::BuildCell(engine::Engine& e) {
    engine::GameObject* cell = engine::createUiObject(e, "PopUp_Character_Cell", nullptr);
    cell->getComponent<engine::RectTransform>()->setSizeDelta({PopUp_Character_Scroller::kCellSize, 330});
    auto& item = cell->addComponent<Item>();
    sprite(e, "Bg", cell, {0, 0}, {146, 326}, kCell, false);

    engine::Image& model = sprite(e, "UICharacter3D", cell, {0, 80}, {140, 160}, kModel, false);
    item.uiCharacter3D = &model.gameObject().addComponent<engine::ModelView>();
    item.uiCharacter3DImage = &model;
    for (int j = 0; j < Item::kStatusLines; ++j)
        item.textCharacterStatus[static_cast<size_t>(j)] =
            &label(e, fmt::format("Text_Status_{}", j), cell, {0, -20.f - 24.f * j}, {140, 24});

    engine::Button& gold = cellButton(e, cell, "Btn_BuyGold", kBuyGold, {}, item, "OnClickBtnBuyGold", &Item::OnClickBtnBuyGold);
    sprite(e, "Img_Gold", &gold.gameObject(), {-45, 0}, {28, 28}, kGoldIcon, false);
    item.textGoldCount = &label(e, "Text_Price", &gold.gameObject(), {15, 0}, {90, 40});
    engine::Button& diamond =
        cellButton(e, cell, "Btn_BuyDiamond", kBuyDiamond, {}, item, "OnClickBtnBuyDiamond", &Item::OnClickBtnBuyDiamond);
    sprite(e, "Img_Diamond", &diamond.gameObject(), {-45, 0}, {28, 28}, kDiamondIcon, false);
    item.textDiamondCount = &label(e, "Text_Price", &diamond.gameObject(), {15, 0}, {90, 40});

    engine::Button& lackGold = cellButton(e, cell, "Btn_LackOfGold", kLack, "Text_PopUp_Character_LackOfGold", item, "", nullptr);
    engine::Button& lackDiamond =
        cellButton(e, cell, "Btn_LackOfDiamond", kLack, "Text_PopUp_Character_LackOfDiamond", item, "", nullptr);
    // A press of a lack button shows its hint for a second.
    PopUp_Character_Lack_TimeHide& goldHint = hint(e, cell, "Hint_LackOfGold", "Text_PopUp_Character_Hint_LackOfGold");
    PopUp_Character_Lack_TimeHide& diamondHint =
        hint(e, cell, "Hint_LackOfDiamond", "Text_PopUp_Character_Hint_LackOfDiamond");
    lackGold.onClick.bind(goldHint, "Show", &PopUp_Character_Lack_TimeHide::Show);
    lackDiamond.onClick.bind(diamondHint, "Show", &PopUp_Character_Lack_TimeHide::Show);

    engine::Button& ad = cellButton(e, cell, "Btn_BuyAD_Count", kAd, {}, item, "OnClickBtnBuyADCount", &Item::OnClickBtnBuyADCount);
    label(e, "Text_Label", &ad.gameObject(), {-25, 0}, {80, 40}, "Text_PopUp_Character_Btn_AD");
    item.textADCount = &label(e, "Text_ADCount", &ad.gameObject(), {40, 0}, {56, 40});
    engine::Button& selected =
        cellButton(e, cell, "Btn_Selected", kSelected, "Text_PopUp_Character_Selected", item, "OnClickBtnSelected", &Item::OnClickBtnSelected);
    // Dark on the pale yellow mark: white on it could not be read.
    selected.gameObject().find("Text_Label")->getComponent<engine::Text>()->color = kOnPale;
    engine::Button& select =
        cellButton(e, cell, "Btn_Select", kSelect, "Text_PopUp_Character_Btn_Select", item, "OnClickBtnSelect", &Item::OnClickBtnSelect);

    item.btnBuyGold = &gold;
    item.btnBuyDiamond = &diamond;
    item.btnLackOfGold = &lackGold;
    item.btnLackOfDiamond = &lackDiamond;
    item.btnBuyAD_Count = &ad;
    item.btnSelected = &selected;
    item.btnSelect = &select;
    cell->setActive(false);
    return cell;
}

engine::GameObject* PopUp_Character::BuildView(engine::Engine& e) {
    engine::GameObject* root = buildPopupShell(e, kPopupName);
    auto& popup = root->addComponent<PopUp_Character>();
    engine::GameObject* panel = &sprite(e, "Panel", root, {0, 0}, {960, 560}, kPanel).gameObject();
    panel->addComponent<ScaleToFitParent>();  // whole on low and narrow screens
    label(e, "Text_Title", panel, {-340, 245}, {220, 50}, "Text_PopUp_Character_Title");
    sprite(e, "Img_Gold", panel, {-150, 245}, {36, 36}, kGoldIcon, false);
    popup.textGoldCount = &label(e, "textGoldCount", panel, {-70, 245}, {120, 44}, {}, "0");
    sprite(e, "Img_Diamond", panel, {20, 245}, {36, 36}, kDiamondIcon, false);
    popup.textDiamondCount = &label(e, "textDiamondCount", panel, {100, 245}, {120, 44}, {}, "0");
    engine::Button& adGold = spriteButton(e, "Btn_AD_Gold", panel, {270, 245}, {150, 50}, kAdGold);
    adGold.onClick.bind(popup, "OpenPopUpAdGold", &PopUp_Character::OpenPopUpAdGold);
    label(e, "Text_Label", &adGold.gameObject(), {0, 0}, {140, 44}, "Text_MainMenu_Btn_AD_Gold");
    spriteButton(e, "Btn_Close", panel, {440, 245}, {56, 56}, kClose).onClick.bind(popup, "Hide", &PopUp_Character::Hide);

    for (int i = 0; i < kGrowthLines; ++i) {
        engine::GameObject* line =
            &sprite(e, fmt::format("Growth_{}", i), panel, {-390.f + 130.f * i, 180}, {124, 56}, kGrowth, false).gameObject();
        label(e, "Text_Name", line, {0, 12}, {120, 26}, fmt::format("Text_StatusGrowth_Name_{}", i));
        popup.textLabelStatusGrowthVar[static_cast<size_t>(i)] = &label(e, "Text_Var", line, {0, -13}, {120, 26});
    }

    engine::GameObject* listObj = &sprite(e, "CharacterScroller", panel, {0, -70}, {840, 330}, kList).gameObject();
    auto& list = listObj->addComponent<engine::RecycledList>();
    list.direction = engine::ScrollDirection::Horizontal;
    listObj->addComponent<engine::RectMask>();  // the half cell at the edge is cut at the list's side
    auto& scroller = listObj->addComponent<PopUp_Character_Scroller>();
    scroller.characterScroller = &list;
    scroller.cellTemplate = kCellTemplate;
    // The list shows five and a half cells; a drag scrolls it, the arrows beside it move it a
    // cell at a time.
    spriteButton(e, "Btn_ScrollLeft", panel, {-450, -70}, {40, 120}, kArrowLeft)
        .onClick.bind(scroller, "ScrollCells", &PopUp_Character_Scroller::ScrollCells, -1);
    spriteButton(e, "Btn_ScrollRight", panel, {450, -70}, {40, 120}, kArrowRight)
        .onClick.bind(scroller, "ScrollCells", &PopUp_Character_Scroller::ScrollCells, 1);
    return root;
}

}  // namespace duvuzev
