#pragma once
// The bot brain of one character. This holds the set-up draws that the rest of the match
// reads (bot type, profile row and power rate: the status set-up scales a bot's final values
// by them) and the start/stop of the brain at match start and reset.
//
// The decision graph, the path following and the damage reaction are the brain's own work;
// Start_AI, Stop_AI and AttackOrRunAway are the operations the match calls for it.
//
// Lifetime: a component of the pooled character template, beside its Player.

#include <memory>

#include "app/GameDefine.h"
#include "masterdata/MSP_AI_Type.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class Player;

class Player_AIBot : public engine::Component {
public:
    engine::Ref<Player> player;
    GameDefine::AIType aiType = GameDefine::AIType::None;
    std::shared_ptr<const MSP_AI_Type> aiTypeData;
    float aiPowerRate = 1;
    int decisionAttack = 0;
    int decisionFindItem = 0;
    int decisionIdle = 0;
    int decisionMove = 0;

    // The set-up draws: type, profile, power (a missing row throws, naming its key).
    void Init();
    void SetRandomAIType();
    void SetRandomAITypeData();
    void SetRandomAIPower();

    // Match start: the brain begins; reset: it stops and the bot stands still.
    void Start_AI();
    void Stop_AI();
    // The reaction to damage (other is null for zone and fire damage).
    void AttackOrRunAway(Player* other);

    bool running() const { return running_; }

private:
    bool running_ = false;
};

}  // namespace duvuzev
