#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "masterdata/MSP_InGameAction_Type.h"
#include "match/MatchRig.h"
#include "match/flow/MatchData.h"
#include "match/flow/GameClearManager.h"
#include "match/items/Weapon.h"
#include "match/spawn/ItemDropManager.h"
#include "platform/fx/FollowCamera.h"
#include "platform/pool/Pools.h"
#include "platform/physics/Collider.h"

namespace duvuzev {
namespace {

class PlayerCombatTest : public testing::MatchRig {
protected:
    PlayerCombatTest() {
        parkBots(2);
        place(user(), {0.f, 0.f, 0.f});
    }
    // Weapons in flight of this character: its projectiles under the match container.
    int projectilesOf(const Player& p) {
        int n = 0;
        for (engine::GameObject* w : hub->weaponPos->children())
            if (auto* weapon = w->getComponent<Weapon>(); weapon && weapon->ownerPlayer.get() == &p) ++n;
        return n;
    }
    // Numbers now floating over the game view, by template.
    int numbers(const std::string& templateName) {
        int n = 0;
        for (engine::GameObject* c : hub->gameView_UI_Canvas->children())
            if (c->activeSelf() && c->name().rfind(templateName, 0) == 0) ++n;
        return n;
    }
    static int frames(double seconds) { return static_cast<int>(std::ceil(seconds * 60.0)) + 1; }
};

TEST_F(PlayerCombatTest, HeldInputFiresUpToTheWeaponsThenRecoversOnePerPeriod) {
    Player& p = user();
    p.availableWeaponCount = 3;
    p.status->Status_Type_AttackDelay = 0.2f;
    p.status->Status_Type_WeaponRecoverySpeed = 0.5f;
    p.status->Status_Type_WeaponFlightSpeed = 10.f;  // the shots stay in the air throughout
    std::vector<int64_t> shotFrames;
    p.StartAttack();
    shotFrames.push_back(engine().time().frameCount);
    for (int i = 0; i < 150; ++i) {
        int before = p.usedWeaponCount;
        step();
        if (p.usedWeaponCount > before) shotFrames.push_back(engine().time().frameCount);
    }
    ASSERT_EQ(shotFrames.size(), 3u);
    EXPECT_EQ(p.usedWeaponCount, 3);  // nothing comes back while the input is held
    EXPECT_EQ(projectilesOf(p), 3);
    for (size_t i = 1; i < shotFrames.size(); ++i) {
        // The delay, 0.2 s, is 12 frames; a frame boundary and the order of the two timers in
        // the frame may add up to two more.
        EXPECT_GE(shotFrames[i] - shotFrames[i - 1], 12) << i;
        EXPECT_LE(shotFrames[i] - shotFrames[i - 1], 14) << i;
    }

    p.StopAttack();
    for (int expected : {2, 1, 0}) {
        step(frames(0.5));
        EXPECT_EQ(p.usedWeaponCount, expected);
    }
    EXPECT_FALSE(p.reloadTimer.active());  // nothing left in use: the recovery ended
}

TEST_F(PlayerCombatTest, PressAndReleaseInsideTheDelayNeverGoNegative) {
    Player& p = user();
    p.availableWeaponCount = 3;
    p.status->Status_Type_AttackDelay = 1.f;
    p.status->Status_Type_WeaponRecoverySpeed = 0.1f;
    p.StartAttack();  // one shot
    EXPECT_EQ(p.usedWeaponCount, 1);
    p.StopAttack();
    p.StartAttack();  // inside the delay: no shot, and the recovery stops
    step(3);
    p.StopAttack();
    step(frames(0.5));
    EXPECT_EQ(p.usedWeaponCount, 0);
    p.StartAttack();  // still inside the delay
    p.StopAttack();
    step(frames(0.5));
    EXPECT_EQ(p.usedWeaponCount, 0);
}

TEST_F(PlayerCombatTest, SetUpEndsTheAttackInputAndDeathDoesNot) {
    Player& p = user();
    p.availableWeaponCount = 5;
    p.status->Status_Type_AttackDelay = 0.05f;
    p.StartAttack();
    step(2);
    p.Init(GameDefine::PlayerType::Player);  // a new set-up while the input was marked held
    EXPECT_FALSE(p.isStartAttack);
    EXPECT_FALSE(p.startAttackTimer.active());
    p.availableWeaponCount = 5;
    p.status->Status_Type_AttackDelay = 0.05f;
    p.StartAttack();  // the next press fires again
    EXPECT_EQ(p.usedWeaponCount, 1);

    // Death does not let the input go: the held input takes weapons, but without a model no
    // projectile leaves; each stays hidden in the container, counted as used.
    p.OnDead();
    const int used = p.usedWeaponCount;
    step(30);
    EXPECT_TRUE(p.isStartAttack);
    EXPECT_GT(p.usedWeaponCount, used);
    int hidden = 0;
    for (engine::GameObject* c : hub->weaponPos->children())
        if (Weapon* w = c->getComponent<Weapon>(); w && w->ownerPlayer.get() == &p && !c->activeSelf()) ++hidden;
    EXPECT_EQ(hidden, p.usedWeaponCount - used);
    // The match reset collects them.
    hub->Reset();
    EXPECT_EQ(hub->weaponPos->childCount(), 0);
}

TEST_F(PlayerCombatTest, ComboOnRepeatedHitsOfOneVictim) {
    Player& a = user();
    auto b = bots();
    Player& v = *b[0];
    Player& w = *b[1];
    v.status->Status_Type_Current_HP = w.status->Status_Type_Current_HP = 1e6f;
    // Each hit through a projectile of a's, as a trigger contact would deliver it.
    auto hit = [&](Player& victim) {
        Weapon* weapon = a.SpawnWeapon();
        ASSERT_NE(weapon, nullptr);
        a.ShootWeapon(weapon);
        weapon->onTriggerEnter(*victim.gameObject().getComponent<engine::Collider>());
        EXPECT_EQ(weapon->weaponState, GameDefine::WeaponState::Ready);
        EXPECT_FALSE(weapon->gameObject().activeSelf());  // back in its pool at once
    };
    struct Row {
        Player* victim;
        const char* shown;
    };
    std::vector<Row> rows = {{&v, "Fx_HitText_Normal"}, {&v, "Fx_HitText_Combo"}, {&w, "Fx_HitText_Normal"},
                             {&v, "Fx_HitText_Normal"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        int before = numbers(rows[i].shown);
        hit(*rows[i].victim);
        EXPECT_EQ(numbers(rows[i].shown), before + 1) << "hit " << i;
        EXPECT_EQ(a.lastAttackPlayer.get(), rows[i].victim) << "hit " << i;
    }
    // The owner and the dead are passed through.
    Weapon* weapon = a.SpawnWeapon();
    a.ShootWeapon(weapon);
    weapon->onTriggerEnter(*a.gameObject().getComponent<engine::Collider>());
    EXPECT_EQ(weapon->weaponState, GameDefine::WeaponState::Attack);
    w.isDead = true;
    weapon->onTriggerEnter(*w.gameObject().getComponent<engine::Collider>());
    EXPECT_EQ(weapon->weaponState, GameDefine::WeaponState::Attack);
}

TEST_F(PlayerCombatTest, DamageRule) {
    Player& victim = *bots()[0];
    Player& attacker = user();
    struct Row {
        const char* name;
        float atk, def;
        bool passDef, withAttacker;
        float hpLoss;
        int shown;
    };
    std::vector<Row> rows = {
        {"attack above defence", 20.9f, 8.f, false, true, 12.9f, 12},
        {"defence above attack: never heals", 5.f, 8.f, false, true, 0.f, 0},
        {"defence ignored", 5.f, 8.f, true, false, 5.f, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        victim.status->Status_Type_DEF = r.def;
        victim.status->Status_Type_DEF_Rate = 0.f;
        float def = victim.status->FinalDEF();
        float atk = r.atk - r.def + def;  // the same margin whatever the final defence works out to
        if (r.passDef) atk = r.atk;
        victim.status->Status_Type_Current_HP = 100.f;
        int before = numbers("Fx_HitText_Normal");
        victim.AddDamage(r.withAttacker ? &attacker : nullptr, atk, false, r.passDef);
        EXPECT_NEAR(100.f - victim.status->Status_Type_Current_HP, r.hpLoss, 1e-3f);
        EXPECT_EQ(numbers("Fx_HitText_Normal"), before + 1);
    }
    // Death comes at 0 HP exactly (the default user reaches exactly 0 after 20 zone ticks).
    struct Edge {
        float hp, damage;
        bool dies;
    } edges[] = {{10.f, 10.f, true}, {10.f, 9.99f, false}, {10.f, 10.01f, true}};
    for (const Edge& e : edges) {
        SCOPED_TRACE(::testing::Message() << e.hp << " HP, " << e.damage << " damage");
        Player& v = *bots()[2];
        v.Init(GameDefine::PlayerType::AI);
        v.status->Status_Type_Current_HP = e.hp;
        v.AddDamage(nullptr, e.damage, false, true);
        EXPECT_EQ(v.isDead, e.dies);
    }
    // A lethal hit credits the attacker; the zone's (no attacker) credits nobody.
    Player& other = *bots()[1];
    victim.status->Status_Type_Current_HP = 1.f;
    victim.AddDamage(&attacker, 50.f, false, true);
    EXPECT_TRUE(victim.isDead);
    EXPECT_EQ(attacker.killCount, 1);
    other.status->Status_Type_Current_HP = 1.f;
    other.AddDamage(nullptr, 50.f, false, true);
    EXPECT_TRUE(other.isDead);
    EXPECT_EQ(attacker.killCount, 1);
}

TEST_F(PlayerCombatTest, PushWithResistanceAndWithoutDirection) {
    Player& victim = *bots()[0];
    Player& attacker = user();
    attacker.status->Status_Type_Push = 10.f;
    victim.status->Status_Type_Push_Resist = 1.f;
    struct Row {
        const char* name;
        float size;
        engine::Vec3 victimAt;
        engine::Vec3 expected;
    };
    std::vector<Row> rows = {
        {"size 1: the whole push", 1.f, {3.f, 0.f, 0.f}, 10.f * engine::Vec3(2.f, 1.f, 1.f)},
        {"size 1.5: five resists off", 1.5f, {0.f, 0.f, -3.f}, 5.f * engine::Vec3(1.f, 1.f, 0.f)},
        {"size 3: never negative", 3.f, {3.f, 0.f, 0.f}, engine::Vec3(0.f)},
        {"one spot: the fixed part only", 1.f, {0.f, 0.f, 0.f}, 10.f * engine::Vec3(1.f, 1.f, 1.f)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        victim.rotationScale->transform().setLocalScale(engine::Vec3(r.size));
        victim.transform().setPosition(r.victimAt);
        attacker.transform().setPosition({0.f, 0.f, 0.f});
        victim._internalVelocityAdd = engine::Vec3(0.f);
        victim.PushToCharacter(&attacker);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(victim._internalVelocityAdd[k], r.expected[k], 1e-4f) << k;
    }
}

TEST_F(PlayerCombatTest, DeathDropsAShareOfEachGemKind) {
    Player& p = user();
    p.getGemCount = {5, 0, 3, 1, 0, 0};  // share 0.5: 2, 0, 1, 0
    std::vector<int> before;
    for (auto& c : hub->itemDropManager->gemPos) before.push_back(c->childCount());
    p.OnDead();
    std::vector<int> dropped;
    for (size_t i = 0; i < before.size(); ++i) dropped.push_back(hub->itemDropManager->gemPos[i]->childCount() - before[i]);
    EXPECT_EQ(dropped, (std::vector<int>{2, 0, 1, 0, 0, 0}));
    // The corpse is in the model holder; the next set-up gives it back to its pool unharmed.
    engine::GameObject* body = p.modelPos->child(0);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->name().rfind("Character_DeadBody_0", 0), 0u);
    engine::ObjectPool* etc = engine::Pools::of(engine()).find("GamePlayPools_Etc");
    ASSERT_TRUE(etc->isSpawned(*body));
    engine::ObjectRef bodyRef(body);
    p.Init(GameDefine::PlayerType::Player);
    step();
    ASSERT_TRUE(bodyRef);  // never destroyed
    EXPECT_FALSE(etc->isSpawned(*bodyRef.get()));
}

TEST_F(PlayerCombatTest, LastBotDeathClearsTheMatchOnce) {
    start();
    int clears = 0;
    auto all = bots();
    for (Player* b : all) b->AddDamage(&user(), 1e9f, false, true);
    EXPECT_EQ(user().killCount, static_cast<int>(all.size()));
    for (int i = 0; i < frames(3.0 + GameClearManager::kEscapeDelay) + 10; ++i) {
        bool was = hub->gameClearManager->isClear;
        step();
        if (!was && hub->gameClearManager->isClear) ++clears;
    }
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(hub->aiPlayerManager->aiPlayersPos->childCount(), 0);
}

TEST_F(PlayerCombatTest, ScoreThresholdsAddWeaponsUpToTheCap) {
    // Thresholds 200, 600, 1200, 2500, one weapon each.
    struct Row {
        const char* name;
        std::vector<int> scores;
        int start, max, expected, index;
    };
    std::vector<Row> rows = {
        {"one threshold", {250}, 2, 10, 3, 1},
        {"two in one jump", {700}, 2, 10, 4, 2},
        {"each counted once", {250, 10, 10}, 2, 10, 3, 1},
        {"at the cap already", {3000}, 4, 4, 4, 4},
        // A score exactly on a threshold reaches it; one below does not.
        {"exactly on the first", {200}, 2, 10, 3, 1},
        {"one below the first", {199}, 2, 10, 2, 0},
        {"exactly on the second", {600}, 2, 10, 4, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Player& p = user();
        p.Init(GameDefine::PlayerType::Player);
        p.availableWeaponCount = r.start;
        p.status->Status_Type_WeaponCountMax = static_cast<float>(r.max);
        for (int s : r.scores) p.AddScore(s);
        EXPECT_EQ(p.availableWeaponCount, r.expected);
        EXPECT_EQ(p.addWeaponExpIndex, r.index);
    }
}

TEST_F(PlayerCombatTest, GrowthFollowsTheScoreWithCamera) {
    Player& p = user();
    engine::Vec3 base = p.rotationScale->transform().localScale();
    p.AddScore(350);  // thresholds 0, 100, 300: level 2 at once
    EXPECT_EQ(p.scaleLevel, 2);
    EXPECT_FLOAT_EQ(p.addRateAttackDistance, 1.2f);
    step(frames(1.0));
    EXPECT_NEAR(p.rotationScale->transform().localScale().x, base.x + 0.4f, 1e-4f);
    EXPECT_NEAR(p.weaponPos_Rotator->transform().localScale().x, base.x + 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(hub->playerManager->playerCamera->distance(), 96.f);
    EXPECT_FLOAT_EQ(hub->playerManager->playerCamera->targetHeight, 6.3f);  // the sheet's level 2

    p.AddScore(400);  // 750: level 3; a second growth right behind the first adds its own step
    p.AddScore(800);  // 1550: level 4
    step(frames(1.0));
    EXPECT_NEAR(p.rotationScale->transform().localScale().x, base.x + 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(hub->playerManager->playerCamera->distance(), 112.f);
}

TEST_F(PlayerCombatTest, ASizeThresholdIsReachedExactlyOnIt) {
    // Size thresholds 0, 100, 300, 700, 1500, 3000: gem scores land on them often.
    struct Row {
        int score, level;
    } rows[] = {{99, 0}, {100, 1}, {299, 1}, {300, 2}, {700, 3}, {3000, 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.score);
        Player& p = user();
        p.Init(GameDefine::PlayerType::Player);
        p.AddScore(r.score);
        EXPECT_EQ(p.scaleLevel, r.level);
    }
}

TEST_F(PlayerCombatTest, GiantFormsNestAndEndWithTheirTimer) {
    Player& p = user();
    const std::string own = p.characterKey;
    engine::Vec3 base = p.rotationScale->transform().localScale();
    auto model = [&] { return p.modelPos->child(0) ? p.modelPos->child(0)->name() : std::string(); };
    auto size = [&] { return p.rotationScale->transform().localScale().x; };

    p.SetCharacterSizeInGameSpecial("InGameAction_Type_0");
    p.SetPlayerSpecialModel("Drakmor_0");
    EXPECT_EQ(model(), "Drakmor_0");
    step(frames(3.0));
    float giant = size();
    EXPECT_GT(giant, 3.f);
    p.SetCharacterSizeInGameSpecial("InGameAction_Type_1");
    p.SetPlayerSpecialModel("Gorvash_0");
    step(frames(4.5));  // past the first form's end: ended by the second
    EXPECT_EQ(model(), "Gorvash_0");
    step(frames(3.0));  // the second ends: the size before the first, not the first's giant size
    EXPECT_EQ(model(), own);
    EXPECT_NEAR(size(), base.x, 1e-4f);

    p.SetCharacterSizeInGameSpecial("InGameAction_Type_0");
    p.SetPlayerSpecialModel("Drakmor_0");
    p.OnDead();
    step(frames(2.0));
    ASSERT_NE(p.modelPos->child(0), nullptr);
    EXPECT_EQ(p.modelPos->child(0)->name().rfind("Character_DeadBody_0", 0), 0u);  // keeps the corpse
    step(frames(5.5));
    // Back in its pool at 3 s, with its body returned to its own; the form's end at 7 s loaded
    // no model into the holder.
    EXPECT_EQ(p.modelPos->childCount(), 0);
}

TEST_F(PlayerCombatTest, GrowthDuringAGiantFormOutlastsTheForm) {
    Player& p = user();
    const float base = p.rotationScale->transform().localScale().x;
    auto size = [&] { return p.rotationScale->transform().localScale().x; };
    p.SetCharacterSizeInGameSpecial("InGameAction_Type_0");
    p.SetPlayerSpecialModel("Drakmor_0");
    step(frames(1.0));
    const float giant = size();
    p.AddScore(350);  // thresholds 0, 100, 300: level 2, 0.4 bigger
    step(frames(1.0));
    EXPECT_NEAR(size(), giant + 0.4f, 1e-4f);  // the step is added to the giant size
    p.SetCharacterSizeInGameSpecial("InGameAction_Type_1");  // a second form during the first
    p.SetPlayerSpecialModel("Gorvash_0");
    step(frames(8.0));
    EXPECT_EQ(p.modelPos->child(0)->name(), p.characterKey);
    EXPECT_NEAR(size(), base + 0.4f, 1e-4f);  // as big as if it had never taken a form
    EXPECT_EQ(p.scaleLevel, 2);
}

TEST_F(PlayerCombatTest, GiantFormOutlastedByItsLifeDoesNothing) {
    Player& p = user();
    p.SetCharacterSizeInGameSpecial("InGameAction_Type_0");
    p.SetPlayerSpecialModel("Drakmor_0");
    // The object goes back to its pool and serves again before the form would end.
    hub->playerManager->SetPlayer();
    Player& again = user();
    step(frames(7.5));
    ASSERT_NE(again.modelPos->child(0), nullptr);
    EXPECT_EQ(again.modelPos->child(0)->name(), again.characterKey);
    EXPECT_EQ(faultCount(), 0u);
}

TEST_F(PlayerCombatTest, GiantFormsAreBiggerThanAFullyGrownCharacter) {
    auto size = MatchData::GameBase("Game_Base_CharacterSize_FreeForAll");
    auto grow = MatchData::GameBase("Game_Base_CharacterSizeInGame_FreeForAll");
    float grown = 1.f + size->Var_float_0 + grow->Var_list_float_0->back();
    for (const char* key : {"InGameAction_Type_0", "InGameAction_Type_1"})
        EXPECT_GT(MatchData::Row<MSP_InGameAction_Type>(key)->CharacterSize_Rate, grown) << key;
}

TEST_F(PlayerCombatTest, OneProjectileHitsOneOfTwoOverlappingVictims) {
    Player& a = user();
    auto b = bots();
    for (Player* v : {b[0], b[1]}) {
        v->status->Status_Type_Current_HP = 1e6f;
        place(*v, {0.f, 0.f, 0.f});
    }
    Weapon* weapon = a.SpawnWeapon();
    a.ShootWeapon(weapon);
    // Both contacts of one physics step, in the order the world delivers them.
    for (Player* v : {b[0], b[1]}) weapon->onTriggerEnter(*v->gameObject().getComponent<engine::Collider>());
    int hurt = 0;
    for (Player* v : {b[0], b[1]}) hurt += v->status->Status_Type_Current_HP < 1e6f;
    EXPECT_EQ(hurt, 1);
}

TEST_F(PlayerCombatTest, AFlightCutShortNeverEndsALaterShot) {
    Player& a = user();
    a.status->Status_Type_WeaponFlightSpeed = 1.f;
    Weapon* first = a.SpawnWeapon();
    a.ShootWeapon(first);
    engine::ObjectPool& pool = *engine::Pools::of(engine()).find("GamePlayPools_Weapon");
    pool.despawn(first->gameObject(), hub->tempPos.get());  // the match reset takes it back mid-flight
    a.status->Status_Type_WeaponFlightSpeed = 5.f;
    Weapon* again = a.SpawnWeapon();
    ASSERT_EQ(again, first);  // the same projectile serves the next shot
    a.ShootWeapon(again);
    step(frames(1.5));
    EXPECT_EQ(again->weaponState, GameDefine::WeaponState::Attack);
    EXPECT_TRUE(again->gameObject().activeSelf());
}

TEST_F(PlayerCombatTest, PickUpsOnTheCharacter) {
    Player& p = user();
    p.status->Status_Type_BattleGetGold_Rate = 0.5f;
    p.AddGold(10);
    EXPECT_DOUBLE_EQ(p.currentGold, 15.0);
    p.AddGem(3);
    p.AddGem(3);
    p.AddGem(99);  // no such kind: refused, nothing counted
    EXPECT_EQ(p.getGemCount[3], 2);
    p.status->Status_Type_Current_HP = 1.f;
    p.GetHealingKit(GameDefine::HealingKitType::HealingKit_0);
    EXPECT_GT(p.status->Status_Type_Current_HP, 1.f);
    EXPECT_LE(p.status->Status_Type_Current_HP, p.status->FinalHP());
}

}  // namespace
}  // namespace duvuzev
