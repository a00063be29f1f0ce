// One preparation of a match (map, user, bots one per frame, zone, patches, pick-ups, graph
// rescan) and one simulated second of a started match (the user standing, the bots at play,
// the zone shrinking, pick-ups topped up), for 20 and 101 characters. Headless frames of 1/60 s.
//
// Fire/N: one simulated second in which every character fires: each frame every character is
// turned and run (Rotate, MoveForward) and holds its fire (StartAttack) for the first 20 frames,
// then lets go (StopAttack) so that its weapons come back for the next second; HP is topped up,
// so nobody dies and every second is as busy as the first. "frame_share_pct" is the mean frame's
// share of a 16.7 ms frame; "shots_per_second" the mean shots of all characters in a second.
//
// The character count is the balance row's: the shipped Game_Base table is decoded, its count
// row changed and the table encrypted again as an in-memory resource of the engine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "app/StaticSet.h"
#include "support/MatchRig.h"
#include "match/flow/GameClearManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GameStartManager.h"
#include "match/bot/Player_AIBot.h"
#include "match/player/Player.h"
#include "match/spawn/PlayerManager.h"
#include "match/status/Status.h"
#include "match/spawn/AIPlayerManager.h"
#include "match/zone/BattleRoyaleZone.h"
#include "platform/core/Engine.h"

using namespace duvuzev;

namespace {

using Rig = duvuzev::bench::MatchRig;
using duvuzev::bench::readyToPlay;
using duvuzev::bench::rigOk;

void BM_PrepareMatch(benchmark::State& state) {
    Rig rig(static_cast<int>(state.range(0)));
    if (!rigOk(rig, state)) return;
    int frames = 0;
    for (auto _ : state) {
        frames = rig.prepare();
        state.PauseTiming();
        rig.hub().gameClearManager->GameReset();
        rig.engine().step();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["bots"] = static_cast<double>(state.range(0) - 1 > 100 ? 100 : state.range(0) - 1);
}
BENCHMARK(BM_PrepareMatch)->Arg(20)->Arg(101)->Unit(benchmark::kMillisecond);

// A match ends within minutes; every measured second is one of a running match, so an ended
// match is replaced (untimed) by a new one. "bots" is the mean count of bots in a second.
void BM_OneSecondOfPlay(benchmark::State& state) {
    Rig rig(static_cast<int>(state.range(0)));
    auto start = [&] {
        if (!readyToPlay(rig, state)) return false;
        rig.engine().step();
        rig.hub().battleRoyaleZone->ForceNextStep();  // the zone shrinks from the first frame
        return true;
    };
    if (!start()) return;
    double bots = 0;
    int64_t seconds = 0;
    for (auto _ : state) {
        rig.engine().runFrames(60);
        state.PauseTiming();
        bots += rig.hub().aiPlayerManager->aiPlayersPos->childCount();
        ++seconds;
        if (rig.hub().gameClearManager->isClear && !start()) return;
        state.ResumeTiming();
    }
    state.counters["bots"] = seconds ? bots / static_cast<double>(seconds) : 0;
}
BENCHMARK(BM_OneSecondOfPlay)->Arg(20)->Arg(101)->Unit(benchmark::kMillisecond);

std::vector<Player*> everyone(GamePlay& hub) {
    std::vector<Player*> out;
    if (Player* u = hub.playerManager->userPlayer.get()) out.push_back(u);
    for (engine::GameObject* c : hub.aiPlayerManager->aiPlayersPos->children())
        if (auto* p = c->getComponent<Player>()) out.push_back(p);
    return out;
}

// One second of everybody running in a slow circle and firing; returns the shots fired. A shot
// takes a weapon from hand (the count in use rises); weapons come back only while the input is
// let go, when nobody fires, so a frame's rise is its shots.
int secondOfFire(Rig& rig, const std::vector<Player*>& all, int64_t& frame) {
    int shots = 0;
    std::vector<int> used(all.size());
    for (int f = 0; f < 60; ++f, ++frame) {
        float t = static_cast<float>(frame) / 60.f;
        for (size_t i = 0; i < all.size(); ++i) {
            Player* p = all[i];
            p->status->Status_Type_Current_HP = 1e9f;
            float a = t + static_cast<float>(i);
            p->Rotate({std::cos(a), 0.f, std::sin(a)}, 1.f);
            p->MoveForward();
            used[i] = p->usedWeaponCount;
            if (f < 20) p->StartAttack();
            else p->StopAttack();
        }
        rig.engine().step();
        for (size_t i = 0; i < all.size(); ++i) shots += all[i]->usedWeaponCount > used[i];
    }
    return shots;
}

void BM_OneSecondEveryoneFires(benchmark::State& state) {
    Rig rig(static_cast<int>(state.range(0)));
    if (!readyToPlay(rig, state)) return;
    std::vector<Player*> all = everyone(rig.hub());
    for (Player* p : all)
        if (Player_AIBot* brain = p->playerAIBot.get()) brain->Stop_AI();  // this benchmark drives them
    int64_t frame = 0;
    secondOfFire(rig, all, frame);  // warms the pools: every projectile and flash a second needs exists
    double totalMs = 0;
    int64_t shots = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        shots += secondOfFire(rig, all, frame);
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    const double perFrame = totalMs / static_cast<double>(state.iterations()) / 60.0;
    state.counters["characters"] = static_cast<double>(all.size());
    state.counters["frame_ms"] = perFrame;
    state.counters["frame_share_pct"] = 100.0 * perFrame / 16.7;
    state.counters["shots_per_second"] = static_cast<double>(shots) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OneSecondEveryoneFires)->Name("Fire")->Arg(20)->Arg(101)->Unit(benchmark::kMillisecond);

// The bots' destination searches as the brain runs them, in a started match on the shipped map:
// each bot searches a wander and a run-away destination (up to 100 draws of a wall-free point,
// each of up to 32 draws and 31 sphere queries, against the next circle). The path requests the
// searches end in are only queued. "searches_per_s" counts both kinds.
void BM_BotDestinations(benchmark::State& state) {
    Rig rig(static_cast<int>(state.range(0)));
    if (!readyToPlay(rig, state)) return;
    rig.engine().step();
    std::vector<Player_AIBot*> brains;
    for (Player* p : everyone(rig.hub()))
        if (Player_AIBot* brain = p->playerAIBot.get()) {
            brain->Stop_AI();  // this benchmark asks for the searches
            brains.push_back(brain);
        }
    for (auto _ : state)
        for (Player_AIBot* brain : brains) {
            brain->DecisionMove();
            brain->ActionRunAway();
        }
    state.counters["searches_per_s"] =
        benchmark::Counter(2.0 * static_cast<double>(brains.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BotDestinations)->Name("BotDestinations")->Arg(20)->Arg(101)->Unit(benchmark::kMicrosecond);

// Whole matches: prepared, started, played by the bots with the user standing still, to the
// clear (the user's death or the last bot's escape). "x_realtime" is simulated seconds of play
// per wall second; the preparation is not counted in it. One match per iteration, each with
// the next seed.
void BM_WholeMatch(benchmark::State& state) {
    Rig rig(static_cast<int>(state.range(0)));
    if (!rigOk(rig, state)) return;
    double simulated = 0, wall = 0;
    int64_t matches = 0, hung = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        rig.engine().random().setSeed(seed++);
        rig.prepare();
        if (!rig.hub().gameStartManager->GameStart()) {
            state.SkipWithError("the match did not start");
            return;
        }
        const double t0 = rig.engine().time().time;
        const auto w0 = std::chrono::steady_clock::now();
        int frames = 0;
        while (!rig.hub().gameClearManager->isClear && frames < 60 * 60 * 20) {
            rig.engine().step();
            ++frames;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        simulated += rig.engine().time().time - t0;
        ++matches;
        if (!rig.hub().gameClearManager->isClear) ++hung;
    }
    state.counters["x_realtime"] = wall > 0 ? simulated / wall : 0;
    state.counters["match_s"] = matches ? simulated / static_cast<double>(matches) : 0;
    state.counters["hung"] = static_cast<double>(hung);
}
BENCHMARK(BM_WholeMatch)->Name("WholeMatch")->Arg(20)->Arg(101)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
