#pragma once
// One action item: what using a held charge does to a player. The five kinds are plain
// classes without state; each acts only on the user's character and only logs for any other.

namespace duvuzev {

class Player;

class IActionItem {
public:
    virtual ~IActionItem() = default;
    virtual void Action(Player& player) = 0;
};

}  // namespace duvuzev
