/*
 * Checks the numbers behind a character: base values with growth and character bonuses, the final
 * values derived from them, damage, healing and the texts of the menu. Characters are made
 * straight from the template, and Init builds their status from the user data, so levels and the
 * selected character must be set before that. Final values are computed when asked for, which lets
 * a test change a bot's profile or power rate and read the result at once. Many comparisons are
 * exact, so the order of float operations is part of what is checked.
 */
#include <gtest/gtest.h>

#include "match/MatchFixture.h"
#include "app/StaticSet.h"
#include "match/bot/Player_AIBot.h"
#include "match/status/StatusManager.h"

namespace duvuzev {
namespace {

class StatusTest : public testing::MatchTest {
protected:
    void SetUp() override { loadMatch(); }

    // A character copied from the template, active (as if spawned), set up as `type`.
    Player& character(GameDefine::PlayerType type) {
        engine::GameObject* obj = engine().instantiate("Player");
        Player* p = obj->getComponent<Player>();
        p->Init(type);
        return *p;
    }
    // A profile whose every factor is `f`.
    static std::shared_ptr<const MSP_AI_Type> profile(float f) {
        // A fresh row, so fields outside this chain keep their defaults.
        auto r = std::make_shared<MSP_AI_Type>();
        r->AI_FinalATK = r->AI_FinalDEF = r->AI_FinalHP = r->AI_FinalATK_Combo = r->AI_FinalHP_Recovery =
            r->AI_FinalMoveSpeed = r->AI_FinalDashSpeed = f;
        return r;
    }
};

TEST_F(StatusTest, BotValuesCarryProfileAndPowerRateInFloatLeftToRight) {
    userData().SetStatusGrowthLevel(0, 7);
    userData().SetStatusGrowthLevel(3, 4);
    Player& u = character(GameDefine::PlayerType::Player);
    Player& b = character(GameDefine::PlayerType::AI);
    // The bot takes the user's character, and its status is then built again so that both start
    // from the same base values. Without the second Init the comparison could mix two characters.
    b.characterKey = u.characterKey;
    b.status->Init(b);
    const Status& us = *u.status;
    const Status& bs = *b.status;

    struct Case {
        float factor, power;
    };
    for (Case c : {Case{1.f, 1.f}, Case{1.f, 1.1f}, Case{1.f, 0.8f}, Case{1.2f, 1.05f}}) {
        SCOPED_TRACE(::testing::Message() << "factor " << c.factor << " power " << c.power);
        b.playerAIBot->aiTypeData = profile(c.factor);
        b.playerAIBot->aiPowerRate = c.power;
        // Two separate multiplications, each stored as float. Multiplying factor and power
        // together first can round differently, and the checks below allow no tolerance.
        auto F = [&](float v) {
            float r = v * c.factor;
            return r * c.power;
        };
        EXPECT_EQ(bs.FinalATK(), F(us.FinalATK()));
        EXPECT_EQ(bs.FinalDEF(), F(us.FinalDEF()));
        EXPECT_EQ(bs.FinalHP(), F(us.FinalHP()));
        EXPECT_EQ(bs.FinalMoveSpeed(), F(us.FinalMoveSpeed()));
        EXPECT_EQ(bs.FinalHP_Recovery(30.f), F(us.FinalHP_Recovery(30.f)));
        // The combo and the dash carry the factors twice: once through the base value.
        float comboBase = bs.FinalATK() * (1.f + bs.Status_Type_ComboATK_Rate);
        // The base already holds the factors. With factor 1.2 and power 1.05 they come to 1.26
        // once and about 1.59 for the combo.
        EXPECT_EQ(bs.FinalATK_Combo(), F(comboBase));
        float dashBase = bs.FinalMoveSpeed() * bs.Status_Type_DashSpeed_Rate;
        // The flat dash speed is added after the factors, so profile and power do not scale it.
        EXPECT_EQ(bs.FinalDashSpeed(), F(dashBase) + bs.Status_Type_DashSpeed);
    }
    // Growth reached both the user and the bot: the bots are built on the user's levels.
    EXPECT_EQ(us.Status_Type_ATK, 10.f + 7.f);
    EXPECT_EQ(bs.Status_Type_ATK, us.Status_Type_ATK);
    EXPECT_FLOAT_EQ(us.Status_Type_MoveSpeed, 8.f + 0.4f);
}

TEST_F(StatusTest, SetUpIsRepeatableAndAddsCharacterBonusesOnce) {
    // Selected before the character is made, because Init reads the choice.
    userData().SetCharacterSelected("Character_7");
    Player& u = character(GameDefine::PlayerType::Player);
    const Status& s = *u.status;
    EXPECT_EQ(u.characterKey, "Character_7");
    EXPECT_FLOAT_EQ(s.Status_Type_DashSpeed, 1.f);
    EXPECT_FLOAT_EQ(s.Status_Type_WeaponAttackDistance, 12.f + 1.f);
    EXPECT_FLOAT_EQ(s.Status_Type_ATK_Rate, 0.02f);
    EXPECT_EQ(s.Status_Type_Current_HP, s.FinalHP());
    // Plain copies, since s refers to the live status that the second Init rewrites. If bonuses
    // piled up, the dash speed of 1 would become 2.
    const float dash = s.Status_Type_DashSpeed, rate = s.Status_Type_ATK_Rate, range = s.Status_Type_WeaponAttackDistance;
    u.Init(GameDefine::PlayerType::Player);
    EXPECT_EQ(s.Status_Type_DashSpeed, dash);
    EXPECT_EQ(s.Status_Type_ATK_Rate, rate);
    EXPECT_EQ(s.Status_Type_WeaponAttackDistance, range);
}

TEST_F(StatusTest, UnknownBonusKeyIsReportedAndDropped) {
    StaticSet::IsLog = true;
    Player& u = character(GameDefine::PlayerType::Player);
    float before = u.status->Status_Type_ATK;
    // The key "0" stands for no bonus and passes without a message. This is checked before the
    // next call, which logs the text searched for here.
    u.status->AddStatus("0", 5.f);
    EXPECT_FALSE(logged(engine::LogChannel::Error, "없는 스테이터스"));
    // A name that matches a status field is still not a bonus key; the value is dropped and the
    // error logged.
    u.status->AddStatus("Status_Type_ATK", 5.f);
    EXPECT_TRUE(logged(engine::LogChannel::Error, "없는 스테이터스!! 추가해야 함!!"));
    EXPECT_EQ(u.status->Status_Type_ATK, before);
    StaticSet::IsLog = false;
}

TEST(StatusRule, DamageNeverHealsAndPassingDefenceIgnoresIt) {
    struct Case {
        float atk, def;
        bool pass;
        float want;
    } cases[] = {{20, 5, false, 15}, {5, 20, false, 0}, {5, 20, true, 5}, {7.5f, 0.25f, false, 7.25f}, {0, 0, false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Status::BT_Damage(c.atk, c.def, c.pass), c.want) << c.atk << " vs " << c.def;
        EXPECT_EQ(Status::BT_Damage_Combo(c.atk, c.def, c.pass), c.want);
    }
}

TEST_F(StatusTest, HealIsCappedAtFinalHpAndAddsToANegativeValue) {
    Player& u = character(GameDefine::PlayerType::Player);
    Status& s = *u.status;
    float max = s.FinalHP();
    struct Case {
        // There is a cap but no floor: -12 + 10 stays at -2 instead of starting from 0, and a
        // negative energy takes HP away.
        float start, energy, want;
    } cases[] = {{max, 10, max}, {max - 30, 10, max - 20}, {max - 5, 10, max}, {-12, 10, -2}, {50, -20, 30}};
    for (const Case& c : cases) {
        s.Status_Type_Current_HP = c.start;
        s.AddHP(c.energy);
        EXPECT_EQ(s.Status_Type_Current_HP, c.want) << c.start << " + " << c.energy;
    }
}

TEST_F(StatusTest, MenuValuesAndDisplayTexts) {
    StatusManager& m = *Core::Instance()->statusManager;
    userData().SetStatusGrowthLevel(2, 3);
    EXPECT_EQ(m.GetStatusGrowthLevelCalculationStatus(2), 30.f);
    EXPECT_EQ(m.GetStatusGrowthLevelCalculationStatus(0), 0.f);
    struct Case {
        const char* key;
        float value;
        const char* text;
    } cases[] = {{"Status_Type_ATK", 3, "3"},
                 {"Status_Type_MoveSpeed", 8.5f, "8.5"},
                 {"Status_Type_ATK_Rate", 0.15f, "15%"},
                 {"Status_Type_ComboATK_Rate", 0.05f, "5%"},
                 {"Status_Type_HP_Rate", 0.125f, "12%"},  // 12.5 rounds to the even neighbour
                 {"Status_Type_DEF_Rate", 0.135f, "14%"}};
    // The rate keys here are shown as whole percents, the other two as the plain number.
    for (const Case& c : cases) EXPECT_EQ(m.GetStatusUIPercentAndInteger(c.key, c.value), c.text) << c.key;
}

}  // namespace
}  // namespace duvuzev
