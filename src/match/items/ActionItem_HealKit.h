#pragma once
// Heal: the same heal as a healing kit, with its sound and effect.

#include "match/items/IActionItem.h"

namespace duvuzev {

class ActionItem_HealKit : public IActionItem {
public:
    void Action(Player& player) override;
};

}  // namespace duvuzev
