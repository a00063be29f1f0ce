#pragma once
// Giant form Gorvash: the transformation effect, the form's size and model for its duration.

#include "match/items/IActionItem.h"

namespace duvuzev {

class ActionItem_Gorvash : public IActionItem {
public:
    void Action(Player& player) override;
};

}  // namespace duvuzev
