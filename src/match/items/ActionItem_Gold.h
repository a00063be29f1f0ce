#pragma once
// Gold: a whole number of gold in the row's range [GetItem_ETC_Count[0], GetItem_ETC_Count[1]),
// added straight to the match's gold (the gold rate status does not apply); a range whose upper
// bound is not above the lower one gives the lower bound.

#include "match/items/IActionItem.h"

namespace duvuzev {

class ActionItem_Gold : public IActionItem {
public:
    void Action(Player& player) override;
};

}  // namespace duvuzev
