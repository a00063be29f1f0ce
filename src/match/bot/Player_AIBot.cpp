#include "match/bot/Player_AIBot.h"

#include <string>
#include <vector>

#include "match/flow/MatchData.h"
#include "match/player/Player.h"
#include "platform/core/Engine.h"

namespace duvuzev {

void Player_AIBot::Init() {
    decisionMove = decisionFindItem = decisionIdle = decisionAttack = 0;
    SetRandomAIType();
    SetRandomAITypeData();
    SetRandomAIPower();
}

void Player_AIBot::SetRandomAIType() {
    auto row = MatchData::GameBase("Game_Base_AI_Type_Rate");
    int w0 = MatchData::At(row->Var_list_int_0, 0, row->Key, "Var_list_int_0");
    int w1 = MatchData::At(row->Var_list_int_0, 1, row->Key, "Var_list_int_0");
    int w2 = MatchData::At(row->Var_list_int_0, 2, row->Key, "Var_list_int_0");
    int sum = w0 + w1 + w2;
    int r = sum > 0 ? engine::random().range(0, sum) : 0;
    if (r < w0) aiType = GameDefine::AIType::Attacker;
    else if (r < w0 + w1) aiType = GameDefine::AIType::Defender;
    else if (r < sum) aiType = GameDefine::AIType::Collector;
}

void Player_AIBot::SetRandomAITypeData() {
    std::string_view name = GameDefine::Name(aiType);
    std::vector<std::shared_ptr<const MSP_AI_Type>> found;
    for (const auto& entry : *MatchData::Store().GetDataList_AI_Type()) {
        const auto& rec = entry.second;
        if (rec && rec->Key && !name.empty() && rec->Key->find(name) != std::string::npos) found.push_back(rec);
    }
    // No profile of that type: the bot keeps neutral factors rather than reading nothing.
    if (found.empty()) {
        aiTypeData.reset();
        return;
    }
    aiTypeData = found[static_cast<size_t>(engine::random().range(0, static_cast<int>(found.size())))];
}

void Player_AIBot::SetRandomAIPower() {
    auto row = MatchData::GameBase("Game_Base_AI_Power_Rate");
    float lo = MatchData::At(row->Var_list_float_0, 0, row->Key, "Var_list_float_0");
    float hi = MatchData::At(row->Var_list_float_0, 1, row->Key, "Var_list_float_0");
    aiPowerRate = engine::random().range(lo, hi);
}

void Player_AIBot::Start_AI() { running_ = true; }

void Player_AIBot::Stop_AI() {
    running_ = false;
    if (Player* p = player.get()) {
        p->MoveStop();
        p->PlayAnim_SetMoving(false);
    }
}

void Player_AIBot::AttackOrRunAway(Player* /*other*/) {}

}  // namespace duvuzev
