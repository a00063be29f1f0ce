#include <gtest/gtest.h>

#include <vector>

#include "game/GameSetup.h"
#include "game/MatchAutoPlay.h"
#include "match/flow/GameClearManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GamePlayState.h"
#include "match/player/Player.h"
#include "match/spawn/AIPlayerManager.h"
#include "match/zone/BattleRoyaleZone.h"
#include "support/EngineTest.h"

namespace duvuzev {
namespace {

class MatchAutoPlayTest : public engine::testing::EngineTest {
protected:
    ~MatchAutoPlayTest() override { shutdown(); }
};

// What a match looked like at the frame its play began.
struct AtStart {
    int firePatches = 0;
    int bots = 0;
    int liveBots = 0;
};

// Two matches through the play flag's presses: each return to the menu prepares the next match
// once, so every match starts with one set of fire patches and a full set of fresh bots. Each
// match is ended early, as the pause popup's quit would.
TEST_F(MatchAutoPlayTest, EveryMatchStartsFromOnePreparation) {
    registerGame(engine(), GameOptions{true});
    const MatchAutoPlayResult& result = installMatchAutoPlay(engine(), 2);
    ASSERT_TRUE(engine().loadScene(entrySceneName()));

    std::vector<AtStart> starts;
    bool wasPlaying = false;
    int playFrames = 0;
    for (int frame = 0; frame < 20000 && !engine().quitRequested(); ++frame) {
        step();
        GamePlay* hub = GamePlay::Instance();
        if (!hub || !hub->gamePlayState) continue;
        const bool playing = hub->gamePlayState->inGamePlayType == GamePlayState::InGamePlayType::Play;
        if (playing && !wasPlaying) {
            AtStart s;
            s.firePatches = hub->battleRoyaleZone->fireEffectPos->childCount();
            for (engine::GameObject* c : hub->aiPlayerManager->aiPlayersPos->children()) {
                ++s.bots;
                if (Player* p = c->getComponent<Player>(); p && !p->isDead) ++s.liveBots;
            }
            starts.push_back(s);
            playFrames = 0;
        }
        if (playing && ++playFrames == 120) hub->gameClearManager->GameClear();
        wasPlaying = playing;
    }
    ASSERT_TRUE(engine().quitRequested());
    EXPECT_EQ(result.matchesPlayed, 2);
    EXPECT_TRUE(result.nextPrepared);
    ASSERT_EQ(starts.size(), 2u);
    for (const AtStart& s : starts) {
        EXPECT_EQ(s.firePatches, 50);
        EXPECT_GT(s.bots, 0);
        EXPECT_EQ(s.liveBots, s.bots);
        EXPECT_EQ(s.bots, starts[0].bots);
    }
    // The start-up's preparation and one per return: three maps in all.
    EXPECT_EQ(logs().count(engine::LogChannel::Debug, "SetUpMap()"), 3u);
}

}  // namespace
}  // namespace duvuzev
