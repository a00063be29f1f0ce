#pragma once
// A gem on the map: taken by any living character that runs into it (its gem count of that
// kind + 1, score, gold, the pick-up effect; the user also hears it). Its gold and score are
// read from the gem row each time it is spawned. It vanishes when the safe circle leaves it out.
//
// Lifetime: a component of a pooled pick-up template ("Gem_0" ... "Gem_5").

#include "app/GameDefine.h"
#include "match/flow/MatchPools.h"
#include "platform/core/Component.h"
#include "platform/core/Timers.h"

namespace duvuzev {

class Gem_X : public engine::Component {
public:
    static constexpr const char* kPool = MatchPools::kGem;

    GameDefine::GemType gemType = GameDefine::GemType::Gem_0;
    double addGold = 0;
    int addExp = 0;

    void onEnable() override;
    void onDisable() override { vanish_.dispose(); }
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Subscription vanish_;
};

}  // namespace duvuzev
