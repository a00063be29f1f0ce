/*
 * Spins the icons to pick an action item: they slide one after another from startPos to endPos,
 * and the last stops at (0, 0) and grants its kind. RunRoulette starts the Spin sequence, Spin
 * moves icons through MoveIcon, and the end of the final move calls Grant, which fills the user's
 * ActionItemTrigger. The state stays Looping until then, which keeps a second spin out. An icon's
 * index in itemIcons doubles as its ActionItemType number, so the two orders must match.
 */
#include "match/items/ItemRoulette.h"

#include "match/flow/GamePlay.h"
#include "match/flow/MatchEvents.h"
#include "match/items/ActionItemTrigger.h"
#include "match/player/Player.h"
#include "match/spawn/PlayerManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace duvuzev {

namespace {

// Answers (0, 0) for a missing object or one without a RectTransform.
engine::Vec2 at(const engine::ObjectRef& o) {
    const engine::GameObject* g = o.get();
    const engine::RectTransform* rt = g ? g->getComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->layout().anchoredPosition : engine::Vec2(0.f);
}

void place(engine::GameObject& icon, engine::Vec2 p) {
    if (auto* rt = icon.getComponent<engine::RectTransform>()) rt->setAnchoredPosition(p);
}

}  // namespace

void ItemRoulette::onEnable() {
    // All icons go to the start first; done after the held icon is placed, this would move it away
    // again.
    for (engine::ObjectRef& icon : itemIcons)
        if (engine::GameObject* g = icon.get()) place(*g, at(startPos));
    MatchEvents::of(engine()).ActionEffectsStopped.invoke(*this);
    // A charge kept from the last match is still held: its icon rests in the window as at the
    // end of the spin that granted it, so the player can see what the button will fire.
    if (engine::GameObject* icon = HeldIcon()) place(*icon, engine::Vec2(0.f));
}

engine::GameObject* ItemRoulette::HeldIcon() const {
    PlayerManager* players = GamePlay::Find(&GamePlay::playerManager);
    Player* user = players ? players->userPlayer.get() : nullptr;
    const ActionItemTrigger* slot = user ? user->actionItemTrigger.get() : nullptr;
    if (!slot || slot->currentActionItemCount == 0) return nullptr;
    const int kind = static_cast<int>(slot->currentActionItemType);
    // None is -1 and fails this test, as does a kind without an icon.
    if (kind < 0 || kind >= static_cast<int>(itemIcons.size())) return nullptr;
    return itemIcons[static_cast<size_t>(kind)].get();
}

void ItemRoulette::onDisable() {
    // The sequence ends with the object; its moves (and the grant on the last) must end too.
    engine().sequences().stop(gameObject(), kSequenceName);
    KillMoves();
    // Once stopped, the spin no longer reaches Grant, so the state must be freed here or
    // RunRoulette would refuse later spins.
    itemRouletteState = ItemRouletteState::Ready;
}

void ItemRoulette::Reset() {
    for (engine::ObjectRef& icon : itemIcons)
        if (engine::GameObject* g = icon.get()) place(*g, at(startPos));
}

void ItemRoulette::RunRoulette() {
    if (!gameObject().activeInHierarchy()) return;
    Reset();
    // A spin that runs keeps its name: the new one ends at once in its first segment.
    if (itemRouletteState != ItemRouletteState::Ready) return;
    engine().sequences().start(gameObject(), kSequenceName, Spin());
}

void ItemRoulette::KillMoves() {
    engine::Tweens& tweens = engine::Tweens::of(engine());
    for (engine::TweenId id : moves_) tweens.kill(id, false);
    moves_.clear();
}

void ItemRoulette::MoveIcon(engine::GameObject& icon, engine::Vec2 to, std::function<void()> onComplete) {
    engine::ObjectRef ref(&icon);
    // The start point is read once, here, so Spin has to place the icon before calling.
    const engine::Vec2 from = at(ref);
    engine::TweenOptions o;
    o.duration = kMoveTime;
    o.target = &icon;
    o.onComplete = std::move(onComplete);
    // The tween runs from 0 to 1 and the position is blended from it: from (0, 200) to (0, -200),
    // t = 0.25 gives (0, 100).
    engine::TweenId id = engine::Tweens::of(engine()).fromTo(
        0.f, 1.f,
        [ref, from, to](float t) {
            if (engine::GameObject* g = ref.get()) place(*g, from + (to - from) * t);
        },
        std::move(o));
    // Finished moves are dropped at each new one, so the list doesn't grow with every spin.
    std::erase_if(moves_, [&](engine::TweenId m) { return !engine::Tweens::of(engine()).isPlaying(m); });
    moves_.push_back(id);
}

engine::Sequence ItemRoulette::Spin() {
    if (itemRouletteState != ItemRouletteState::Ready || itemIcons.empty()) co_return;
    itemRouletteState = ItemRouletteState::Looping;
    const int count = static_cast<int>(itemIcons.size());
    // Only the start is random. Each step advances by one, so the result is (start + kSteps) %
    // count: with 5 icons and a start of 3, two steps would end on 0.
    int num = engine().random().range(0, count);
    for (int step = 0; step < kSteps; ++step) {
        if (engine::GameObject* icon = itemIcons[static_cast<size_t>(num)].get()) {
            place(*icon, at(startPos));
            MoveIcon(*icon, at(endPos));
        }
        num = (num + 1) % count;
        co_await engine::seq::seconds(kStepWait);
    }
    engine::GameObject* last = itemIcons[static_cast<size_t>(num)].get();
    if (!last) {
        itemRouletteState = ItemRouletteState::Ready;
        co_return;
    }
    place(*last, at(startPos));
    // The callback holds a Ref instead of a bare pointer, so it does nothing if the roulette is
    // gone by then.
    engine::Ref<ItemRoulette> self(this);
    MoveIcon(*last, engine::Vec2(0.f), [self, num] {
        if (ItemRoulette* r = self.get()) r->Grant(num);
    });
}

void ItemRoulette::Grant(int index) {
    PlayerManager* players = GamePlay::Find(&GamePlay::playerManager);
    Player* user = players ? players->userPlayer.get() : nullptr;
    if (user && user->actionItemTrigger)
        user->actionItemTrigger->SetItem(static_cast<ActionItemTrigger::ActionItemType>(index));
    MatchEvents::of(engine()).ActionEffectPlayed.invoke(*this, 0);
    // Set even when there was no user to grant to, so the next spin can start.
    itemRouletteState = ItemRouletteState::Ready;
}

}  // namespace duvuzev
