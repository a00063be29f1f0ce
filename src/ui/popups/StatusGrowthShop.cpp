/*
 * Prices and sells growth levels. OfferFor collects the stored level, the row, the summed price
 * and the two limits into an Offer; Buy builds a new Offer itself and acts only if CanBuy holds,
 * so a screen that draws from OfferFor follows the same rule. Nothing is kept here between calls:
 * levels and gold are read from their managers each time.
 */
#include "ui/popups/StatusGrowthShop.h"

#include <exception>
#include <fmt/format.h>

#include "app/Core.h"
#include "app/EtcItemManager.h"
#include "app/GameUtils.h"
#include "app/UserSecureDataManager.h"
#include "masterdata/MSPManager.h"
#include "masterdata/MSP_Status_Growth.h"
#include "platform/core/Engine.h"
#include "ui/popups/PopupScreenUtils.h"

namespace duvuzev::growthshop {

// A lookup that throws and one that returns nothing both end as nullptr with a fault line; a
// missing MSPManager gives nullptr without one.
std::shared_ptr<const MSP_Status_Growth> Row(int line) {
    MSPManager* msp = Core::Find(&Core::mspManager);
    if (!msp) return nullptr;
    const std::string key = fmt::format("Status_Growth_{}", line);
    std::shared_ptr<const MSP_Status_Growth> row;
    try {
        row = msp->GetDataList_Status_Growth(key);
    } catch (const std::exception& e) {
        engine::log().fault("StatusGrowthShop / Row", fmt::format("{}: {}", key, e.what()));
        return nullptr;
    }
    if (!row) engine::log().fault("StatusGrowthShop / Row", fmt::format("no growth row \"{}\"", key));
    return row;
}

int Level(int line) {
    UserSecureDataManager* store = popupscreen::UserData();
    return store ? static_cast<int>(store->GetStatusGrowthLevel(line, 0)) : 0;
}

float Cost(const MSP_Status_Growth& row, float level) {
    return GameUtils::Calculate_NeedCost(level, row.LVUpUseGold_Var_0, row.LVUpUseGold_Var_1, row.LVUpUseGold_Var_2,
                                         row.LVUpUseGold_Var_3);
}

float PriceOf(const MSP_Status_Growth& row, int from, int count) {
    float sum = 0.f;
    // Starts at from + 1 because the level already held is paid for: from 4 with count 3 adds the
    // costs of levels 5, 6 and 7.
    for (int k = 1; k <= count; ++k) sum += Cost(row, static_cast<float>(from + k));
    return sum;
}

Offer OfferFor(int line, int count) {
    Offer o;
    o.count = count;
    o.level = Level(line);
    if (count <= 0) return o;  // nothing to sell: no price, no purchase
    auto row = Row(line);
    if (!row) return o;
    o.valid = true;
    o.price = PriceOf(*row, o.level, count);
    // Compared in 64 bits: a level near the int limit must not wrap below MaxLV.
    o.capped = static_cast<int64_t>(o.level) + count > row->MaxLV;
    EtcItemManager* currency = popupscreen::Currency();
    o.affordable = currency && currency->UseGoldAvailability(o.price);
    return o;
}

bool Buy(int line, int count) {
    Offer o = OfferFor(line, count);
    if (!o.CanBuy()) {
        GameUtils::Log(fmt::format("StatusGrowthShop / Buy / refused / line={} / count={} / level={} / capped={} / "
                                   "affordable={}",
                                   line, count, o.level, o.capped, o.affordable));
        return false;
    }
    UserSecureDataManager* store = popupscreen::UserData();
    EtcItemManager* currency = popupscreen::Currency();
    // Level reads 0 without a store, so an offer can look fine even then; this stops the sale
    // before gold is spent on a level that cannot be saved.
    if (!store || !currency) return false;
    // The sum stays within MaxLV here, because a capped offer was refused above.
    store->SetStatusGrowthLevel(line, o.level + count);
    currency->IncreaseOrDecreaseGold(-o.price);
    store->Commit();  // a purchase reaches storage at once, not at the next pause
    return true;
}

}  // namespace duvuzev::growthshop
