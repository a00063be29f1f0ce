#pragma once
// Giant form Drakmor: the transformation effect, the form's size and model for its duration.

#include "match/items/IActionItem.h"

namespace duvuzev {

class ActionItem_Drakmor : public IActionItem {
public:
    void Action(Player& player) override;
};

}  // namespace duvuzev
