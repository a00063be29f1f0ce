#pragma once
// The rule that both growth screens sell levels by (the "PopUp_Status" popup and the main
// menu's status panel), so that a button shows exactly when its purchase would go through.
//
// The price of level k of line i is GameUtils.Calculate_NeedCost(k, the row's four gold
// variables); n levels from level L cost the sum of levels L + 1 ... L + n, added up as a
// float. A purchase goes through only when the gold covers that sum and L + n stays within the
// row's MaxLV; it stores the new level first and then spends the gold, so the counters that
// the spend redraws already see the new level.

#include <memory>

namespace duvuzev {

struct MSP_Status_Growth;

namespace growthshop {

inline constexpr int kPopupLines = 7;  // lines 0 ... 6 in the popup
inline constexpr int kPanelLines = 3;  // lines 0 ... 2 on the main menu

// The row "Status_Growth_<i>"; nullptr (with a fault line) when the master data lacks it.
std::shared_ptr<const MSP_Status_Growth> Row(int line);
// The stored level of the line (0 when absent).
int Level(int line);
float Cost(const MSP_Status_Growth& row, float level);
// Levels from + 1 ... from + count.
float PriceOf(const MSP_Status_Growth& row, int from, int count);

struct Offer {
    bool valid = false;  // false when the row is missing: nothing can be priced or bought
    int level = 0;       // the stored level
    int count = 0;
    float price = 0.f;
    bool capped = false;      // level + count would pass MaxLV
    bool affordable = false;  // the gold covers the price
    bool CanBuy() const { return valid && !capped && affordable; }
};
Offer OfferFor(int line, int count);

// True when the levels were bought.
bool Buy(int line, int count);

}  // namespace growthshop
}  // namespace duvuzev
