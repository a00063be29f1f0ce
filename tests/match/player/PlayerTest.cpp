/*
 * Checks how one character behaves in a match: what hurts it, how it moves and dashes, how big it
 * grows, where it is placed and when its timers run. The fixture loads a match and builds the map;
 * a test then spawns the user's character, writes the state it needs straight into fields and lets
 * simulated time run through step or advance. Many expected values are computed from the same
 * master data rows and status values the match holds, not from fixed numbers. The name draws at
 * the end need no match, just a seeded generator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/StaticSet.h"
#include "match/MatchFixture.h"
#include "match/flow/MapManager.h"
#include "match/flow/MatchTemplates.h"
#include "match/zone/CheckShowFireEffect.h"
#include "match/zone/Wall_Factory.h"
#include "platform/physics/Collider.h"
#include "platform/physics/KinematicCharacterMotor.h"

namespace duvuzev {
namespace {

using engine::Vec3;

class PlayerTest : public testing::MatchTest {
protected:
    // The order matters: hub() is read straight after loadMatch, and the map is set up before the
    // first frame runs.
    void SetUp() override {
        loadMatch();
        hub()->mapManager->SetUpMap();
        step();
    }
    // The character is pooled, so a second call can hand back the same object in a new life. A
    // reference kept from an earlier call then points at the restarted character.
    Player& spawnUser() { return *hub()->playerManager->SpawnUserPlayer(); }
    // Moves through the motor and then runs three frames, so grounding and trigger contacts belong
    // to the new place when a test reads them.
    void standAt(Player& p, Vec3 pos) {
        p.Motor->setPosition(pos);
        step(3);
    }
    // Writes the field directly, so nothing but the value changes.
    void setState(GamePlayState::InGamePlayType t) { hub()->gamePlayState->inGamePlayType = t; }
    float hp(Player& p) { return p.status->Status_Type_Current_HP; }
};

TEST_F(PlayerTest, ZoneDamageOnlyOutsideTheCircleOnlyInPlayAndNeverWhenDead) {
    struct Case {
        const char* what;
        float radius;
        bool play, dead;
        int ticks;
    } cases[] = {{"on the edge", 5.f, true, false, 0},
                 {"just outside", 4.99f, true, false, 1},
                 {"dead", 4.99f, true, true, 0},
                 {"behind the menu", 4.99f, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player& p = spawnUser();
        // The 3-4-5 triangle puts the character exactly 5 from the circle's centre: radius 5
        // leaves it on the edge, which counts as inside, and 4.99 leaves it just outside.
        standAt(p, {3.f, 0.f, 4.f});
        p.status->Status_Type_DEF = 1000.f;  // zone damage ignores defence
        p.Init(GameDefine::PlayerType::Player);  // restarts the tick: the first one 1 s from now
        p.isDead = c.dead;
        setState(c.play ? GamePlayState::InGamePlayType::Play : GamePlayState::InGamePlayType::Ready);
        zone().CurrentSafeZone = {{0.f, 0.f, 0.f}, c.radius};
        float before = hp(p);
        float rate = MatchData::GameBase("Game_Base_RedZoneDamageRate_FreeForAll")->Var_float_0;
        // Long enough for the tick at 1 s and too short for one at 2 s, so a case sees one tick or
        // none.
        advance(1.5);
        // A tick takes a share of the final HP, not of what is left.
        EXPECT_FLOAT_EQ(before - hp(p), static_cast<float>(c.ticks) * (p.status->FinalHP() * rate));
        p.isDead = false;
    }
}

TEST_F(PlayerTest, FirePatchHoldsACharacterOnceAndHurtsAtItsPeriodDuringPlay) {
    Player& p = spawnUser();
    standAt(p, {0.f, 0.f, 0.f});
    engine::ObjectPool* pool = engine::Pools::of(engine()).find("GamePlayPools_Effect");
    engine::GameObject* patchObj = pool->spawn("FX_RangeCircle_Fire_01", hub()->battleRoyaleZone->fireEffectPos.get());
    patchObj->transform().setPosition(p.transform().position());
    auto* patch = patchObj->getComponent<CheckShowFireEffect>();
    step(3);
    ASSERT_EQ(patch->addDamagePlayerList.size(), 1u);
    // Reports the same collider a second time by hand. A duplicate entry would make the patch hurt
    // the character twice per period.
    patch->onTriggerEnter(*p.gameObject().getComponent<engine::Collider>());
    EXPECT_EQ(patch->addDamagePlayerList.size(), 1u);

    float share = MatchData::GameBase("Game_Base_FireObjectDamage_FreeForAll")->Var_float_0;
    setState(GamePlayState::InGamePlayType::Ready);
    float before = hp(p);
    advance(patch->checkTime * 2.f);
    EXPECT_EQ(hp(p), before) << "no fire behind the menu";
    setState(GamePlayState::InGamePlayType::Play);
    // Three periods must give exactly three hits; the two periods spent in Ready are not made up
    // for.
    advance(patch->checkTime * 3.f);
    EXPECT_FLOAT_EQ(before - hp(p), 3.f * (p.status->FinalHP() * share));

    p.gameObject().setActive(false);  // its collider goes: the patch hears the exit
    EXPECT_TRUE(patch->addDamagePlayerList.empty());
}

TEST_F(PlayerTest, BaseSizeFollowsTheGrowthLevelsUpToItsCap) {
    auto row = MatchData::GameBase("Game_Base_CharacterSize_FreeForAll");
    struct Case {
        int levelEach;  // every one of the eight lines at this level
    } cases[] = {{0}, {1}, {2}, {10}, {100}};
    for (const Case& c : cases) {
        // The levels are written before the spawn, since the scale is read right after it with no
        // frame in between.
        for (int i = 0; i < 8; ++i) userData().SetStatusGrowthLevel(i, c.levelEach);
        Player& p = spawnUser();
        int sum = 8 * c.levelEach;
        // The integer division comes first, so size grows in whole steps. If the row asked for 10
        // levels a step, a sum of 16 would give one step, not 1.6.
        float s = row->Var_float_1 * static_cast<float>(sum / row->Var_int_0);
        // The cap limits the growth, not the whole scale, so the largest scale is 1 plus the cap.
        if (s > row->Var_float_0) s = row->Var_float_0;
        EXPECT_EQ(p.rotationScale->transform().localScale(), Vec3(1.f + s)) << "levels " << c.levelEach;
        EXPECT_FLOAT_EQ(p.rotationScale->transform().localEulerAngles().y, 180.f);
    }
}

TEST_F(PlayerTest, AFullWorldTakesThe32ndDrawUntestedWithOneLogLine) {
    StaticSet::IsLog = true;
    Player& p = spawnUser();
    engine::GameObject* block = engine().createObject("Block");
    // Large enough to cover the whole circle the positions are drawn from, so no draw finds a free
    // place.
    block->addComponent<engine::Collider>(engine::ColliderShape::box({200.f, 20.f, 200.f}));
    block->addComponent<Wall_Factory>();
    // Copied before SetRandomPosition draws from the match's generator, so the copy replays the
    // same sequence. Taken afterwards, it would give other positions.
    engine::Random copy = engine().random();
    p.SetRandomPosition();
    Vec3 want{0.f};
    // Each pass overwrites the last, leaving the 32nd draw. The count has to match the number of
    // tries in SetRandomPosition.
    for (int i = 0; i < 32; ++i) want = GameUtils::RandomPositionInCircle(PlayerManager::ArenaCentre(), 40.f, copy);
    EXPECT_EQ(p.transform().position(), want);
    EXPECT_EQ(logs().count(engine::LogChannel::Debug, "SetRandomPosition() 횟수 넘음 / Player"), 1u);
    // The flag is static and outlives the test, so it is put back for the tests that follow.
    StaticSet::IsLog = false;
}

TEST_F(PlayerTest, DashRunsItsTimeRechargesAndKeepsADeadCharacterStill) {
    Player& p = spawnUser();
    const Status& s = *p.status;
    p.Rotate({0.f, 0.f, 1.f}, 1.f);
    p.MoveForward();
    p.StartDash();
    EXPECT_TRUE(p.isDash);
    EXPECT_FALSE(p.canDash);
    EXPECT_EQ(p.MaxStableMoveSpeed, s.FinalDashSpeed());
    p.MoveStop();
    EXPECT_NE(p._moveInputVector, Vec3(0.f)) << "the dash keeps running after the stick is released";
    // The extra 0.05 s carries the clock past the frame in which the dash ends.
    advance(s.Status_Type_DashDuration + 0.05);
    EXPECT_FALSE(p.isDash);
    EXPECT_EQ(p.MaxStableMoveSpeed, s.FinalMoveSpeed());
    EXPECT_FALSE(p.canDash);
    p.StartDash();
    EXPECT_FALSE(p.isDash) << "no second dash before the recharge";
    // With no dash running, the same call that left the input alone above now clears it.
    p.MoveStop();
    EXPECT_EQ(p._moveInputVector, Vec3(0.f));
    advance(s.Status_Type_DashChargeTime);
    EXPECT_TRUE(p.canDash);

    // Dying in mid-dash is the case at risk: the end of a dash puts the normal move speed back,
    // which would let a dead character slide on.
    p.StartDash();
    p.OnDead();
    advance(s.Status_Type_DashDuration + 0.05);
    EXPECT_FALSE(p.isDash);
    EXPECT_EQ(p.MaxStableMoveSpeed, 0.f);
}

TEST_F(PlayerTest, VelocityOnTheGroundAndInTheAir) {
    Player& p = spawnUser();
    standAt(p, {0.f, 0.f, 0.f});
    ASSERT_TRUE(p.Motor->groundingStatus().isStableOnGround);
    const float dt = 0.02f;
    p.MaxStableMoveSpeed = 10.f;
    p._moveInputVector = {0.f, 0.f, 1.f};
    Vec3 v{0.f};
    p.UpdateVelocity(v, dt);
    // Ground speed closes in on its target exponentially. If sharpness times dt were 0.3, k would
    // be about 0.26 and one update from rest would reach 2.6 of the 10.
    float k = 1.f - std::exp(-p.StableMovementSharpness * dt);
    EXPECT_FLOAT_EQ(v.z, 10.f * k);
    EXPECT_FLOAT_EQ(v.x, 0.f);

    standAt(p, {0.f, 30.f, 0.f});
    ASSERT_FALSE(p.Motor->groundingStatus().foundAnyGround);
    // Drag scales the whole velocity after gravity and input are added. From rest, gravity gives
    // -30 x 0.02 = -0.6 before this factor.
    float drag = 1.f / (1.f + p.Drag * dt);
    struct Case {
        Vec3 input, v0, want;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, Vec3(0.f, -30.f * dt, 0.f) * drag},
        {{1, 0, 0}, {0, 0, 0}, Vec3(15.f * dt, -30.f * dt, 0.f) * drag},
        // At the air speed limit input along the motion adds nothing.
        {{1, 0, 0}, {20, 0, 0}, Vec3(20.f, -30.f * dt, 0.f) * drag},
        // Across the motion it still turns.
        {{0, 0, 1}, {20, 0, 0}, Vec3(20.f, -30.f * dt, 15.f * dt) * drag},
    };
    // Input can add 15 x 0.02 = 0.3 per update, and the cases that start at 20 are already above
    // the speed limit of 15.
    p.MaxAirMoveSpeed = p.AirAccelerationSpeed = 15.f;
    for (const Case& c : cases) {
        p._moveInputVector = c.input;
        Vec3 got = c.v0;
        p.UpdateVelocity(got, dt);
        EXPECT_NEAR(glm::length(got - c.want), 0.f, 1e-5f) << c.input.x << "," << c.input.z;
    }
    p._moveInputVector = Vec3(0.f);
    // The added velocity is expected in full, outside the drag product, and one update uses it up.
    p.AddVelocity({1.f, 2.f, 3.f});
    Vec3 got{0.f};
    p.UpdateVelocity(got, dt);
    EXPECT_NEAR(glm::length(got - (Vec3(0.f, -30.f * dt, 0.f) * drag + Vec3(1.f, 2.f, 3.f))), 0.f, 1e-5f);
    EXPECT_EQ(p._internalVelocityAdd, Vec3(0.f));
}

TEST_F(PlayerTest, WallsStopACharacterAndCharactersPassThroughEachOther) {
    engine::GameObject* wall = engine().createObject("TestWall");
    // Its face at x = 5.5 + the capsule's radius: past the other character at 2.5 with room to spare.
    const float face = 5.5f + kCharacterRadius;
    // The box reaches 0.5 to either side of its centre, so its near side lies at face and the
    // walker's centre should stop at 5.5.
    wall->transform().setPosition({face + 0.5f, 1.5f, 40.f});
    wall->addComponent<engine::Collider>(engine::ColliderShape::box({0.5f, 1.5f, 3.f}));
    Player& walker = spawnUser();
    standAt(walker, {0.f, 0.f, 40.f});
    engine::ObjectPool* pool = engine::Pools::of(engine()).find(PlayerManager::kPoolName);
    engine::GameObject* otherObj = pool->spawn("Player", bots());
    Player& other = *otherObj->getComponent<Player>();
    other.Init(GameDefine::PlayerType::AI);
    other.Motor->setPosition({2.5f, 0.f, 40.f});
    walker.Rotate({1.f, 0.f, 0.f}, 1.f);
    walker.MoveForward();
    advance(2.0);
    float x = walker.transform().position().x;
    EXPECT_GT(x, 4.f) << "passed the other character";
    EXPECT_LE(x, face - kCharacterRadius + 0.02f) << "stopped at the wall's face";
    EXPECT_NEAR(other.transform().position().x, 2.5f, 0.05f);
}

TEST_F(PlayerTest, PlainTimersActOnlyInTheLifeTheyWereStartedFor) {
    Player& p = spawnUser();
    int ran = 0;
    // Two timers with equal delays must both run; the second does not replace the first.
    p.AfterThisLife(1.0, [&](Player&) { ++ran; });
    p.AfterThisLife(1.0, [&](Player&) { ++ran; });
    advance(1.1);
    EXPECT_EQ(ran, 2);
    p.AfterThisLife(1.0, [&](Player&) { ++ran; });
    Player& again = spawnUser();  // the same pooled object, a new life
    ASSERT_EQ(&again, &p);
    // Passes the third timer's due time, so a timer surviving the respawn would raise the count to
    // 3.
    advance(1.1);
    EXPECT_EQ(ran, 2);
}

TEST(PlayerNames, BotNamesNeverTakeTheLastEntry) {
    engine::Random r(5);
    EXPECT_EQ(Player::DrawNickName(MSPTextList{}, r), "NoName");
    EXPECT_EQ(Player::DrawNickName(std::nullopt, r), "NoName");
    // A single entry is the exception: it is the last one and is still used.
    EXPECT_EQ(Player::DrawNickName(MSPTextList{std::vector<MSPText>{"Solo"}}, r), "Solo");
    EXPECT_EQ(Player::DrawNickName(MSPTextList{std::vector<MSPText>{std::nullopt, std::nullopt}}, r), "NoName");
    std::set<std::string> seen;
    MSPTextList three{std::vector<MSPText>{"A", "B", "C"}};
    // The seed is fixed, so the 200 draws come out the same in every run.
    for (int i = 0; i < 200; ++i) seen.insert(Player::DrawNickName(three, r));
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace duvuzev
