#pragma once
// A fire patch: hurts every character standing in its trigger area, each tick a share of the
// character's final HP, defence ignored, no attacker credited. Only while the match is in
// Play; a missing, dead or inactive character is passed over. A character is held at most
// once; one that leaves (or whose collider goes away, which raises exit) leaves the list.
//
// Lifetime: a component of the pooled patch template; its repeating timer ends with the patch.

#include <memory>
#include <vector>

#include "masterdata/MSP_Game_Base.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Timers.h"

namespace duvuzev {

class Player;

class CheckShowFireEffect : public engine::Component {
public:
    static constexpr const char* kRowKey = "Game_Base_FireObjectDamage_FreeForAll";

    engine::ObjectRef child;
    engine::Subscription timer;
    std::vector<engine::Ref<Player>> addDamagePlayerList;
    std::shared_ptr<const MSP_Game_Base> dbData;
    float checkTime = 1;

    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void Tick();
    void Remove(Player* p);
    // Tick's copy of the list (a burn may take a player out of it), kept: a tick allocates nothing.
    std::vector<engine::Ref<Player>> tickList_;
};

}  // namespace duvuzev
