/*
 * Burns the characters standing in a patch at a fixed interval. Trigger enter and exit maintain
 * the list of characters, and the timer started on enable calls Tick, which damages those on a
 * copy of that list. The row loaded on enable supplies both the interval and the share of HP.
 */
#include "match/zone/CheckShowFireEffect.h"

#include <algorithm>

#include "match/flow/GamePlay.h"
#include "match/flow/GamePlayState.h"
#include "match/flow/MatchData.h"
#include "match/player/Player.h"
#include "match/status/Status.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace duvuzev {

void CheckShowFireEffect::onEnable() {
    if (engine::GameObject* c = child.get()) c->setActive(true);
    dbData = MatchData::GameBase(kRowKey);
    checkTime = dbData->Var_float_1;
    // Every character of the match may stand in one patch: room for them all, made now.
    if (const GamePlay* hub = GamePlay::Instance()) {
        const auto characters = static_cast<size_t>(hub->CharacterCount());
        addDamagePlayerList.reserve(characters);
        tickList_.reserve(characters);
    }
    // A pooled patch is enabled many times; dropping the earlier timer keeps it from burning twice
    // per interval.
    timer.dispose();
    engine::Ref<CheckShowFireEffect> self(this);
    timer = engine().timers().interval(
        checkTime,
        [self](int64_t) {
            if (CheckShowFireEffect* f = self.get()) f->Tick();
        },
        &gameObject());
}

// A reused patch must not start with the characters of its last use.
void CheckShowFireEffect::onDisable() { addDamagePlayerList.clear(); }

void CheckShowFireEffect::Tick() {
    // Fire hurts only during a match, never behind the menu.
    const GamePlayState* state = GamePlay::Find(&GamePlay::gamePlayState);
    if (!state || state->inGamePlayType != GamePlayState::InGamePlayType::Play) return;
    if (!dbData) return;
    tickList_ = addDamagePlayerList;
    for (const engine::Ref<Player>& ref : tickList_) {
        Player* p = ref.get();
        if (!p || p->isDead || !p->isActiveAndEnabled() || !p->status) continue;
        // Based on the maximum, not on what is left: 200 final HP and a share of 0.05 cost 10 each
        // tick.
        p->AddDamage(nullptr, p->status->FinalHP() * dbData->Var_float_0, false, true);
    }
}

// Also sweeps out references whose character no longer exists.
void CheckShowFireEffect::Remove(Player* p) {
    addDamagePlayerList.erase(std::remove_if(addDamagePlayerList.begin(), addDamagePlayerList.end(),
                                             [p](const engine::Ref<Player>& r) { return !r || r.get() == p; }),
                              addDamagePlayerList.end());
}

void CheckShowFireEffect::onTriggerEnter(engine::Collider& other) {
    Player* p = other.gameObject().getComponent<Player>();
    if (!p) return;
    // Removed before it is added, so a repeated enter does not double the damage.
    Remove(p);
    addDamagePlayerList.emplace_back(p);
}

void CheckShowFireEffect::onTriggerExit(engine::Collider& other) {
    if (Player* p = other.gameObject().getComponent<Player>()) Remove(p);
}

}  // namespace duvuzev
