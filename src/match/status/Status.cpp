/*
 * Builds one character's status values and derives the combat and movement figures from them. Init
 * runs the loading steps in a fixed sequence: defaults overwrite the fields, growth lines and
 * character bonuses then add to them, and current HP is filled last from the finished maximum. The
 * Final methods store nothing; each recomputes from the fields and passes its result through
 * ApplyBotFactor, which changes it only for a bot with a profile. Damage is worked out by static
 * functions from figures the caller supplies, while AddHP changes the stored current HP.
 */
#include "match/status/Status.h"

#include <stdexcept>

#include "app/GameUtils.h"
#include "app/UserSecureDataManager.h"
#include "match/bot/Player_AIBot.h"
#include "match/flow/MatchData.h"
#include "match/player/Player.h"

namespace duvuzev {

namespace {
// The 24 fields with a default row, in field order (Status_Type_DashSpeed has none).
struct DefaultField {
    const char* key;
    // A pointer to member: the tables name a field once and this->*field reaches it in whichever
    // Status is being filled.
    float Status::*field;
};
const DefaultField kDefaults[] = {
    {"Status_Type_ATK", &Status::Status_Type_ATK},
    {"Status_Type_DEF", &Status::Status_Type_DEF},
    {"Status_Type_HP", &Status::Status_Type_HP},
    {"Status_Type_MoveSpeed", &Status::Status_Type_MoveSpeed},
    {"Status_Type_ComboATK_Rate", &Status::Status_Type_ComboATK_Rate},
    {"Status_Type_HPRecovery_Rate", &Status::Status_Type_HPRecovery_Rate},
    {"Status_Type_BattleGetGold_Rate", &Status::Status_Type_BattleGetGold_Rate},
    {"Status_Type_OfflineRewardGold_Min", &Status::Status_Type_OfflineRewardGold_Min},
    {"Status_Type_ATK_Rate", &Status::Status_Type_ATK_Rate},
    {"Status_Type_DEF_Rate", &Status::Status_Type_DEF_Rate},
    {"Status_Type_HP_Rate", &Status::Status_Type_HP_Rate},
    {"Status_Type_DashDuration", &Status::Status_Type_DashDuration},
    {"Status_Type_DashSpeed_Rate", &Status::Status_Type_DashSpeed_Rate},
    {"Status_Type_DashChargeTime", &Status::Status_Type_DashChargeTime},
    {"Status_Type_AttackDelay", &Status::Status_Type_AttackDelay},
    {"Status_Type_WeaponCount", &Status::Status_Type_WeaponCount},
    {"Status_Type_WeaponCountMax", &Status::Status_Type_WeaponCountMax},
    {"Status_Type_WeaponAttackDistance", &Status::Status_Type_WeaponAttackDistance},
    {"Status_Type_WeaponFlightSpeed", &Status::Status_Type_WeaponFlightSpeed},
    {"Status_Type_WeaponRecoverySpeed", &Status::Status_Type_WeaponRecoverySpeed},
    {"Status_Type_Current_HP", &Status::Status_Type_Current_HP},
    {"Status_Type_Current_HP_Rate", &Status::Status_Type_Current_HP_Rate},
    {"Status_Type_Push", &Status::Status_Type_Push},
    {"Status_Type_Push_Resist", &Status::Status_Type_Push_Resist},
};

// The six fields a character bonus may raise, in the order the keys are compared.
const DefaultField kBonusFields[] = {
    {"Status_Type_ATK_Rate", &Status::Status_Type_ATK_Rate},
    {"Status_Type_DashSpeed", &Status::Status_Type_DashSpeed},
    {"Status_Type_HP_Rate", &Status::Status_Type_HP_Rate},
    {"Status_Type_WeaponAttackDistance", &Status::Status_Type_WeaponAttackDistance},
    {"Status_Type_DEF_Rate", &Status::Status_Type_DEF_Rate},
    {"Status_Type_WeaponCountMax", &Status::Status_Type_WeaponCountMax},
};
}  // namespace

// Keys are stored in enum order, so position i here, GrowthLevel(i) and GrowthTarget(i) all speak
// of the same growth line.
Status::Status() {
    for (int i = 0; i < GameDefine::kStatusGrowthCount; ++i)
        statusGrowthKey.emplace_back(GameDefine::Name(static_cast<GameDefine::StatusGrowth>(i)));
}

void Status::Init(Player& _player) {
    // Set before the other steps: the character row is found through this reference, and FinalHP
    // needs it to tell a bot from the user.
    player = &_player;
    LoadDefaultValues();
    LoadStatusGrowthLevel();
    CalculateStatusGrowth();
    SetStatusToCharacterPower();
    // Must stay last. FinalHP depends on the HP growth and the HP rate bonus, and the default
    // loaded for this field is overwritten here.
    Status_Type_Current_HP = FinalHP();
}

void Status::LoadDefaultValues() {
    // Plain assignment, not addition, wipes what an earlier set-up of the same object added.
    for (const DefaultField& d : kDefaults) this->*d.field = MatchData::Row<MSP_Status_Type>(d.key)->DefaultStatus;
    Status_Type_DashSpeed = dashSpeedTemplateValue;
}

void Status::LoadStatusGrowthLevel() {
    UserSecureDataManager& user = MatchData::UserData();
    for (int i = 0; i < GameDefine::kStatusGrowthCount; ++i)
        GrowthLevel(i) = user.GetStatusGrowthLevel(static_cast<GameDefine::StatusGrowth>(i), 0);
}

// Adds on top of the current values, so it must follow both loads and run once per set-up; a
// second run would add every line again. A default of 100 with a line worth 20 becomes 120.
void Status::CalculateStatusGrowth() {
    for (int i = 0; i < GameDefine::kStatusGrowthCount; ++i)
        GrowthTarget(i) += GetStatusGrowthLevelCalculationStatus(i, GrowthLevel(i));
}

// Linear in the level: a base of 10 and 2 per level give 20 at level 5. Level 0 still yields the
// base. An index outside the key list throws from at().
float Status::GetStatusGrowthLevelCalculationStatus(int growthIndex, int lv) {
    auto row = MatchData::Row<MSP_Status_Growth>(statusGrowthKey.at(static_cast<size_t>(growthIndex)));
    return row->BaseStatus_Var_0 + row->LVUpStatus_Var_0 * static_cast<float>(lv);
}

// Adds the bonuses of the character's row; without a player it leaves the values as they are. Like
// the growth step it accumulates, so it relies on LoadDefaultValues having run before it.
void Status::SetStatusToCharacterPower() {
    Player* p = player.get();
    if (!p) return;
    auto row = MatchData::Row<MSP_Character>(p->characterKey);
    // Walked together by position; lists of different lengths are reported and walked only
    // as far as both go, rather than read past the end.
    size_t n = std::min(MSPSize(row->StatusType), MSPSize(row->BaseStatus_Var_0));
    if (MSPSize(row->StatusType) != MSPSize(row->BaseStatus_Var_0))
        GameUtils::Error("Status / SetStatusToCharacterPower / " + p->characterKey +
                         ": StatusType and BaseStatus_Var_0 differ in length");
    for (size_t k = 0; k < n; ++k) {
        const MSPText& key = (*row->StatusType)[k];
        // A missing key is passed on as an empty view, which matches no bonus field and is
        // therefore reported by AddStatus.
        AddStatus(key ? std::string_view(*key) : std::string_view(), (*row->BaseStatus_Var_0)[k]);
    }
}

// Raises the one field whose key matches and stops there. Only the keys in kBonusFields are
// accepted; another status key, even one with a default row, is reported and its value is not
// applied.
void Status::AddStatus(std::string_view key, float value) {
    for (const DefaultField& b : kBonusFields)
        if (key == b.key) {
            this->*b.field += value;
            return;
        }
    // The key "0" is accepted as no bonus: its value is dropped without a report.
    if (key == "0") return;
    GameUtils::Error("없는 스테이터스!! 추가해야 함!!");
}

bool Status::IsBot() const {
    const Player* p = player.get();
    return p && p->playerType == GameDefine::PlayerType::AI;
}

// With a profile value of 1.5 and a power rate of 0.8, a bot's 100 becomes 150 and then 120.
float Status::ApplyBotFactor(float v, float profileValue) const {
    if (!IsBot()) return v;
    const Player* p = player.get();
    Player_AIBot* bot = p->playerAIBot.get();
    // A bot without a drawn profile fights with neutral factors.
    if (!bot || !bot->aiTypeData) return v;
    float r = v * profileValue;
    r = r * bot->aiPowerRate;
    return r;
}

namespace {
// Lets callers read a profile field before ApplyBotFactor has decided whether to use it. Whenever
// the neutral row is returned, ApplyBotFactor hands back its input unchanged, so the row's
// contents never reach a result.
const MSP_AI_Type& profileOf(const Status& s) {
    static const MSP_AI_Type kNeutral{};
    const Player* p = s.player.get();
    if (!p || !p->playerAIBot || !p->playerAIBot->aiTypeData) return kNeutral;
    return *p->playerAIBot->aiTypeData;
}
}  // namespace

// Rates are fractions added to one: an attack of 100 with a rate of 0.2 gives 120 before the bot
// factor.
float Status::FinalATK() const {
    float v = Status_Type_ATK * (1.f + Status_Type_ATK_Rate);
    return ApplyBotFactor(v, profileOf(*this).AI_FinalATK);
}

// Starts from FinalATK, which already carries a bot's factors, so the power rate enters a bot's
// combo value twice. For the user, 120 with a combo rate of 0.5 gives 180.
float Status::FinalATK_Combo() const {
    float v = FinalATK() * (1.f + Status_Type_ComboATK_Rate);
    return ApplyBotFactor(v, profileOf(*this).AI_FinalATK_Combo);
}

float Status::FinalDEF() const {
    float v = Status_Type_DEF * (1.f + Status_Type_DEF_Rate);
    return ApplyBotFactor(v, profileOf(*this).AI_FinalDEF);
}

float Status::FinalHP() const {
    float v = Status_Type_HP * (1.f + Status_Type_HP_Rate);
    return ApplyBotFactor(v, profileOf(*this).AI_FinalHP);
}

// Returns the amount to heal and does not touch current HP; AddHP is what applies an amount.
float Status::FinalHP_Recovery(float RecoveryKit_Value) const {
    float v = RecoveryKit_Value * (1.f + Status_Type_HPRecovery_Rate);
    return ApplyBotFactor(v, profileOf(*this).AI_FinalHP_Recovery);
}

float Status::FinalMoveSpeed() const { return ApplyBotFactor(Status_Type_MoveSpeed, profileOf(*this).AI_FinalMoveSpeed); }

// The flat dash bonus is added after the bot factor, so it is not scaled. The move speed inside
// the product has already been through that factor once.
float Status::FinalDashSpeed() const {
    float v = FinalMoveSpeed() * Status_Type_DashSpeed_Rate;
    return ApplyBotFactor(v, profileOf(*this).AI_FinalDashSpeed) + Status_Type_DashSpeed;
}

// Never negative, so a strong defence cannot heal: 120 against 80 deals 40, 50 against 80 deals 0.
// With isPassDEF the full 50 goes through.
float Status::BT_Damage(float A_FinalATK, float D_FinalDEF, bool isPassDEF) {
    float d = isPassDEF ? A_FinalATK : A_FinalATK - D_FinalDEF;
    return d < 0.f ? 0.f : d;
}

float Status::BT_Damage_Combo(float A_FinalATK_Combo, float D_FinalDEF, bool isPassDEF) {
    return BT_Damage(A_FinalATK_Combo, D_FinalDEF, isPassDEF);
}

// Capped above at the maximum computed now, so 90 plus 30 with a maximum of 100 ends at 100. There
// is no lower bound here: a negative amount can take the value below zero.
void Status::AddHP(float energy) {
    Status_Type_Current_HP += energy;
    float max = FinalHP();
    if (Status_Type_Current_HP > max) Status_Type_Current_HP = max;
}

int& Status::GrowthLevel(int i) {
    int* levels[] = {&Status_Growth_0_Level, &Status_Growth_1_Level, &Status_Growth_2_Level, &Status_Growth_3_Level,
                     &Status_Growth_4_Level, &Status_Growth_5_Level, &Status_Growth_6_Level, &Status_Growth_7_Level};
    // Checked before the array is indexed; the array must hold one entry per growth line, in enum
    // order.
    if (i < 0 || i >= GameDefine::kStatusGrowthCount) throw std::out_of_range("Status / growth line out of range");
    return *levels[i];
}

float& Status::GrowthTarget(int i) {
    float* targets[] = {&Status_Type_ATK,
                        &Status_Type_DEF,
                        &Status_Type_HP,
                        &Status_Type_MoveSpeed,
                        &Status_Type_ComboATK_Rate,
                        &Status_Type_HPRecovery_Rate,
                        &Status_Type_BattleGetGold_Rate,
                        &Status_Type_OfflineRewardGold_Min};
    if (i < 0 || i >= GameDefine::kStatusGrowthCount) throw std::out_of_range("Status / growth line out of range");
    return *targets[i];
}

}  // namespace duvuzev
