#include "ui/popups/PopUp_Character_Scroller_Item.h"

#include <fmt/format.h>

#include "app/Core.h"
#include "app/CurrencyUtils.h"
#include "app/EtcItemManager.h"
#include "app/GameUtils.h"
#include "app/NumberFormat.h"
#include "app/UserSecureDataManager.h"
#include "masterdata/MSPManager.h"
#include "match/status/StatusManager.h"
#include "online/ads/AdMediationManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ElementRefs.h"
#include "ui/popups/PopUp_Character_Scroller.h"
#include "ui/popups/PopupScreenUtils.h"

namespace duvuzev {

namespace {

void log(std::string_view what) { GameUtils::Log(fmt::format("#Character#{}", what)); }


MSPManager* Store() {
    return Core::Find(&Core::mspManager);
}
StatusManager* Status() {
    return Core::Find(&Core::statusManager);
}

// The plain text of a count or a price: "3", "300", "2.5".
std::string plain(float v) { return numfmt::toText(v); }

}  // namespace

void PopUp_Character_Scroller_Item::RefreshCellView() {
    log("RefreshCellView");
    SetData(data);
}

void PopUp_Character_Scroller_Item::SetData(const PopUp_Character_Scroller_Item_Data& entry) {
    log("SetData");
    data = entry;
    const MSP_Character* row = data.date_MSP_Character.get();
    if (!row || !row->Key) return;  // an empty entry shows nothing
    const std::string key = *row->Key;
    log(fmt::format("SetData: {}", key));
    setStatusLines(*row);
    if (characterKey != key)
        if (engine::ModelView* view = uiCharacter3D.get()) view->showModel(row->ModelKeys.value_or(""));
    hideAllButtons();
    characterKey = key;
    useCount = row->GetType_Var0;
    showButtonsFor(*row);
}

void PopUp_Character_Scroller_Item::setStatusLines(const MSP_Character& row) {
    MSPManager* store = Store();
    StatusManager* status = Status();
    for (size_t j = 0; j < kStatusLines; ++j) {
        engine::Text* line = textCharacterStatus[j].get();
        if (!line) continue;
        line->setText({});
        // The rows are expected to hold three keys and three values; a short row leaves its
        // line empty and says which row it was.
        if (j >= MSPSize(row.StatusType) || j >= MSPSize(row.BaseStatus_Var_0) || !(*row.StatusType)[j]) {
            GameUtils::Error(fmt::format("#Character#SetData: {} has no status {}", row.Key.value_or("?"), j));
            continue;
        }
        const std::string& s = *(*row.StatusType)[j];
        auto type = store ? store->GetDataList_Status_Type(s) : nullptr;
        const std::string t = type ? type->SimpleText_Key.value_or("Text_None") : "Text_None";
        if (t == "Text_None") continue;
        const std::string value = status ? status->GetStatusUIPercentAndInteger(s, (*row.BaseStatus_Var_0)[j]) : "";
        line->setText(GameUtils::LocFormat(t, value));
    }
}

void PopUp_Character_Scroller_Item::hideAllButtons() {
    setShown(btnBuyDiamond, false);
    setShown(btnBuyGold, false);
    setShown(btnLackOfGold, false);
    setShown(btnLackOfDiamond, false);
    setShown(btnBuyAD_Count, false);
    setShown(btnSelect, false);
    setShown(btnSelected, false);
}

void PopUp_Character_Scroller_Item::showButtonsFor(const MSP_Character& row) {
    UserSecureDataManager* user = popupscreen::UserData();
    EtcItemManager* currency = popupscreen::Currency();
    if (!user) return;
    if (user->GetCharacterPossession(characterKey)) {
        const bool selected = user->GetCharacterSelected() == characterKey;
        setShown(btnSelect, !selected);
        setShown(btnSelected, selected);
        return;
    }
    switch (row.GetType) {
        case 1:
            setShown(btnBuyAD_Count, true);
            setText(textADCount, fmt::format("{}/{}", user->GetCharacterAdCount(characterKey), plain(row.GetType_Var0)));
            break;
        case 2: {
            const bool can = currency && currency->UseGoldAvailability(useCount);
            setShown(btnBuyGold, can);
            setShown(btnLackOfGold, !can);
            if (can) setText(textGoldCount, CurrencyUtils::ToCostString(row.GetType_Var0));
            break;
        }
        case 3: {
            const bool can = currency && currency->UseDiamondAvailability(useCount);
            setShown(btnBuyDiamond, can);
            setShown(btnLackOfDiamond, !can);
            if (can) setText(textDiamondCount, plain(row.GetType_Var0));
            break;
        }
        case 4:
            // Granted: owned from this fill on; the next fill shows it as owned.
            user->SetCharacterPossession(characterKey);
            break;
        default:
            break;
    }
}

void PopUp_Character_Scroller_Item::refreshList() {
    if (PopUp_Character_Scroller* list = scroller.get()) list->refreshVisibleCells();
    log("CellRefresh");
}

void PopUp_Character_Scroller_Item::OnClickBtnBuyGold() {
    log("OnClickBtnBuyGold");
    EtcItemManager* currency = popupscreen::Currency();
    UserSecureDataManager* user = popupscreen::UserData();
    // The checked spend tests the balance of this moment, not of the cell's last fill.
    if (!currency || !user || characterKey.empty() || !currency->TrySpendGold(useCount)) {
        log("골드가 부족합니다");
        return;
    }
    user->SetCharacterPossession(characterKey);
    user->SetCharacterSelected(characterKey);
    user->Commit();  // a purchase reaches storage at once, not at the next pause
    log("골드로 캐릭터 구매 성공");
    refreshList();
}

void PopUp_Character_Scroller_Item::OnClickBtnBuyDiamond() {
    log("OnClickBtnBuyDiamond");
    EtcItemManager* currency = popupscreen::Currency();
    UserSecureDataManager* user = popupscreen::UserData();
    if (!currency || !user || characterKey.empty() || !currency->TrySpendDiamond(useCount)) {
        log("다이아가 부족합니다");
        return;
    }
    user->SetCharacterPossession(characterKey);
    user->SetCharacterSelected(characterKey);
    user->Commit();  // a purchase reaches storage at once, not at the next pause
    log("다이아로 캐릭터 구매 성공");
    refreshList();
}

void PopUp_Character_Scroller_Item::OnClickBtnBuyADCount() {
    log("OnClickBtnBuyADCount");
    AdMediationManager* ads = Core::Find(&Core::adMediationManager);
    if (!ads || characterKey.empty()) return;
    // The reward comes at least a frame later; by then this recycled cell may show another
    // character, so the reward is for the key and the list of this press.
    std::string key = characterKey;
    engine::Ref<PopUp_Character_Scroller> list = scroller;
    ads->ShowRewardedAd(
        [key, list] {
            UserSecureDataManager* user = popupscreen::UserData();
            if (!user) return;
            user->AddCharacterAdCount(key);
            const int32_t count = user->GetCharacterAdCount(key);
            MSPManager* store = Store();
            auto row = store ? store->GetDataList_MSP_Character(key) : nullptr;
            if (row && row->GetType_Var0 <= static_cast<float>(count)) {
                user->SetCharacterPossession(key);
                user->SetCharacterSelected(key);
            }
            // Each watched ad pays toward the character: kept at once, like a purchase.
            user->Commit();
            if (PopUp_Character_Scroller* l = list.get()) l->refreshVisibleCells();
            log("CellRefresh");
        },
        AdMediationManager::kAdKeyCharacter, "none");
}

void PopUp_Character_Scroller_Item::OnClickBtnSelected() { log("OnClickBtnSelected"); }

void PopUp_Character_Scroller_Item::OnClickBtnSelect() {
    UserSecureDataManager* user = popupscreen::UserData();
    if (!user || characterKey.empty()) return;
    // Only an owned character can be selected (the button shows only for one).
    if (!user->GetCharacterPossession(characterKey)) return;
    user->SetCharacterSelected(characterKey);
    log("OnClickBtnSelect");
    refreshList();
}

}  // namespace duvuzev
