#pragma once
// A fresh install with the core as the game builds it and the match registered: the scenes
// "Core", "MainMenu" and "GamePlay" are loaded as the start-up loads them (without the loader),
// and prepare() runs one match preparation to its end.

#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/Core.h"
#include "app/UserSecureDataManager.h"
#include "match/flow/GameClearManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GamePlayState.h"
#include "match/flow/GameStartManager.h"
#include "app/GameUtils.h"
#include "match/flow/MatchData.h"
#include "match/flow/MatchScenes.h"
#include "match/player/Player.h"
#include "match/spawn/AIPlayerManager.h"
#include "match/spawn/ItemDropManager.h"
#include "match/spawn/PlayerManager.h"
#include "match/status/Status.h"
#include "match/zone/BattleRoyaleZone.h"
#include "match/zone/Zone.h"
#include "platform/core/Engine.h"
#include "platform/pool/Pools.h"
#include "support/modules/CoreModules.h"

namespace duvuzev::testing {

class MatchTest : public AppTest {
protected:
    MatchTest() {
        registerCoreModules(engine());
        registerMatch(engine());
    }

    // The core, the menu root and the match scene, then one frame (the hub's first frame).
    void loadMatch() {
        ASSERT_TRUE(engine().loadScene("Core"));
        ASSERT_TRUE(engine().loadScene("MainMenu"));
        ASSERT_TRUE(engine().loadScene("GamePlay"));
        step();
        ASSERT_NE(hub(), nullptr);
    }

    // Runs InitAsync to its end; the frames it took.
    int prepare(int maxFrames = 600) {
        engine::Task<void> t = hub()->InitAsync();
        int frames = 0;
        while (!t.done() && frames < maxFrames) {
            step();
            ++frames;
        }
        EXPECT_TRUE(t.done());
        return frames;
    }

    GamePlay* hub() { return GamePlay::Instance(); }
    Player* user() { return hub()->playerManager->userPlayer.get(); }
    engine::GameObject* bots() { return hub()->aiPlayerManager->aiPlayersPos.get(); }
    Zone& zone() { return *hub()->battleRoyaleZone->zone; }
    bool playing() { return hub()->gamePlayState->inGamePlayType == GamePlayState::InGamePlayType::Play; }
    UserSecureDataManager& userData() { return *Core::Instance()->userSecureDataManager; }
};

}  // namespace duvuzev::testing
