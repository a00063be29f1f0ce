#pragma once
// Dash: the user's character dashes.

#include "match/items/IActionItem.h"

namespace duvuzev {

class ActionItem_Dash : public IActionItem {
public:
    void Action(Player& player) override;
};

}  // namespace duvuzev
