#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include <fmt/format.h>

#include "match/MatchFixture.h"
#include "ui/hud/HudModule.h"
#include "match/controls/InGameControllerManager.h"
#include "match/items/ActionItemTrigger.h"
#include "match/items/ItemRoulette.h"
#include "match/zone/Zone.h"
#include "platform/pool/Pools.h"
#include "ui/hud/UI_InGame.h"
#include "ui/hud/UI_InGame_Ranking.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {
namespace {

using engine::Vec3;

// What a played match leaves to compare and to judge.
struct MatchRecord {
    int64_t frames = 0;
    bool ended = false;
    bool userDied = false;
    int botsLeft = 0;
    int kills = 0;
    int pickUps = 0;
    int actionItems = 0;
    int giantForms = 0;
    double gold = 0;
    std::string ranking;
};

constexpr int kMaxFrames = 60 * 60 * 15;  // a quarter of an hour of play: far beyond any match

// The match as the game shows it: with its in-match screen, which shows the result popup.
class WholeMatchTest : public testing::MatchTest {
protected:
    WholeMatchTest() { registerHudModule(engine()); }
    void SetUp() override { loadMatch(); }

    ItemDropManager& items() { return *hub()->itemDropManager; }
    std::vector<Player*> everyone() {
        std::vector<Player*> out;
        for (engine::GameObject* c : {hub()->playerManager->playersPos.get(), bots()})
            for (engine::GameObject* ch : c->children())
                if (auto* p = ch->getComponent<Player>()) out.push_back(p);
        return out;
    }

    // Prepares with `seed`, presses play and plays to the result; `drive` steers the user.
    MatchRecord play(uint32_t seed, bool drive, float userHp = 0.f) {
        engine().random().setSeed(seed);
        MatchRecord r;
        prepare();
        if (!hub()->gameStartManager->GameStart()) return r;
        if (userHp > 0.f) user()->status->Status_Type_Current_HP = userHp;
        seekFight_ = userHp > 0.f;
        const int64_t start = engine().time().frameCount;
        std::map<std::string, int> kills, gems;
        Player* me = user();
        for (int f = 0; f < kMaxFrames && !hub()->gameClearManager->isClear; ++f) {
            if (drive && me && !me->isDead) steer(*me, r);
            step();
            if (f % 20 == 0)
                for (Player* p : everyone()) {
                    const std::string& n = p->gameObject().name();
                    kills[n] = std::max(kills[n], p->killCount);
                    int g = p->starPointCount;
                    for (int c : p->getGemCount) g += c;
                    gems[n] = std::max(gems[n], g);
                }
            if (me && me->isDead) r.userDied = true;
            if (me && me->modelPos && me->modelPos->childCount() > 0) {
                const std::string& m = me->modelPos->child(0)->name();
                if ((m == "Gorvash_0" || m == "Drakmor_0") && lastModel_ != m) ++r.giantForms;
                lastModel_ = m;
            }
        }
        r.frames = engine().time().frameCount - start;
        r.ended = hub()->gameClearManager->isClear;
        r.botsLeft = bots()->childCount();
        for (auto& [n, k] : kills) r.kills += k;
        for (auto& [n, g] : gems) r.pickUps += g;
        r.gold = hub()->gamePlayState->goldCount;
        for (const auto& row : hub()->uiInGame->uiInGameRanking->rankingList)
            r.ranking += fmt::format("{}:{}:{} ", row.rank, row.nickName, row.score);
        return r;
    }

    // A simple player: fight a bot that comes near, else run for the nearest box or gem; use a
    // held item at once.
    void steer(Player& me, MatchRecord& r) {
        InGameControllerManager& pad = *hub()->inGameControllerManager;
        const Vec3 at = me.transform().position();
        if (me.actionItemTrigger && me.actionItemTrigger->currentActionItemCount > 0) {
            ++r.actionItems;
            pad.OnClick_Action1();
        }
        Player* foe = nullptr;
        float best = seekFight_ ? 1e9f : 9.f;
        for (engine::GameObject* ch : bots()->children())
            if (auto* p = ch->getComponent<Player>(); p && !p->isDead) {
                const float d = engine::distance(p->transform().position(), at);
                if (d < best) best = d, foe = p;
            }
        Vec3 goal = zone().NextSafeZone.Position;
        if (foe) goal = foe->transform().position();
        else if (engine::GameObject* item = nearestItem(at)) goal = item->transform().position();
        Vec3 d = goal - at;
        d.y = 0.f;
        if (glm::length(d) > 0.3f) pad.OnMoveDPad({d.x, d.z});
        else pad.OnMoveDPad({0.f, 0.f});
        const bool fire = foe != nullptr && best < 9.f;
        if (fire != firing_) pad.OnClick_Action2(fire);
        firing_ = fire;
    }

    engine::GameObject* nearestItem(const Vec3& at) {
        engine::GameObject* best = nullptr;
        float bestD = 1e9f;
        auto scan = [&](engine::GameObject* c, float bias) {
            for (engine::GameObject* ch : c->children()) {
                const float d = engine::distance(ch->transform().position(), at) * bias;
                if (d < bestD) bestD = d, best = ch;
            }
        };
        scan(items().randomBoxPos.get(), 0.3f);  // boxes are worth a detour
        for (auto& g : items().gemPos) scan(g.get(), 1.f);
        return best;
    }

    // After the reset every container is empty and no pool counts a live copy.
    void expectEverythingReturned() {
        EXPECT_EQ(hub()->playerManager->playersPos->childCount(), 0);
        EXPECT_EQ(bots()->childCount(), 0);
        EXPECT_EQ(items().healingKitPos->childCount(), 0);
        EXPECT_EQ(items().starPointPos->childCount(), 0);
        EXPECT_EQ(items().randomBoxPos->childCount(), 0);
        for (auto& g : items().gemPos) EXPECT_EQ(g->childCount(), 0);
        EXPECT_EQ(hub()->weaponPos->childCount(), 0);
        EXPECT_EQ(hub()->etcPos->childCount(), 0);
        EXPECT_EQ(hub()->battleRoyaleZone->fireEffectPos->childCount(), 0);
        for (const char* pool : {"GamePlayPools_Player", "GamePlayPools_Weapon", "GamePlayPools_Effect", "GamePlayPools_Etc",
                                 "GamePlayPools_Gem", "GamePlayPools_StarPoint", "GamePlayPools_HealingKit",
                                 "GamePlayPools_RandomBox"})
            EXPECT_EQ(engine::Pools::of(engine()).get(pool)->spawnedCount(), 0) << pool;
    }

    bool firing_ = false;
    bool seekFight_ = false;  // run at the nearest bot, however far
    std::string lastModel_;
};

TEST_F(WholeMatchTest, ASeededMatchWithTheUserStandingStillPlaysToItsEnd) {
    const MatchRecord r = play(7, false);
    ASSERT_TRUE(r.ended) << "no end after " << r.frames << " frames";
    // Ended by the user's death, or by the last bot (after the escape).
    EXPECT_TRUE(r.userDied || r.botsLeft == 0);
    EXPECT_GT(r.kills, 0);
    EXPECT_GT(r.pickUps, 0);
    EXPECT_TRUE(Core::Instance()->uiPopUpManager->CheckIsView("PopUp_Result"));
    EXPECT_EQ(faultCount(), 0u);
}

// A short match (the user runs into the fight with little health left), played twice.
TEST_F(WholeMatchTest, TheSameSeedReplaysIdentically) {
    const MatchRecord first = play(11, true, 15.f);
    ASSERT_TRUE(first.ended);
    relaunch();
    testing::registerCoreModules(engine());
    registerMatch(engine());
    registerHudModule(engine());
    loadMatch();
    const MatchRecord second = play(11, true, 15.f);
    ASSERT_TRUE(second.ended);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.ranking, first.ranking);
    EXPECT_EQ(second.gold, first.gold);
    EXPECT_EQ(second.kills, first.kills);
    EXPECT_EQ(second.pickUps, first.pickUps);
    EXPECT_EQ(second.botsLeft, first.botsLeft);
}

// A held item or a giant form comes in about every other match, so a few seeded matches are
// played until one brings either; every one of them must end with kills, pick-ups and gold.
TEST_F(WholeMatchTest, ADrivenUserFightsCollectsAndUsesItems) {
    int used = 0;
    for (uint32_t seed = 3; seed <= 6 && used == 0; ++seed) {
        if (seed > 3) {
            relaunch();
            testing::registerCoreModules(engine());
            registerMatch(engine());
            registerHudModule(engine());
            loadMatch();
        }
        const MatchRecord r = play(seed, true);
        ASSERT_TRUE(r.ended) << "seed " << seed << ": no end after " << r.frames << " frames";
        EXPECT_GT(r.kills, 0) << "seed " << seed;
        EXPECT_GT(r.pickUps, 0) << "seed " << seed;
        EXPECT_GT(r.gold, 0.0) << "seed " << seed;
        EXPECT_EQ(faultCount(), 0u) << "seed " << seed;
        used = r.actionItems + r.giantForms;
    }
    EXPECT_GT(used, 0) << "no action item used, no giant form in four matches";
}

// On request, not in CI: --gtest_also_run_disabled_tests (DUVUZEV_SOAK_MATCHES sets the count).
TEST_F(WholeMatchTest, DISABLED_TwoHundredMatchesInARow) {
    const char* env = std::getenv("DUVUZEV_SOAK_MATCHES");
    const int matches = env ? std::max(1, std::atoi(env)) : 200;
    for (int i = 0; i < matches; ++i) {
        SCOPED_TRACE(::testing::Message() << "match " << i);
        const MatchRecord r = play(1000u + static_cast<uint32_t>(i), i % 4 == 0);
        ASSERT_TRUE(r.ended) << "hung: no end after " << r.frames << " frames";
        // The short effects and flashes go back to their pools within their second.
        advance(2.0);
        expectEverythingReturned();
        ASSERT_FALSE(::testing::Test::HasFailure());
    }
    EXPECT_EQ(faultCount(), 0u);
}

}  // namespace
}  // namespace duvuzev
