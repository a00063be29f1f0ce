#pragma once
// A random box: the user who takes it spins the action-item roulette; a bot only shows the
// pick-up effect. Vanishes outside the safe circle.
//
// Lifetime: a component of the pooled pick-up template "RandomBox_0".

#include "app/GameDefine.h"
#include "match/flow/MatchPools.h"
#include "platform/core/Component.h"
#include "platform/core/Timers.h"

namespace duvuzev {

class RandomBox_X : public engine::Component {
public:
    static constexpr const char* kPool = MatchPools::kRandomBox;

    // The box's kind (the field bears this name); nothing reads it or addPoint.
    GameDefine::RandomBoxType starPointType = GameDefine::RandomBoxType::RandomBox_0;
    int addPoint = 1;

    void onEnable() override;
    void onDisable() override { vanish_.dispose(); }
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Subscription vanish_;
};

}  // namespace duvuzev
