#pragma once
// A prepared match for the fight's tests: the match fixture's scenes and one finished
// preparation (the user and the bots spawned, the zone set up). start() starts it as the play
// button would; characters can be put where a test needs them.

#include <vector>

#include "match/MatchFixture.h"
#include "platform/physics/KinematicCharacterMotor.h"

namespace duvuzev::testing {

class MatchRig : public MatchTest {
protected:
    MatchRig() {
        loadMatch();
        prepare();
        hub = GamePlay::Instance();
    }
    ~MatchRig() override { shutdown(); }

    void start() { ASSERT_TRUE(hub->gameStartManager->GameStart()); }

    Player& user() { return *hub->playerManager->userPlayer; }
    std::vector<Player*> bots() {
        std::vector<Player*> out;
        if (engine::GameObject* c = hub->aiPlayerManager->aiPlayersPos.get())
            for (engine::GameObject* ch : c->children())
                if (auto* p = ch->getComponent<Player>()) out.push_back(p);
        return out;
    }
    static void place(Player& p, engine::Vec3 at) {
        if (p.Motor) p.Motor->setPosition(at);
        else p.transform().setPosition(at);
    }
    // Every bot but the first `keep` far out of the way, so only the ones a test uses are near.
    void parkBots(size_t keep) {
        auto all = bots();
        for (size_t i = keep; i < all.size(); ++i) place(*all[i], {300.f + 10.f * float(i), 0.f, 300.f});
    }

    GamePlay* hub = nullptr;
};

}  // namespace duvuzev::testing
