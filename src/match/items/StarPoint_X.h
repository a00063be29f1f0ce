#pragma once
// A star point: the user's star count + 1 (with its sound and the HUD counter); a bot that
// takes it only shows the pick-up effect. Vanishes outside the safe circle.
//
// Lifetime: a component of the pooled pick-up template "StarPoint_0".

#include "app/GameDefine.h"
#include "match/flow/MatchPools.h"
#include "platform/core/Component.h"
#include "platform/core/Timers.h"

namespace duvuzev {

class StarPoint_X : public engine::Component {
public:
    static constexpr const char* kPool = MatchPools::kStarPoint;

    GameDefine::StarPointType starPointType = GameDefine::StarPointType::StarPoint_0;
    int addPoint = 1;  // the count grows by exactly 1 whatever this holds

    void onEnable() override;
    void onDisable() override { vanish_.dispose(); }
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Subscription vanish_;
};

}  // namespace duvuzev
