#pragma once
// A healing kit: heals whoever takes it, user or bot (the heal is capped by the status rule,
// so a kit taken at full health is still used up). Vanishes outside the safe circle.
//
// Lifetime: a component of the pooled pick-up template "HealingKit_0".

#include "app/GameDefine.h"
#include "match/flow/MatchPools.h"
#include "platform/core/Component.h"
#include "platform/core/Timers.h"

namespace duvuzev {

class HealingKit_X : public engine::Component {
public:
    static constexpr const char* kPool = MatchPools::kHealingKit;

    GameDefine::HealingKitType healingKitType = GameDefine::HealingKitType::HealingKit_0;

    void onEnable() override;
    void onDisable() override { vanish_.dispose(); }
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Subscription vanish_;
};

}  // namespace duvuzev
